/*
 * Holds the rules that turn patient records into titles, counts, bar texts and colours, list cells
 * and the mailing file, without touching a database or a widget. The functions keep no changing
 * state, so the same input gives the same result and they can be called in any order. Some build
 * on each other: shoeSizeCounts() selects with sexCode() and cleans with normalisedShoeSize(), and
 * mailingFile() passes each record through csvLine() and csvField().
 */
#include "app/stats/Statistics.h"

#include "app/reports/ReportTexts.h"
#include "app/shell/data/Routines.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>

namespace stats {

QString subjectTitle(Subject subject)
{
    // No default case, so a compiler can warn when a new subject has no title here. The return
    // after the switch covers values outside the enumeration.
    switch (subject) {
    case Subject::Pathologies: return QStringLiteral("Pathologies");
    case Subject::ShoeSizes: return QStringLiteral("Pointures");
    case Subject::Correspondents: return QStringLiteral("Correspondants");
    case Subject::Professions: return QStringLiteral("Professions");
    }
    return {};
}

bool hasPopulations(Subject subject) { return subject != Subject::Correspondents; }

QString populationTitle(Population population)
{
    switch (population) {
    case Population::Men: return QStringLiteral("Hommes");
    case Population::Women: return QStringLiteral("Femmes");
    case Population::Total: break;
    }
    return QStringLiteral("Hommes et femmes");
}

QString sexCode(Population population)
{
    switch (population) {
    case Population::Men: return QStringLiteral("M");
    case Population::Women: return QStringLiteral("F");
    case Population::Total: break;
    }
    return {};
}

QString normalisedShoeSize(const QString &text)
{
    QString s = text.trimmed();
    // At most one of the two cuts applies, and the padding comes after them because a cut can
    // leave a single character: " 5,0 " is trimmed to "5,0", cut to "5", then padded to "05".
    // "42,00" matches neither ending and stays as it is.
    if (s.endsWith(QLatin1String(",0")) || s.endsWith(QLatin1String(".0")))
        s.chop(2);
    else if (s.endsWith(QLatin1Char(',')) || s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s.startsWith(QLatin1Char(',')) || s.startsWith(QLatin1Char('.')) || s.size() == 1)
        s.prepend(QLatin1Char('0'));
    return s;
}

QList<Count> shoeSizeCounts(const QList<ShoeSize> &patients, Population population)
{
    const QString sex = sexCode(population);
    // By value in hundredths: the separator a size was typed with does not make another size.
    std::map<long, Count> sizes;
    for (const ShoeSize &p : patients) {
        // An empty code means both sexes, so nobody is skipped. A patient whose sex is neither "M"
        // nor "F" counts in the total only, which can therefore exceed men and women together.
        if (!sex.isEmpty() && p.sex.trimmed() != sex)
            continue;
        const QString text = normalisedShoeSize(p.size);
        const double value = shell::ParseDecimal(text, QLocale::c());
        // Written as a negation so that NaN is dropped too, since any comparison with it is false;
        // infinity needs the second test.
        if (!(value > 0) || !std::isfinite(value))
            continue;
        // Rounding absorbs the small error of the binary product, so 42.5 gives key 4250 however
        // it was typed. The map is ordered by key, which yields the sizes smallest first: a text
        // sort would put "100" before "42".
        Count &c = sizes[std::lround(value * 100)];
        // The first patient of a size gives it its text; later ones only add to the count.
        if (c.item.isEmpty())
            c.item = QString(text).replace(QLatin1Char('.'), QLatin1Char(','));
        ++c.patients;
    }
    QList<Count> counts;
    for (const auto &[value, count] : sizes)
        counts << count;
    return counts;
}

QStringList barLabels(const QList<Count> &counts, bool percentages)
{
    int sum = 0;
    for (const Count &c : counts)
        sum += c.patients;
    QStringList labels;
    // Multiplying by 100.0 makes the division a floating one: counts of 3 and 1 give 75 and 25.
    // When the counts add up to nothing, each share is 0 and no division takes place.
    for (const Count &c : counts)
        labels << (percentages ? reports::percentText(sum > 0 ? 100.0 * c.patients / sum : 0) : QString::number(c.patients));
    return labels;
}

QList<QColor> barColours(qsizetype bars, bool coloured)
{
    static const QList<QColor> palette{{70, 110, 190}, {220, 60, 50},  {80, 170, 80},  {240, 190, 40}, {150, 90, 180},
                                       {40, 170, 190}, {240, 130, 40}, {150, 110, 70}, {230, 110, 170}, {120, 120, 120},
                                       {160, 200, 60}, {60, 60, 140}};
    // A single colour stands for all bars, whatever their number.
    if (!coloured)
        return {palette.front()};
    QList<QColor> colours;
    // The palette has twelve colours and starts again after them, so bar 12, counting from 0, has
    // the colour of bar 0.
    for (qsizetype i = 0; i < bars; ++i)
        colours << palette[i % palette.size()];
    return colours;
}

QString listTitle(Grouping grouping)
{
    switch (grouping) {
    case Grouping::Correspondent: return QStringLiteral("Liste des patients par correspondant");
    case Grouping::Pathology: return QStringLiteral("Liste des patients par pathologie");
    case Grouping::Profession: return QStringLiteral("Liste des patients par profession");
    }
    return {};
}

QStringList listColumns(Grouping grouping)
{
    const QString patient = QStringLiteral("Patient"), birth = QStringLiteral("Date nais.");
    switch (grouping) {
    case Grouping::Correspondent:
        return {QStringLiteral("Correspondant"), patient, birth, QStringLiteral("Identification"), QStringLiteral("Adresse"),
                QStringLiteral("Code postal"), QStringLiteral("Ville"), QStringLiteral("Téléphone")};
    case Grouping::Pathology: return {QStringLiteral("Pathologie"), patient, birth};
    case Grouping::Profession: return {QStringLiteral("Profession"), patient, birth};
    }
    return {};
}

QStringList listCells(Grouping grouping, const ListedPatient &line)
{
    // The order must match listColumns(): three cells, plus five for a correspondent, under its
    // eight headings. An invalid birth date gives an empty cell, so the later ones keep their
    // columns.
    QStringList cells{line.group, line.patient, line.birth.isValid() ? line.birth.toString(QStringLiteral("dd/MM/yyyy")) : QString()};
    if (grouping == Grouping::Correspondent) {
        const Correspondent &c = line.correspondent;
        // An address of several lines is put on one to fit its grid row.
        cells << c.ident << reports::oneLine(c.address) << c.postcode << c.town << c.phone;
    }
    return cells;
}

QList<ListedPatient> startingWith(const QList<ListedPatient> &lines, const QString &typed)
{
    // Trimmed first, so typing only spaces keeps the full list. The lines kept stay in their
    // original order.
    const QString start = typed.trimmed();
    if (start.isEmpty())
        return lines;
    QList<ListedPatient> kept;
    for (const ListedPatient &l : lines)
        if (l.group.startsWith(start, Qt::CaseInsensitive))
            kept << l;
    return kept;
}

namespace {

QByteArray csvField(const QString &text)
{
    QString field = text.trimmed();
    static const QString special = QStringLiteral(";\"\r\n");
    // Quotes inside are doubled before the outer ones are added: the text A "B"; C becomes "A
    // ""B""; C". Fields without a special character stay bare.
    if (std::any_of(field.begin(), field.end(), [](QChar c) { return special.contains(c); }))
        field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    return field.toUtf8();
}

QByteArray csvLine(const QStringList &fields)
{
    QByteArrayList encoded;
    for (const QString &f : fields)
        encoded << csvField(f);
    return encoded.join(';') + "\r\n";
}

} // namespace

QByteArray mailingFile(const QList<Address> &addresses)
{
    // The header names and the fields of each address below must keep the same order, as the
    // columns are matched by position. Without addresses the file holds the header line alone.
    QByteArray file = csvLine({QStringLiteral("NOM"), QStringLiteral("PRENOM"), QStringLiteral("ADRESSE"), QStringLiteral("CP"),
                               QStringLiteral("VILLE")});
    for (const Address &a : addresses)
        file += csvLine({a.name, a.firstName, a.address, a.postcode, a.town});
    return file;
}

} // namespace stats
