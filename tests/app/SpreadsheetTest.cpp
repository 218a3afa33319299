// Spreadsheet exports: workbooks written as real .xlsx files and read back (as a spreadsheet
// program reads them: the XML inside the ZIP), the boxes offered per measure type, and the series
// export of coupled and dynamic measures checked against the engine's own results.

#include "app/exchange/SpreadsheetDialogs.h"
#include "app/exchange/SpreadsheetExport.h"
#include "app/shell/analysis/GraphPage.h"
#include "app/shell/analysis/PathParameters.h"
#include "app/shell/analysis/PosturoSeries.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/main/Units.h"
#include "engine/include/karvel.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"

#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using exchange::Cell;
using exchange::Sheet;
using exchange::Workbook;

// A member of the .xlsx file as unzip gives it.
QString member(const QString &file, const QString &name)
{
    // Runs `unzip -p`, which sends the member's bytes to standard output with no heading and
    // extracts nothing to disk, so the test folder gains no file from looking inside the archive.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
    // The result is not looked at: if unzip cannot start or the archive has no such member, the
    // output is empty and the caller's contains() check is what fails.
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// Uses EXPECT because gtest's ASSERT needs a function that returns void. After a failed read the
// caller gets an empty workbook and goes on, so a test has to check the number of sheets, or
// compare their names, before it trusts an index.
Workbook readBack(const QString &file)
{
    QString error;
    const auto book = exchange::readWorkbook(file, &error);
    EXPECT_TRUE(book) << qPrintable(error);
    return book.value_or(Workbook{});
}

// Keeps the order of the sheets, so comparing this list checks their order and number as well as
// their names.
QStringList names(const Workbook &book)
{
    QStringList list;
    for (const Sheet &s : book.sheets)
        list << s.name;
    return list;
}

// Each row of the table gives the three arguments of offered() and the boxes expected from them.
// The two "C" rows differ in saveSensor alone, and with it the sensor box; "D" and "P" have
// saveSensor set and still get no sensor box, so the flag counts only together with the type.
TEST(SpreadsheetOfferTest, BoxesOfferedFollowTheMeasureType)
{
    using exchange::spreadsheet::offered;
    const struct
    {
        const char *type;
        bool saveSensor;
        int graphs; // as many as the graph page lists for the type
        bool calculations, spectra, sensors;
        // One flag per graph box, by position. With 5 graphs ("T") the last flag is off, with 2
        // ("P") only the first two are on. "C" lists 6 graphs yet leaves out index 2, so the count
        // alone does not decide.
        std::array<bool, 6> shown;
    } cases[] = {
        {"D", true, 6, false, false, false, {true, true, true, true, true, false}},
        {"T", false, 5, true, false, false, {true, true, true, true, false, false}},
        {"P", true, 2, true, false, false, {true, true, false, false, false, false}},
        {"C", true, 6, true, true, true, {true, true, false, true, true, true}},
        {"C", false, 6, true, true, false, {true, true, false, true, true, true}},
    };
    for (const auto &c : cases) {
        // The type and the flag are repeated in the failure texts because the loop runs every row
        // through the same lines, and the line number alone would not tell which one failed.
        const auto o = offered(QLatin1String(c.type), c.saveSensor, c.graphs);
        EXPECT_EQ(o.calculations, c.calculations) << c.type;
        EXPECT_EQ(o.spectra, c.spectra) << c.type;
        EXPECT_EQ(o.sensors, c.sensors) << c.type << " SaveSensor " << c.saveSensor;
        EXPECT_EQ(o.graphs, c.shown) << c.type;
    }
}

// One file goes through the whole cycle: written, looked at as raw XML, read back, extended and
// written over itself, then used to show that refused operations leave the folder as it was. Later
// steps depend on the workbook left by the earlier ones.
TEST(WorkbookTest, WrittenAsXlsxReadBackAndExtendedToTheRight)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("classeur.xlsx"));
    // Each entry is a caption, a unit and a cell. Caption and unit end up joined in column 0, as
    // "Surface (cm²)", and the cell goes beside them in column 1, one row per entry.
    const Sheet calculations = exchange::spreadsheet::columnSheet(
        QStringLiteral("Calculs"), {{{QStringLiteral("Surface"), QStringLiteral("cm²"), Cell::number(123.456, 1)},
                                     {QStringLiteral("L/S"), QStringLiteral("1/mm"), Cell::text(QStringLiteral("#"))}}});
    Workbook book;
    exchange::addBlock(book, calculations);
    // A name no spreadsheet accepts as it is.
    exchange::addBlock(book, exchange::spreadsheet::curveSheet(QStringLiteral("Forces [N/kg]: pied gauche et pied droit réunis"),
                                                               QStringLiteral("Images"),
                                                               {{QStringLiteral("A (N)"), {{1, 10}, {2, 20}}},
                                                                {QStringLiteral("B (N)"), {{2, 5}, {3, 6}}}}));
    QString error;
    ASSERT_TRUE(exchange::writeWorkbook(book, file, &error)) << qPrintable(error);

    // In this format the texts are kept in a table of their own and the worksheet refers to them,
    // so the caption is looked for in sharedStrings.xml and the number in the sheet's own XML.
    const QString strings = member(file, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("Surface (cm²)"))) << qPrintable(strings);
    EXPECT_TRUE(member(file, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("<v>123.456</v>")));
    // Spreadsheet programs allow 31 characters in a sheet name and forbid [ ] / and :. Each
    // forbidden character becomes a dash, "[N/kg]:" giving "-N-kg--", and the rest is cut after
    // the 31st character, the "p" of "pied".
    EXPECT_TRUE(member(file, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"Forces -N-kg-- pied gauche et p\"")));

    Workbook read = readBack(file);
    EXPECT_EQ(names(read), (QStringList{QStringLiteral("Calculs"), QStringLiteral("Forces -N-kg-- pied gauche et p")}));
    // The lines below index sheets 0 and 1, so a wrong count has to end the test here rather than
    // read past the list.
    ASSERT_EQ(read.sheets.size(), 2);
    EXPECT_EQ(read.sheets[0].at(0, 0).value.toString(), QStringLiteral("Surface (cm²)"));
    // at() takes the row first, then the column: (0, 1) is the value of the first entry, (1, 1)
    // that of the second.
    EXPECT_DOUBLE_EQ(read.sheets[0].at(0, 1).value.toDouble(), 123.456);
    EXPECT_EQ(read.sheets[0].at(1, 1).value.toString(), QStringLiteral("#"));
    // The width of the caption column is part of what the file stores, so it has to survive
    // writing and reading too.
    EXPECT_EQ(read.sheets[0].widths.value(0), 25);
    // Abscissas of either curve, each curve's cell empty where it has no point.
    const Sheet &curves = read.sheets[1];
    // The curves have abscissas 1, 2 and 2, 3. Merged they are 1, 2, 3, which with the caption row
    // makes 4 rows. Row 3 is abscissa 3, where curve A has no point, and row 2 is abscissa 2,
    // where curve B is worth 5.
    EXPECT_EQ(curves.rows.size(), 4);
    EXPECT_DOUBLE_EQ(curves.at(3, 0).value.toDouble(), 3);
    EXPECT_TRUE(curves.at(3, 1).empty());
    EXPECT_DOUBLE_EQ(curves.at(2, 2).value.toDouble(), 5);

    // A second export into that workbook: its values beside the first ones, the captions kept
    // once; a sheet it did not have is added at the end.
    exchange::addBlock(read, calculations);
    // No sheet bears the name "Patient" yet, so this block opens a new one, whereas the block
    // before it joins the existing "Calculs". The empty unit here leaves the caption as plain
    // "Nom".
    exchange::addBlock(read, exchange::spreadsheet::columnSheet(QStringLiteral("Patient"), {{{QStringLiteral("Nom"), {}, Cell::text(QStringLiteral("X"))}}}));
    ASSERT_TRUE(exchange::writeWorkbook(read, file, &error));
    read = readBack(file);
    EXPECT_EQ(names(read).last(), QStringLiteral("Patient"));
    // One column of captions and one column of values per export: 1 + 2 = 3. Captions written a
    // second time would give 4.
    EXPECT_EQ(read.sheets[0].usedColumns(), 3);
    EXPECT_DOUBLE_EQ(read.sheets[0].at(0, 2).value.toDouble(), 123.456);
    EXPECT_EQ(read.sheets[0].at(0, 0).value.toString(), QStringLiteral("Surface (cm²)"));

    // A folder that does not exist, and a file that is no workbook: refused, nothing left behind.
    EXPECT_FALSE(exchange::writeWorkbook(read, dir.filePath(QStringLiteral("absent/classeur.xlsx")), &error));
    // The error has to name the file that could not be written, since its text is all the user
    // gets to see.
    EXPECT_TRUE(error.endsWith(QStringLiteral("absent/classeur.xlsx")));
    QFile text(dir.filePath(QStringLiteral("texte.xlsx")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a workbook");
    text.close();
    EXPECT_FALSE(exchange::readWorkbook(text.fileName(), &error));
    // Hidden files are listed as well, so that a temporary file left behind by a refused write
    // would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("classeur.xlsx"), QStringLiteral("texte.xlsx")}));
}

// Adds to the main window fixture what both export tests share: access to the graph page, a way to
// act on its export dialog, and a folder of their own for the workbooks.
class SpreadsheetExportTest : public MainWindowTest
{
protected:
    shell::GraphPage &graphs() { return *w().page<shell::GraphPage>(); }
    // The series export of the graph page, open while `act` runs.
    void withDialog(const std::function<void(exchange::TfmXLExp *)> &act)
    {
        // The step has to be queued before exportSeries() opens the dialog. By the time that call
        // returns the dialog has been closed, which is why finished() can be checked at once,
        // without waiting.
        ModalScript script;
        script.then<exchange::TfmXLExp>([&](exchange::TfmXLExp *d) {
            act(d);
            // Closes the dialog after `act`, which therefore only sets boxes and calls exportTo(),
            // and must not close the dialog itself.
            d->reject();
        });
        graphs().exportSeries();
        EXPECT_TRUE(script.finished());
    }
    // gtest builds a new fixture object for each test, so each one starts with an empty folder,
    // and the folder is deleted with the object.
    QTemporaryDir m_dir;
};

TEST_F(SpreadsheetExportTest, CoupledMeasuresExportedFromTheGraphPage)
{
    acquireStatic(QStringLiteral("TABLEUR"));
    const int first = storeCoupledMeasure();
    const int second = storeCoupledMeasure();
    // Both measures are queued, as pairs of examination and measure, before the display loads: the
    // export then has two of them to write, which the column counts below rely on.
    w().display().mesures().queued = {{data().current().examination(), first}, {data().current().examination(), second}};
    data().current().setMeasure(second);
    w().display().loadCurrentMeasure();
    w().showPage(w().indexOf<shell::GraphPage>());
    const QString file = m_dir.filePath(QStringLiteral("posturo.xlsx"));

    ModalScript script;
    script.then<exchange::TfmXLExp>([&](exchange::TfmXLExp *dialog) {
        EXPECT_FALSE(dialog->cbSensor->isVisibleTo(dialog)) << "no sensor logs without SaveSensor";
        EXPECT_TRUE(dialog->cbFFT->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->cbGraph[2]->isVisibleTo(dialog)) << "the sector histogram has no series";
        EXPECT_EQ(dialog->cbGraph[0]->text(), QStringLiteral("Stabilogrammes"));
        grabWindow(dialog, QStringLiteral("spreadsheet-export-fr"));
        // The button ticks the boxes in one go. It must leave alone the box for adding to an
        // existing workbook, and the box of a graph that is not offered.
        dialog->findChild<QPushButton *>(QStringLiteral("B_Select"))->click();
        EXPECT_FALSE(dialog->cbExist->isChecked());
        EXPECT_FALSE(dialog->cbGraph[2]->isChecked());
        // Unticked again to show that a graph left out gets no sheet: the list of names below
        // holds the graphs 0, 3, 4 and 5 only.
        dialog->cbGraph[1]->setChecked(false);
        EXPECT_TRUE(dialog->exportTo(file));
        dialog->reject();
    });
    graphs().exportSeries();
    ASSERT_TRUE(waitFor([&] { return script.finished(); }));
    ASSERT_TRUE(QFile::exists(file));

    const Workbook book = readBack(file);
    EXPECT_EQ(names(book), (QStringList{"Patient", "Calculs", "Calculs FFT", "Centres de pression", "Stabilogrammes", "FFT",
                                        "Auto Corrélation", "Inter Corrélation"}));
    // The sheets used from here on are references obtained from this copy, `book` being const, so
    // the copy has to live until the end of the test.
    Workbook copy = book;
    const Sheet &patient = *copy.find(QStringLiteral("Patient"));
    EXPECT_EQ(patient.at(7, 2).value.toString(), QStringLiteral("TABLEUR")) << "a column per coupled measure, after the acquisition block";
    EXPECT_EQ(patient.at(7, 0).value.toString(), QStringLiteral("Nom")) << "a caption without a unit has no empty brackets";
    // The acquisition block leads.
    EXPECT_EQ(patient.at(4, 0).value.toString(), QStringLiteral("Durée (s)"));
    EXPECT_DOUBLE_EQ(patient.at(4, 1).value.toDouble(), kCoupledSeconds);

    // The calculations as the analysis view shows them, with their units.
    const shell::MeasureSlot &slot = w().display().mesures().slot(1);
    // Computed afresh from the first measure's slot, with the reference, norms and units the
    // program uses, so that the exported column 1 is compared with a second calculation and not
    // with fixed numbers.
    const auto parameters = shell::pathParameters(slot, w().display().switches().posturoReference, data().normes(), shell::Units::ofEngine());
    const Sheet &calculations = *copy.find(QStringLiteral("Calculs"));
    const int firstValue = 7; // after the acquisition block
    ASSERT_FALSE(parameters.isEmpty());
    for (int i = 0; i < parameters.size(); ++i) {
        EXPECT_EQ(calculations.at(firstValue + i, 0).value.toString(), shell::Units::captioned(parameters[i].caption, parameters[i].unit));
        // A parameter without a number is compared with -1. A cell holding text or nothing reads
        // as 0, so such a parameter would fail here: the comparison counts on every parameter
        // having a number for this recording.
        EXPECT_NEAR(calculations.at(firstValue + i, 1).value.toDouble(), parameters[i].number.value_or(-1), 1e-4) << i;
    }

    // The stabilogram's samples as the centres of pressure.
    const auto stabilogram = shell::posturo::graph(slot.postKey, KV_GRAPH_STABILOGRAM, w().display().switches().posturoReference);
    const Sheet &centres = *copy.find(QStringLiteral("Centres de pression"));
    EXPECT_EQ(centres.at(1, 1).value.toString(), QStringLiteral("X - Global (mm)"));
    // Guards the index 10 used below.
    ASSERT_GT(stabilogram.first.size(), 10u);
    // Two caption rows come first, so sample 10, counted from 0, stands in row 12, with X in
    // column 1 and Y in column 2.
    EXPECT_NEAR(centres.at(2 + 10, 1).value.toDouble(), stabilogram.first[10], 1e-5);
    EXPECT_NEAR(centres.at(2 + 10, 2).value.toDouble(), stabilogram.second[10], 1e-5);

    const Sheet &curves = *copy.find(QStringLiteral("Stabilogrammes"));
    EXPECT_EQ(curves.at(0, 0).value.toString(), QStringLiteral("Temps (s)"));
    // One time column shared by both measures, then two curves for each: 1 + 2 × 2 = 5.
    EXPECT_EQ(curves.usedColumns(), 5) << "time, then each measure's lateral and antero-posterior curve";
}

TEST_F(SpreadsheetExportTest, DynamicMeasureAddedTwiceToOneWorkbook)
{
    acquireStatic(QStringLiteral("DYNTABLEUR"));
    acquireDynamic();
    const shell::MeasureSlot &slot = w().display().current();
    ASSERT_EQ(slot.type, QStringLiteral("D"));
    w().showPage(w().indexOf<shell::GraphPage>());
    const QString file = m_dir.filePath(QStringLiteral("dynamique.xlsx"));

    // The first pass creates the workbook, the second adds to the same file. The order matters,
    // since the second needs the first one's sheets to put its values beside.
    for (const bool existing : {false, true})
        withDialog([&](exchange::TfmXLExp *dialog) {
            EXPECT_FALSE(dialog->cbParam->isVisibleTo(dialog));
            dialog->findChild<QPushButton *>(QStringLiteral("B_Select"))->click();
            EXPECT_FALSE(dialog->cbParam->isChecked()) << "no calculations for a dynamic footprint, even when all is selected";
            EXPECT_EQ(dialog->cbGraph[4]->text(), QStringLiteral("Vitesses"));
            EXPECT_FALSE(dialog->cbGraph[5]->isVisibleTo(dialog));
            dialog->cbAcq->setChecked(false);
            dialog->cbExist->setChecked(existing);
            EXPECT_TRUE(dialog->exportTo(file));
        });

    Workbook book = readBack(file);
    // Each sheet is named once although two exports went into the file: the second one found its
    // sheets by name and added none.
    EXPECT_EQ(names(book), (QStringList{"Patient", "Centres de pression", "Forces", "Surfaces", "P. moyennes", "P. maximales", "Vitesses"}));
    const Sheet &centres = *book.find(QStringLiteral("Centres de pression"));
    EXPECT_EQ(centres.at(1, 1).value.toString(), QStringLiteral("X - Pied gauche (mm)"));
    EXPECT_EQ(centres.at(1, 3).value.toString(), QStringLiteral("X - Pied droit (mm)"));
    // Image 3 of each foot against the engine, in both exports side by side.
    for (int foot = 1; foot <= 2; ++foot) {
        float x = 0, y = 0;
        ASSERT_EQ(KVGetCgCoord(slot.key, 3, uint8_t(foot), &x, &y), KV_RESULT_OK);
        // Each export takes five columns: the images, then X and Y of each foot. The right foot
        // (2) of the second export (1) is at 5 + 4 - 1 = 8 for X and at 9 for Y. Image 3 is in row
        // 4, after two caption rows and images 1 and 2.
        for (int copy = 0; copy < 2; ++copy) {
            EXPECT_NEAR(centres.at(4, copy * 5 + 2 * foot - 1).value.toDouble(), x, 1e-4) << "foot " << foot << " export " << copy;
            EXPECT_NEAR(centres.at(4, copy * 5 + 2 * foot).value.toDouble(), y, 1e-4);
        }
    }
    EXPECT_EQ(book.find(QStringLiteral("Patient"))->usedColumns(), 3) << "captions once, then each export's column";

    // A file that cannot be written is said so, and nothing is written.
    QString message;
    withDialog([&](exchange::TfmXLExp *dialog) {
        dialog->cbPat->setChecked(true);
        // A second script, inside the step of the first, answers the message box that exportTo()
        // opens while the export dialog is still on screen, and keeps its text for the check after
        // the dialog has closed.
        ModalScript script;
        script.message(&message);
        EXPECT_FALSE(dialog->exportTo(m_dir.filePath(QStringLiteral("absent/dynamique.xlsx"))));
        EXPECT_TRUE(script.finished());
    });
    EXPECT_TRUE(message.contains(QStringLiteral("Impossible d'écrire le classeur"))) << qPrintable(message);
    // The missing folder must not be created on the way to the failure either.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("absent"))));
}

} // namespace
