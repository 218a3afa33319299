/*
 * Decides which norm row applies to a measure, then tests a value against its bounds or prints
 * them. NormKeyForSlot picks the row, band reads one parameter's columns from it, and IsWithinNorm
 * and NormText build on band. Nothing is cached, so edits to the norme table show at the next
 * call. Having no norm is a normal outcome, reported as key 0, found false or empty text.
 */
#include "app/shell/data/TNormes.h"

#include <QSqlQuery>
#include <QVariant>

namespace shell {

namespace {

// Indexed by NormParameter, so the order must follow that enum; band completes each entry with
// _Min, _Max and _Moy.
const char *const kParameterFields[] = {"SURF", "LONG", "LFS", "VFY", "ROMBERG",
                                        "XMoy", "YMoy", "VarVit", "AN02X", "AN02Y"};

} // namespace

TNormes::TNormes(const QSqlDatabase &db)
    : m_db(db)
{
}

int TNormes::NormKeyForSlot(const NormSlot &slot) const
{
    QSqlQuery query(m_db);
    int key = slot.fkNorm;
    if (key == 0) {
        const bool eyesOpen = slot.situation == QStringLiteral("Yeux Ouverts");
        const bool eyesClosed = slot.situation == QStringLiteral("Yeux Fermés");
        if (!m_defaultNorms85 || slot.frequency != 5 || slot.analysisBase != kDefaultNormBase
            || !(eyesOpen || eyesClosed))
            return 0;
        // Type 1 with closed eyes gives N85-A-YF; any other type takes E, so open eyes give
        // N85-E-YO. The names are in capitals because the query compares them with UPPER(NOM).
        const QString name = QStringLiteral("N85-%1-%2")
                                 .arg(slot.typePatient == 1 ? QStringLiteral("A") : QStringLiteral("E"),
                                      eyesClosed ? QStringLiteral("YF") : QStringLiteral("YO"));
        query.prepare(QStringLiteral("SELECT PK_NORME FROM norme WHERE UPPER(NOM) = ?"));
        query.addBindValue(name);
        // A search that finds nothing means no norm, never whichever row happened to be current.
        return query.exec() && query.next() ? query.value(0).toInt() : 0;
    }
    query.prepare(QStringLiteral("SELECT NOM FROM norme WHERE PK_NORME = ?"));
    query.addBindValue(key);
    if (!query.exec() || !query.next())
        return key;
    // An assigned N85 norm holds only for analysis base 3; with another base the slot counts as
    // having no norm.
    if (query.value(0).toString().contains(QLatin1String("N85"), Qt::CaseInsensitive)
        && slot.analysisBase != kDefaultNormBase)
        return 0;
    return key;
}

TNormes::Band TNormes::band(const NormSlot &slot, int parameter) const
{
    const int key = NormKeyForSlot(slot);
    if (key == 0 || parameter < 0 || parameter >= int(std::size(kParameterFields)))
        return {};
    const QString p = QLatin1String(kParameterFields[parameter]);
    QSqlQuery query(m_db);
    // A column name cannot be bound, so it is put into the text; the range check above limits it
    // to the fixed list.
    query.prepare(QStringLiteral("SELECT %1_Min, %1_Max, %1_Moy FROM norme WHERE PK_NORME = ?").arg(p));
    query.addBindValue(key);
    if (!query.exec() || !query.next())
        return {};
    return {query.value(0).toDouble(), query.value(1).toDouble(), query.value(2).toDouble(), true};
}

QString TNormes::normName(const NormSlot &slot) const
{
    const int key = NormKeyForSlot(slot);
    if (key == 0)
        return {};
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT NOM FROM norme WHERE PK_NORME = ?"));
    query.addBindValue(key);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

bool TNormes::IsWithinNorm(const NormSlot &slot, int parameter, double value) const
{
    const Band b = band(slot, parameter);
    // Without bounds there is nothing to exceed, so the value passes; NULL columns read as 0 and
    // count as unset too.
    if (!b.found || (b.min == 0 && b.max == 0))
        return true;
    return b.min <= value && value <= b.max;
}

QString TNormes::NormText(const NormSlot &slot, int parameter) const
{
    const Band b = band(slot, parameter);
    if (!b.found || (b.min == 0 && b.max == 0))
        return {};
    // Min 1, moy 2.5 and max 4 give "(1.00 > 2.50 < 4.00)".
    return QString::asprintf("(%3.2f > %3.2f < %3.2f)", b.min, b.moy, b.max);
}

} // namespace shell
