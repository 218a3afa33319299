/*
 * Holds the current patient, examination, measure and user, and announces changes by signals.
 * Choosing a patient cascades to its first examination and then to that one's first measure; each
 * level stores its key and emits before the next is chosen, and 0 means none.
 */
#include "app/shell/data/CurrentRecord.h"

#include <QSqlQuery>
#include <QVariant>

namespace shell {

CurrentRecord::CurrentRecord(const QSqlDatabase &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
}

int CurrentRecord::firstKey(const QString &sql, int master) const
{
    // Key 0 skips the query, so clearing a patient clears the levels below.
    if (master == 0)
        return 0;
    QSqlQuery query(m_db);
    query.prepare(sql);
    query.addBindValue(master);
    return query.exec() && query.next() ? query.value(0).toInt() : 0;
}

void CurrentRecord::setPatient(int key)
{
    m_patient = key;
    emit patientChanged(key);
    setExamination(firstKey(QStringLiteral("SELECT PK_Exa FROM examen WHERE FK_Pat = ? "
                                           "ORDER BY DATE_EXA, PK_Exa"),
                            key));
}

void CurrentRecord::setExamination(int key)
{
    m_examination = key;
    emit examinationChanged(key);
    // NULL needs its own test, because in SQL NULL <> 'W' is not true and would drop untyped
    // measures.
    setMeasure(firstKey(QStringLiteral("SELECT PK_Mes FROM mesure WHERE FK_Exa = ? "
                                       "AND (Type IS NULL OR Type <> 'W') ORDER BY PK_Mes"),
                        key));
}

void CurrentRecord::setMeasure(int key)
{
    m_measure = key;
    emit measureChanged(key);
}

void CurrentRecord::setUser(int key)
{
    if (key == m_user)
        return;
    m_user = key;
    emit userChanged(key);
    // The user affects the patient list only while the filter is on.
    if (m_userFilter)
        emit patientFilterChanged();
}

void CurrentRecord::setUserFilter(bool on)
{
    if (on == m_userFilter)
        return;
    m_userFilter = on;
    emit patientFilterChanged();
}

QString CurrentRecord::patientCondition() const
{
    return m_userFilter ? QStringLiteral("FK_USE = ?") : QString();
}

QVariantList CurrentRecord::patientValues() const
{
    // Supplies the one value for the condition's placeholder; both must change together.
    return m_userFilter ? QVariantList{m_user} : QVariantList{};
}

} // namespace shell
