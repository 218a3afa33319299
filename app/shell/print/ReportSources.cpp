/*
 * Gathers what the reports are made of: pictures and figures from the measuring engine, texts from
 * the database tables and the contents of table widgets. Pictures take a detour through files: the
 * engine writes one, it is loaded into memory and the file is deleted at once. Engine calls that
 * fail give an empty optional or a null image, and missing rows give empty texts, so a report can
 * be composed from whatever is there. The record functions look up referenced rows by key and
 * replace them with their names.
 */
#include "app/shell/print/ReportSources.h"

#include "app/reports/ReportTexts.h"
#include "app/shell/EngineText.h"
#include "app/shell/SharedTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/lists/PracticeIdentity.h"
#include "app/shell/main/ClinicalExam.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/main/Units.h"
#include "engine/include/karvel.h"

#include <QFile>
#include <QHeaderView>
#include <QTableWidget>

namespace shell {

namespace {

// Accepting an absent row lets callers pass the result of a lookup straight on; the field then
// reads as empty.
QString field(const std::optional<Row> &row, const char *name)
{
    return row ? row->value(QLatin1String(name)).toString().trimmed() : QString();
}

// The name of a referenced row, nothing for key 0 or a row gone.
QString referenceName(const TF_Data &data, const QString &table, const QVariant &key, const QStringList &fields)
{
    // A null reference converts to 0 and so counts as no reference.
    const int k = key.toInt();
    if (k <= 0)
        return {};
    const auto row = data.table(table).find(k);
    if (!row)
        return {};
    // Blank fields are left out before joining, so a missing first name leaves no stray space.
    QStringList parts;
    for (const QString &f : fields)
        if (const QString v = row->value(f).toString().trimmed(); !v.isEmpty())
            parts << v;
    return parts.join(QLatin1Char(' '));
}

QColor engineColour(int index)
{
    // The engine packs red in the lowest byte: 0x00FF8040 is red 64, green 128 and blue 255.
    const uint32_t c = KVGetColor(uint8_t(index));
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

// A line drawn in white on paper would not show.
QColor onPaper(const QColor &c) { return c == QColor(Qt::white) ? QColor(Qt::black) : c; }

} // namespace

EnginePictures::EnginePictures()
    : m_dir(QDir::tempPath() + QStringLiteral("/soleva-print-XXXXXX"))
{
}

// The counter rises before it is used, so pictures from one object never share a name: after 4
// comes picture5.
QString EnginePictures::nextFile(const QString &suffix) { return m_dir.filePath(QStringLiteral("picture%1.%2").arg(++m_files).arg(suffix)); }

std::optional<QImage> EnginePictures::image(const MeasureSlot &s, int image, int foot, int mode, const QSize &pixels)
{
    if (!m_dir.isValid() || !s.occupied())
        return std::nullopt;
    const QString file = nextFile(QStringLiteral("png"));
    // Kept in a variable because the engine receives a pointer into it, which must stay valid
    // during the call.
    const QByteArray name = QFile::encodeName(file);
    // The engine call is an argument, so the file has been written, or has failed, before readBack
    // opens it.
    return readBack(file, KVSaveToFile(s.key, int16_t(image), uint8_t(foot), mode, 0, 0, pixels.width(), pixels.height(), name.constData(), false));
}

std::optional<QImage> EnginePictures::readBack(const QString &file, int32_t result)
{
    // Loaded completely before the file is removed. The removal comes ahead of the checks so that
    // a failed picture leaves no file behind either.
    QImage picture(file);
    QFile::remove(file);
    // A picture the engine did not write this time is not replaced by an older one of that name.
    if (result != KV_DONE || picture.isNull())
        return std::nullopt;
    return picture;
}

QImage EnginePictures::colourScale(int mode)
{
    if (!m_dir.isValid())
        return {};
    // BMP is what the engine writes legends as.
    const QString file = nextFile(QStringLiteral("bmp"));
    const QByteArray name = QFile::encodeName(file);
    KVColorSampleToFile(0, 0, 679, 40, 2, 1, uint8_t(mode), name.constData());
    // The engine's answer is not looked at here: a legend that was not written loads as a null
    // image, which is what callers get.
    QImage legend(file);
    QFile::remove(file);
    return legend;
}

std::optional<QImage> EnginePictures::grid(const MeasureSlot &s, int first, int last, const QSize &pixels)
{
    if (!m_dir.isValid() || !s.occupied())
        return std::nullopt;
    const QString file = nextFile(QStringLiteral("bmp"));
    const QByteArray name = QFile::encodeName(file);
    return readBack(file, KVDrawMultiSave(s.key, first, last, pixels.height(), pixels.width(), name.constData()));
}

std::optional<QImage> EnginePictures::phases(const MeasureSlot &s, const QSize &pixels)
{
    if (!s.occupied())
        return std::nullopt;
    // The engine writes this one into its own private folder and names it.
    if (KVDisplayOVPhases(nullptr, 0, 0, pixels.width(), pixels.height(), s.key, KV_WALK_TO_FILE) != KV_WALK_DRAWN)
        return std::nullopt;
    // The path can be asked for only after the drawing has succeeded. The zeroed buffer reads as
    // an empty path if nothing is filled in, and that loads as no picture.
    char path[1024] = {};
    KVGetPictureFile(path, sizeof path);
    // The drawing's own result was checked above, so KV_DONE is passed and only the loading can
    // still fail. readBack also deletes the engine's file.
    return readBack(QFile::decodeName(path), KV_DONE);
}

QSize printPixels(const QSizeF &mm)
{
    constexpr double kPixelsPerMm = 8;
    // A picture of 190 x 50 mm is asked for at 1520 x 400 pixels.
    return (mm * kPixelsPerMm).toSize();
}

reports::Table tableOf(const QTableWidget &table, bool transposed)
{
    // Headings on one line each; the cells as shown.
    const auto text = [](const QTableWidgetItem *item) { return item ? item->text().replace(QLatin1Char('\n'), QLatin1Char(' ')) : QString(); };
    // The visible rows and columns are collected first, so both layouts below leave out the same
    // hidden ones.
    QList<int> rows, columns;
    for (int r = 0; r < table.rowCount(); ++r)
        if (!table.isRowHidden(r))
            rows << r;
    for (int c = 0; c < table.columnCount(); ++c)
        if (!table.isColumnHidden(c))
            columns << c;
    const bool rowHeadings = table.verticalHeader()->isVisible();
    reports::Table t;
    if (transposed) {
        // One column a row of the window, one line a column: a wide table on a portrait page.
        t.header << QString();
        // With 2 visible rows and 5 visible columns this gives a header of 3 cells and 5 lines of
        // 3 cells. The header keeps one cell per row even when the row headings are not shown, so
        // its length matches the lines.
        for (int r : rows)
            t.header << (rowHeadings ? text(table.verticalHeaderItem(r)) : QString());
        for (int c : columns) {
            QStringList line{text(table.horizontalHeaderItem(c))};
            for (int r : rows)
                line << text(table.item(r, c));
            t.rows << line;
        }
        // One share per header cell, the first larger for the captions: 2.4, 1, 1 for two rows.
        t.shares << 2.4;
        for (qsizetype k = 1; k < t.header.size(); ++k)
            t.shares << 1.0;
        return t;
    }
    if (rowHeadings)
        t.header << QString();
    for (int c : columns)
        t.header << text(table.horizontalHeaderItem(c));
    for (int r : rows) {
        QStringList line;
        if (rowHeadings)
            line << text(table.verticalHeaderItem(r));
        for (int c : columns)
            line << text(table.item(r, c));
        t.rows << line;
    }
    // Three columns with row headings get the shares 2, 1, 1, 1; without headings all are equal.
    for (int c = 0; c < t.header.size(); ++c)
        t.shares << (c == 0 && rowHeadings ? 2.0 : 1.0);
    return t;
}

reports::PracticeBlock practiceBlock(const TF_Data &data)
{
    const Practice p = Practice::read(data);
    reports::PracticeBlock b{p.name, p.address, p.phone, p.mail, p.web, QImage(), QDate::currentDate()};
    // Without a logo, or with a file that cannot be read, the image stays null.
    if (!p.logo.isEmpty())
        b.logo = QImage(p.logo);
    return b;
}

reports::ValueStyle valueStyle(const Units &units)
{
    reports::ValueStyle style;
    // Each engine query is paired with the format it fills. An empty answer leaves the style's
    // default in place.
    for (auto [query, into] : {std::pair{&KVGetSurfFormat, &style.surfaceFormat}, std::pair{&KVGetPressureFormat, &style.pressureFormat},
                               std::pair{&KVGetPathFieldFormat, &style.pathFormat}})
        if (const QString format = engineText(query); !format.isEmpty())
            *into = format;
    style.units = units;
    return style;
}

reports::PatientBlock patientBlock(const TF_Data &data, const MeasureSlot &s, const Units &units)
{
    const auto patient = data.table(QStringLiteral("patient")).find(s.patientKey);
    const auto exam = data.table(QStringLiteral("examen")).find(s.examKey);
    reports::PatientBlock b;
    b.name = (field(patient, "NOM") + QLatin1Char(' ') + field(patient, "PRENOM")).trimmed();
    // The age is counted to the day of printing, not to the day of the examination.
    b.age = patient ? reports::ageText(patient->value(QStringLiteral("BIRTHDT")).toDate(), QDate::currentDate()) : QString();
    b.weight = reports::withUnit(field(exam, "Poids"), units.weight);
    b.height = reports::withUnit(field(exam, "Taille"), units.height);
    b.shoeSize = field(exam, "Pointure");
    // These fields need the row itself, for its keys, date and note; the ones above go through
    // field, which accepts an absent row.
    if (exam) {
        b.prescriber = referenceName(data, QStringLiteral("pres"), exam->value(QStringLiteral("FK_PRE")), {QStringLiteral("NOM"), QStringLiteral("PRENOM")});
        b.pathology = referenceName(data, QStringLiteral("path"), exam->value(QStringLiteral("FK_PTH")), {QStringLiteral("NOM")});
        b.date = exam->value(QStringLiteral("DATE_EXA")).toDate().toString(kDate);
        b.title = field(exam, "Intitule");
        b.examNote = noteText(exam->value(QStringLiteral("Note")));
    }
    if (patient)
        b.profession = referenceName(data, QStringLiteral("prof"), patient->value(QStringLiteral("FK_PRO")), {QStringLiteral("Nom")});
    b.measureNote = s.measureNotes;
    return b;
}

reports::PictureKey pictureKey(const MeasureSlot &s, EnginePictures &pictures, bool gaitLine, bool maxLine, bool colourScale)
{
    reports::PictureKey key;
    if (colourScale)
        key.colourScale = pictures.colourScale(s.mode);
    if (s.mode == KV_DRAW_ISOPRESSURE) {
        // The three levels of the slot go with the engine colours 21, 22 and 23, in the same
        // order.
        for (size_t k = 0; k < 3; ++k) {
            key.isoPercent[k] = s.iso[k];
            key.isoColours[k] = engineColour(int(21 + k));
        }
    }
    // Lines are drawn in the engine's own colours, except that white becomes black for paper.
    if (gaitLine)
        key.gaitLine = onPaper(engineColour(31));
    if (maxLine)
        key.maxLine = onPaper(engineColour(32));
    return key;
}

std::optional<reports::FootResult> footResult(const MeasureSlot &s, int foot)
{
    TResultValues r{};
    // The slot is tested first, so the engine is not asked about an empty one. Any answer but 1
    // means there are no figures, and the zeroed struct is not passed on as a result.
    if (!s.occupied() || KVResult(s.key, int16_t(s.image), uint8_t(foot), &r) != 1)
        return std::nullopt;
    return reports::FootResult{r.surface, r.maxPressure, r.meanPressure};
}

std::optional<reports::FootSplit> footSplit(const MeasureSlot &s, int foot, double ratio)
{
    TLoadShare front{}, rear{};
    // Both halves come from a single call, so front and rear belong to the same split at `ratio`.
    if (!s.occupied() || KVResultRepart(s.key, int16_t(s.image), uint8_t(foot), float(ratio), &front, &rear) != 1)
        return std::nullopt;
    return reports::FootSplit{front.surface, front.shareOfTotal, front.shareOfFoot, rear.surface, rear.shareOfTotal, rear.shareOfFoot};
}

double examinationWeight(const TF_Data &data, const MeasureSlot &s)
{
    const auto exam = data.table(QStringLiteral("examen")).find(s.examKey);
    const double weight = ParseDecimal(field(exam, "Poids"));
    // Zero stands for no usable weight; a negative or undefined number ends up there too, so
    // callers have one case to test.
    return weight > 0 ? weight : 0;
}

reports::PatientRecord patientRecord(const TF_Data &data, const Row &p)
{
    const auto v = [&](const char *name) { return p.value(QLatin1String(name)).toString().trimmed(); };
    // The values are matched to PatientRecord by position alone. A field added or moved there
    // needs the same change here, and two swapped texts would still compile.
    return {v("NOM"), v("PRENOM"), v("ADRESSE"), v("CP"), v("VILLE"), v("TELPRV"), v("TELOFF"),
            p.value(QStringLiteral("BIRTHDT")).toDate(), v("BIRTHPLACE"), v("SEXE"), v("TAILLE"), v("POIDS"), v("POINTURE"),
            referenceName(data, QStringLiteral("prof"), p.value(QStringLiteral("FK_PRO")), {QStringLiteral("Nom")}), v("NOTE")};
}

reports::ExaminationRecord examinationRecord(const TF_Data &data, int examinationKey)
{
    reports::ExaminationRecord e;
    const auto exam = data.table(QStringLiteral("examen")).find(examinationKey);
    // Without the examination there are no keys to follow, so a blank record is returned before
    // any other lookup.
    if (!exam)
        return e;
    const auto patient = data.table(QStringLiteral("patient")).find(exam->value(QStringLiteral("FK_Pat")).toInt());
    e.patientName = (field(patient, "NOM") + QLatin1Char(' ') + field(patient, "PRENOM")).trimmed();
    e.date = exam->value(QStringLiteral("DATE_EXA")).toDate().toString(kDate);
    e.title = field(exam, "Intitule");
    // A null Classe converts to 0 and therefore reads as "Enfant" as well.
    e.classText = reports::tx(exam->value(QStringLiteral("Classe")).toInt() == 0 ? QStringLiteral("Enfant") : QStringLiteral("Adulte"));
    e.prescriber = referenceName(data, QStringLiteral("pres"), exam->value(QStringLiteral("FK_PRE")), {QStringLiteral("NOM"), QStringLiteral("PRENOM")});
    e.prescriptionDate = exam->value(QStringLiteral("PRESCDT")).toDate().toString(kDate);
    e.pathology = referenceName(data, QStringLiteral("path"), exam->value(QStringLiteral("FK_PTH")), {QStringLiteral("NOM")});
    e.note = noteText(exam->value(QStringLiteral("Note")));

    const QList<Row> bilans = data.table(QStringLiteral("bilan")).select(QStringLiteral("FK_EXA = ?"), {examinationKey});
    // Only the first matching row is used. Without one the parameters and check boxes below are
    // still listed, with nothing filled in.
    const std::optional<Row> bilan = bilans.isEmpty() ? std::nullopt : std::optional<Row>(bilans.front());
    const Repository lists = data.table(QStringLiteral("bilanparam"));
    for (const ClinicalParameter &p : clinicalParameters()) {
        // The caption is the first entry of the type with COTE 0, by lowest PK_PARAM.
        const QList<Row> caption = lists.select(QStringLiteral("TYPE = ? AND COTE = 0"), {p.type}, QStringLiteral("PK_PARAM"));
        QStringList values;
        // A parameter need not have all three fields, and a null name is skipped, as is a blank
        // value. Left "2" and right "3" without a quantity print as "2 / 3".
        for (const char *f : {p.left, p.right, p.quantity})
            if (f && !field(bilan, f).isEmpty())
                values << field(bilan, f);
        e.clinical << std::pair{(caption.isEmpty() ? QString() : caption.front().value(QStringLiteral("NOM")).toString()) + QStringLiteral(" :"),
                                values.join(QStringLiteral(" / "))};
    }
    e.footType = field(bilan, "SFORME");
    // Every flag is listed, ticked or not; without a bilan row all are unticked.
    for (const auto &[fieldName, caption] : clinicalFlags())
        e.checks << std::pair{caption, bilan && bilan->value(fieldName).toBool()};
    e.interview = noteText(bilan ? bilan->value(QStringLiteral("INTERRO")) : QVariant());
    e.details = noteText(bilan ? bilan->value(QStringLiteral("DETAIL")) : QVariant());
    return e;
}

QList<reports::PastExamination> pastExaminations(const TF_Data &data, int patientKey)
{
    QList<reports::PastExamination> out;
    // Sorted by the database with the latest examination first.
    for (const Row &e : data.table(QStringLiteral("examen")).select(QStringLiteral("FK_Pat = ?"), {patientKey}, QStringLiteral("DATE_EXA DESC")))
        out << reports::PastExamination{e.value(QStringLiteral("DATE_EXA")).toDate().toString(kDate),
                                        e.value(QStringLiteral("Intitule")).toString(), noteText(e.value(QStringLiteral("Note")))};
    return out;
}

reports::Table printedTable(const QTableWidget &table, int rowCount)
{
    // Shown row headings take a column of their own, so the header, the shares and each row must
    // all gain one leading cell.
    const bool named = !table.verticalHeader()->isHidden();
    reports::Table printed;
    if (named) {
        printed.header << QString();
        printed.shares << 1.4;
    }
    // Columns and rows hidden in the window are printed too, unlike in tableOf.
    for (int c = 0; c < table.columnCount(); ++c) {
        const QTableWidgetItem *h = table.horizontalHeaderItem(c);
        printed.header << (h ? h->text() : QString());
        printed.shares << 1;
    }
    // A negative count means all rows, and a larger one is capped: 12 asked of a table of 8 gives
    // 8.
    const int rows = rowCount < 0 ? table.rowCount() : std::min(rowCount, table.rowCount());
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        if (named)
            row << (table.verticalHeaderItem(r) ? table.verticalHeaderItem(r)->text() : QString());
        // A cell without an item prints as an empty text, so that later cells stay under their
        // headings.
        for (int c = 0; c < table.columnCount(); ++c)
            row << (table.item(r, c) ? table.item(r, c)->text() : QString());
        printed.rows << row;
    }
    return printed;
}

} // namespace shell
