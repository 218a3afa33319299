/*
 * Turns patient and examination records into reports made of stacked bands. Each printout starts
 * from measureReport, takes the content width from the report it gets, and appends its bands in
 * reading order, since the order in the body is the order on paper. Notes and other free texts are
 * trimmed first and get no band when blank, whereas fieldsBand keeps the caption of an empty
 * field. Nothing is drawn or split into pages here: that happens later, from the heights set on
 * the bands.
 */
#include "app/reports/RecordLayouts.h"

#include "app/reports/LayoutParts.h"
#include "app/reports/ReportTexts.h"


namespace reports {

namespace {

// An unset date gives an empty text, which leaves a blank on the patient sheet and an empty cell
// in the list.
QString dateText(const QDate &date) { return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Caption and value pairs in two columns; empty values keep their caption so the sheet can be
// completed by hand.
Band fieldsBand(const QList<std::pair<QString, QString>> &fields, double width)
{
    Band b;
    const double column = width / 2, caption = 38;
    // Fields fill the band row by row: index 3 lands in the right column at y = 6. For a width of
    // 190, each column has 95 mm: 38 for the caption, 55 for the value and 2 to keep it off the
    // next column.
    for (int i = 0; i < fields.size(); ++i) {
        const double x = (i % 2) * column, y = (i / 2) * 6;
        b.add(Element::label({x, y, caption, 6}, fields[i].first, 9, true));
        b.add(Element::label({x + caption, y, column - caption - 2, 6}, fields[i].second));
    }
    // Rounded up so that an odd last field has its row: 15 fields take 8 rows, 8 * 6 + 3 = 51 mm.
    // The height must cover what was added, because the next band is placed from it alone.
    b.height = ((fields.size() + 1) / 2) * 6 + 3;
    return b;
}

} // namespace

Report patientSheet(const PracticeBlock &practice, const PatientRecord &p, const shell::Units &units)
{
    Report r = measureReport(tx(QStringLiteral("Fiche patient")), practice);
    const double w = r.contentWidthMm();
    // Ages are counted at the practice block's date, not the system clock, so the layout depends
    // on its arguments only.
    const QDate today = practice.today;
    r.body << fieldsBand({{tx(QStringLiteral("Nom :")), p.name},
                          {tx(QStringLiteral("Prénom :")), p.firstName},
                          {tx(QStringLiteral("Adresse :")), oneLine(p.address)},
                          {tx(QStringLiteral("Code postal :")), p.postcode},
                          {tx(QStringLiteral("Ville :")), p.town},
                          {tx(QStringLiteral("Tél. privé")), p.privatePhone},
                          {tx(QStringLiteral("Tél. Bureau")), p.officePhone},
                          {tx(QStringLiteral("Date de nais. :")), dateText(p.birth)},
                          {tx(QStringLiteral("Lieu de naissance :")), p.birthPlace},
                          {tx(QStringLiteral("Age :")), ageText(p.birth, today)},
                          {tx(QStringLiteral("Sexe :")), sexText(p.sex)},
                          {tx(QStringLiteral("Taille :")), withUnit(p.height, units.height)},
                          {tx(QStringLiteral("Poids :")), withUnit(p.weight, units.weight)},
                          {tx(QStringLiteral("Pointure :")), p.shoeSize},
                          {tx(QStringLiteral("Profession :")), p.profession}},
                         w);
    if (!p.note.trimmed().isEmpty())
        r.body << noteBand(tx(QStringLiteral("Note :")), p.note.trimmed(), w);
    return r;
}

Report patientList(const PracticeBlock &practice, const QList<PatientRecord> &patients, const shell::Units &units)
{
    // Trimmed after the lookup, not before: the trailing space belongs to the catalogue key.
    Report r = measureReport(tx(QStringLiteral("Liste des patients ")).trimmed(), practice, QPageLayout::Landscape);
    const double w = r.contentWidthMm();
    // Colons are likewise removed from the translated text, which lets field captions serve as
    // headings under their existing keys. Headings, widths and the cells added below are three
    // parallel lists of twelve in the same order; a column added to one must be added to all.
    // Units stand in the headings, so weight and height cells hold the bare values.
    Table table{{tx(QStringLiteral("Nom")), tx(QStringLiteral("Prénom")), tx(QStringLiteral("Adresse")),
                 tx(QStringLiteral("Date de nais. :")).remove(QLatin1Char(':')).trimmed(), tx(QStringLiteral("Age")),
                 tx(QStringLiteral("Sexe :")).remove(QLatin1Char(':')).trimmed(), shell::Units::captioned(tx(QStringLiteral("Poids")), units.weight),
                 shell::Units::captioned(tx(QStringLiteral("Taille")), units.height), tx(QStringLiteral("Pointure")),
                 tx(QStringLiteral("Tél. privé")), tx(QStringLiteral("Tél. Bureau")), tx(QStringLiteral("Note"))},
                {},
                {1.6, 1.4, 2.6, 1.2, 0.8, 0.9, 0.9, 0.9, 0.9, 1.4, 1.4, 2.4}};
    for (const PatientRecord &p : patients)
        table.rows << QStringList{p.name, p.firstName, oneLine(p.address + QLatin1Char(' ') + p.postcode + QLatin1Char(' ') + p.town),
                                  dateText(p.birth), listAgeText(p.birth, practice.today), sexText(p.sex), p.weight, p.height,
                                  p.shoeSize, p.privatePhone, p.officePhone, oneLine(p.note)};
    r.body << table.bands(w, 6);
    Band count;
    count.height = 8;
    count.add(Element::label({0, 2, w, 5}, tx(QStringLiteral("Nombre de patients :")) + QLatin1Char(' ') + QString::number(patients.size())));
    r.body << count;
    return r;
}

Report examinationSheet(const PracticeBlock &practice, const ExaminationRecord &e)
{
    Report r = measureReport(tx(QStringLiteral("Notes de l'examen")), practice);
    const double w = r.contentWidthMm();
    QString referred = e.prescriber;
    if (!e.prescriptionDate.isEmpty())
        referred += QStringLiteral(" - ") + e.prescriptionDate;
    r.body << fieldsBand({{tx(QStringLiteral("Nom :")), e.patientName},
                          {tx(QStringLiteral("Date :")), e.date},
                          {tx(QStringLiteral("Examen :")), e.title},
                          {tx(QStringLiteral("Classe :")), e.classText},
                          {tx(QStringLiteral("Adressé par")), referred},
                          {tx(QStringLiteral("Pathologie :")), e.pathology}},
                         w);
    if (!e.note.trimmed().isEmpty())
        r.body << noteBand(tx(QStringLiteral("Note :")), e.note.trimmed(), w);
    // Copied because the record is const; the foot type then prints as the last of the clinical
    // fields.
    QList<std::pair<QString, QString>> clinical = e.clinical;
    clinical << std::pair{tx(QStringLiteral("Type de pied")) + QStringLiteral(" :"), e.footType};
    r.body << gap(2) << fieldsBand(clinical, w);
    if (!e.checks.isEmpty()) {
        Band checks;
        const double column = w / 3;
        // Three boxes per row, filled when checked. Index 4 lands in the second column at y = 5.5,
        // as i / 3 is a whole-number division done before the multiplication.
        for (int i = 0; i < e.checks.size(); ++i) {
            const double x = (i % 3) * column, y = (i / 3) * 5.5;
            checks.add(Element::box({x, y + 1, 3.5, 3.5}, e.checks[i].second ? QColor(Qt::black) : QColor(Qt::white), Qt::black));
            checks.add(Element::label({x + 5, y, column - 6, 5.5}, e.checks[i].first));
        }
        // Adding 2 before dividing rounds up to whole rows: 7 boxes take 3 rows, 3 * 5.5 + 3 =
        // 19.5 mm.
        checks.height = ((e.checks.size() + 2) / 3) * 5.5 + 3;
        r.body << checks;
    }
    if (!e.interview.trimmed().isEmpty())
        r.body << noteBand(tx(QStringLiteral("Interrogatoire :")), e.interview.trimmed(), w);
    if (!e.details.trimmed().isEmpty())
        r.body << noteBand(tx(QStringLiteral("Détail :")), e.details.trimmed(), w);
    return r;
}

Report previousExaminations(const PracticeBlock &practice, const QString &patientName, const QList<PastExamination> &exams)
{
    Report r = measureReport(tx(QStringLiteral("Examens antérieurs")), practice);
    const double w = r.contentWidthMm();
    Band name;
    name.height = 8;
    name.add(Element::label({0, 0, w, 7}, patientName, 11, true));
    r.body << name;
    for (const PastExamination &e : exams) {
        r.body << fieldsBand({{tx(QStringLiteral("Date :")), e.date}, {tx(QStringLiteral("Titre :")), e.title}}, w);
        // No caption here: the note directly follows the date and title it belongs to.
        if (!e.note.trimmed().isEmpty())
            r.body << noteBand(QString(), e.note.trimmed(), w);
        r.body << gap(3);
    }
    return r;
}

} // namespace reports
