#pragma once

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

// Counts of patients and lists of patients over the clinical records, as plain data, and the
// pure rules that shape them; the queries that gather them are in StatsQueries.

namespace stats {

// What the statistics window counts patients by; the values are the menu's tags.
enum class Subject { Pathologies = 0, ShoeSizes = 1, Correspondents = 2, Professions = 3 };
// Whose patients: both sexes, the men ("M") or the women ("F").
enum class Population { Total, Men, Women };

// "Pathologies", "Pointures", "Correspondants", "Professions": the window's caption and the
// printed list's first column, in French.
QString subjectTitle(Subject subject);
// Correspondents are counted over both sexes only.
bool hasPopulations(Subject subject);
// The chart series of a population: "Hommes et femmes", "Hommes", "Femmes".
QString populationTitle(Population population);
// The SEXE letter of a population; empty for both.
QString sexCode(Population population);

// Patients counted under one item (a pathology, a shoe size...).
struct Count
{
    QString item;
    int patients = 0;
    bool operator==(const Count &) const = default;
};

// The window's three counters.
struct Counters
{
    int patients = 0, examinations = 0, measures = 0;
    bool operator==(const Counters &) const = default;
};

// A shoe size as stored, made uniform so that equal sizes group together and sort as text: a
// trailing ",0" or ".0" goes, else a trailing separator; a size starting with a separator or of
// one character gets a leading "0" ("42,0" is "42", "5" is "05", ",5" is "0,5").
QString normalisedShoeSize(const QString &text);

// One patient's shoe size (as stored) and sex.
struct ShoeSize
{
    QString size, sex;
};
// Patients of a population per shoe size, smallest first. Sizes are compared by value, so
// "42,5" and "42.5" are one size, shown with a comma; blank sizes and sizes not above zero are
// left out.
QList<Count> shoeSizeCounts(const QList<ShoeSize> &patients, Population population);

// The texts over the bars: the counts, or each count's share of their sum in percent.
QStringList barLabels(const QList<Count> &counts, bool percentages);
// The bars' colours: one for all, or each bar its own ("Colorier").
QList<QColor> barColours(qsizetype bars, bool coloured);

// The patient lists, grouped by correspondent, pathology or profession; values are the menu's tags.
enum class Grouping { Correspondent = 0, Pathology = 1, Profession = 2 };

// "Liste des patients par correspondant", ... in French.
QString listTitle(Grouping grouping);
// The grid's and the printout's columns, in French.
QStringList listColumns(Grouping grouping);

// A correspondent's identification and how to reach them.
struct Correspondent
{
    QString ident, address, postcode, town, phone;
    bool operator==(const Correspondent &) const = default;
};

// One line of a list: the group it falls in, the patient ("NOM Prénom") and the birth date.
struct ListedPatient
{
    QString group, patient;
    QDate birth;
    Correspondent correspondent; // the group's, in the list by correspondent
    bool operator==(const ListedPatient &) const = default;
};
// The cells of a line under listColumns().
QStringList listCells(Grouping grouping, const ListedPatient &line);

// The lines whose group's name starts with the typed text, whatever the case; all of them for
// an empty text.
QList<ListedPatient> startingWith(const QList<ListedPatient> &lines, const QString &typed);

// A patient's postal address for a mailing.
struct Address
{
    QString name, firstName, address, postcode, town;
};
// The mailing file: a header line naming the fields (NOM;PRENOM;ADRESSE;CP;VILLE), then one
// line per patient, fields separated by ";", in UTF-8 with CRLF line ends, a field holding a
// separator, a quote or a line break quoted as CSV does: the data source an office suite's mail
// merge reads.
QByteArray mailingFile(const QList<Address> &addresses);

} // namespace stats
