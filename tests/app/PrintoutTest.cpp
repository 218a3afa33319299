// Printing from the window on the real engine: the analysis page's print of a static and a
// dynamic measure through the preview, the true-scale framing, the record pages' printouts, and
// the program writing a measure's printout without a window.

#include "app/reports/MeasureLayouts.h"
#include "app/shell/EngineText.h"
#include "app/shell/analysis/ComparisonPage.h"
#include "app/shell/analysis/GraphPage.h"
#include "app/shell/analysis/ValueFormat.h"
#include "app/shell/main/MeasureType.h"
#include "app/shell/main/PatientPage.h"
#include "app/shell/print/ComposerPage.h"
#include "app/shell/print/PreviewWindow.h"
#include "app/shell/print/RealSizeDialog.h"
#include "engine/include/karvel.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"
#include "tests/app/PdfText.h"
#include "tests/support/TestHome.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

namespace {

using shell::TfmKarvelMain;
using shell::TfmPreview;

// Fixture of the window's print tests. Expected figures are read from the engine again by the
// measure's key and compared with the text of the saved PDF, so no pressure or surface is written
// down here. Dialogs that block are answered by steps queued beforehand, and the PDF is read once
// the print call has returned.
class PrintoutTest : public MainWindowTest
{
protected:
    // Gives one foot's surface, mean pressure and maximum pressure in that order, which the tests
    // use as indexes 0, 1 and 2. The numbers go through the engine's own formats, then lose the
    // padding that a width in the format can add, so they match as plain text in the PDF.
    static QStringList footValues(const shell::MeasureSlot &s, int foot)
    {
        // Zeroed, so that a failing call below still leaves defined values to format.
        TResultValues r{};
        // An ASSERT returns without a value and would not compile in a function that returns a
        // list. A failure here is recorded and the test goes on with whatever the structure holds.
        EXPECT_EQ(KVResult(s.key, int16_t(s.image), uint8_t(foot), &r), 1);
        const QString surface = engineText(KVGetSurfFormat), pressure = engineText(KVGetPressureFormat);
        return {shell::formatValue(surface, r.surface).trimmed(), shell::formatValue(pressure, r.meanPressure).trimmed(),
                shell::formatValue(pressure, r.maxPressure).trimmed()};
    }

    // Static, so the lambdas below can call it without capturing the fixture.
    static QString file(const char *name) { return TestHome::instance().file(QLatin1String(name)); }
};

TEST_F(PrintoutTest, MeasuresAndRecordsPrintThroughThePreview)
{
    acquireStatic(QStringLiteral("IMPRESSION"));
    // A copy of the slot, so its key and image number stay at hand whatever the display holds
    // later.
    const shell::MeasureSlot still = w().display().current();
    ASSERT_EQ(still.type, QStringLiteral("S"));
    w().showPage(w().indexOf<shell::DetailPage>());
    // The same action serves the static print, the framed one and both dynamic ones further down.
    QAction *print = find<QAction>("B_Ana_Print");
    ASSERT_TRUE(print->isEnabled());

    ASSERT_EQ(printThroughPreview(print, file("static.pdf")), 1);
    const QString text = pdfText(file("static.pdf"));
    // A static measure holds both feet in one slot, so the foot number alone tells left, 1, from
    // right, 2.
    const QStringList left = footValues(still, 1), right = footValues(still, 2);
    // The texts are listed in reading order: a label, then the left value, then the right one. A
    // page with its feet swapped would therefore fail unless both values were equal.
    EXPECT_TRUE(inOrder(text, {QStringLiteral("Analyse statique"), QStringLiteral("IMPRESSION Anne"), QStringLiteral("80 kg"),
                               QStringLiteral("Surface (cm²)"), left[0], right[0], QStringLiteral("P.Moy. (g/cm²)"), left[1], right[1],
                               QStringLiteral("P.Max. (g/cm²)"), left[2], right[2], QStringLiteral("Poids (kg)")}))
        << qPrintable(text);
    EXPECT_EQ(pdfImages(file("static.pdf")).size(), 2) << "the footprint and the colour scale";

    // Ctrl held as the button is let go: the framing window first, then the framed part at the
    // plate's true size (48 sensors of 8.5 mm).
    w().display().setAnimated(false);
    // The answers are queued before the trigger, because the framing window and the preview are
    // both opened and closed inside it. Queued later, they would find nothing left to answer.
    ModalScript framing;
    framing.then<shell::TfmRealSize>([](shell::TfmRealSize *r) {
        // 48 sensors of 8.5 mm make 408 mm, the same both ways.
        EXPECT_EQ(r->lPlate->text(), QStringLiteral("408 mm / 408 mm"));
        EXPECT_EQ(r->eWidth->value(), 190);
        EXPECT_EQ(r->eHeight->value(), 277);
        // Just the width is changed, well inside the plate's 408 mm. It comes back below as the
        // image's width in pixels.
        r->eWidth->setValue(100);
        r->accept();
    });
    framing.then<TfmPreview>([](TfmPreview *p) {
        EXPECT_TRUE(p->saveAsPdf(file("real.pdf")));
        // The PDF is written by now, so the preview can be given up without sending anything to a
        // printer. It has to close for the trigger to return.
        p->reject();
    });
    // QAction::trigger() carries no modifier keys, so the Ctrl state has to come from a mouse
    // event sent just before it. With the two lines exchanged, the print would see no Ctrl and
    // skip the framing window.
    QTest::mouseRelease(w().centralWidget(), Qt::LeftButton, Qt::ControlModifier);
    print->trigger();
    ASSERT_TRUE(framing.finished());
    const auto images = pdfImages(file("real.pdf"));
    // Stops here when the count is wrong, since the next lines index the first image.
    ASSERT_EQ(images.size(), 1);
    // Column 3 of an image's entry is its width in pixels, as text: 100 mm × 8 = 800.
    EXPECT_EQ(images[0][3], QStringLiteral("800")) << "100 mm at 8 pixels a millimetre";
    // Column 12 is the resolution in pixels per inch: 8 × 25.4 = 203.2, accepted within 1 %, so
    // from about 201.2 to 205.2. The pixel count alone would not prove the true size, because the
    // same 800 pixels could be stretched over another width.
    EXPECT_NEAR(images[0][12].toDouble(), 8 * 25.4, 8 * 25.4 * 0.01);

    // The patient's sheet and the examination's notes.
    w().showPage(TfmKarvelMain::PatientTab);
    ASSERT_EQ(printThroughPreview(find<QAction>("B_Pat_Print"), file("sheet.pdf")), 1);
    // The sheet gives name and first name as separate entries, unlike the analysis heading, which
    // joins them.
    EXPECT_TRUE(inOrder(pdfText(file("sheet.pdf")), {QStringLiteral("Fiche patient"), QStringLiteral("IMPRESSION"), QStringLiteral("Anne"),
                                                     QStringLiteral("04/05/1970"), QStringLiteral("Taille :"), QStringLiteral("165 cm"),
                                                     QStringLiteral("80 kg")}));
    w().showPage(TfmKarvelMain::ExaminationTab);
    ASSERT_EQ(printThroughPreview(find<QAction>("B_Exa_Print"), file("exam.pdf")), 1);
    EXPECT_TRUE(inOrder(pdfText(file("exam.pdf")), {QStringLiteral("Notes de l'examen"), QStringLiteral("IMPRESSION Anne")}));

    // A dynamic measure opens on both feet, and prints so; then one foot.
    w().showPage(TfmKarvelMain::AcquisitionTab);
    acquireDynamic();
    ASSERT_EQ(w().display().current().type, QStringLiteral("D"));
    w().showPage(w().indexOf<shell::DetailPage>());
    ASSERT_TRUE(find<QAction>("B_Twice")->isChecked());
    // A reference to the display's own slots, not a copy. A dynamic measure fills two of them,
    // with the left foot in slot 1 and the right foot in slot 2, so each foot is read through its
    // own slot's key.
    const shell::TMesures &m = w().display().mesures();
    const QStringList leftFoot = footValues(m.slot(1), 1), rightFoot = footValues(m.slot(2), 2);
    ASSERT_EQ(printThroughPreview(print, file("feet.pdf")), 1);
    // Surface and maximum pressure are compared for both feet. The mean pressure is left to the
    // single-foot print below.
    EXPECT_TRUE(inOrder(pdfText(file("feet.pdf")), {QStringLiteral("Dynamique - Analyse des 2 pieds"), QStringLiteral("Pied gauche"),
                                                    QStringLiteral("Pied droit"), leftFoot[0], rightFoot[0], leftFoot[2], rightFoot[2]}));
    // Leaves the view of both feet for the left one. The strings read above still apply, as the
    // measure has not changed.
    find<QAction>("B_LeftFoot")->trigger();
    ASSERT_EQ(printThroughPreview(print, file("dynamic.pdf")), 1);
    EXPECT_TRUE(inOrder(pdfText(file("dynamic.pdf")), {QStringLiteral("Analyse dynamique"), QStringLiteral("Pied gauche"), leftFoot[0],
                                                       leftFoot[1], leftFoot[2]}));

    // The mosaic's page of images and the 3D surface print from their windows.
    for (const auto &[window, title] : {std::pair{"btMos", "Mosaïque"}, std::pair{"B_3D_Det", "Analyse 3D"}}) {
        // A fresh script for each window, so a step left over from the mosaic cannot answer the 3D
        // surface.
        ModalScript script;
        // Both windows name their print button alike, so one lambda serves the two. The click
        // opens the preview over the window, which is why the preview is answered second and the
        // window closed last.
        const auto press = [](QDialog *d) { d->findChild<QPushButton *>(QStringLiteral("B_Print"))->click(); };
        script.then<QDialog>(press);
        script.then<TfmPreview>([](TfmPreview *p) {
            // Both passes write the same file, so it has to be read before the next pass replaces
            // it.
            EXPECT_TRUE(p->saveAsPdf(file("window.pdf")));
            p->reject();
        });
        script.then<QDialog>([](QDialog *d) { d->reject(); });
        find<QAction>(window)->trigger();
        ASSERT_TRUE(script.finished()) << window;
        // Read inside the loop, while the file still belongs to this window.
        const QString text = pdfText(file("window.pdf"));
        // The titles come from plain char literals, and "Mosaïque" needs decoding as UTF-8 to
        // match.
        EXPECT_TRUE(inOrder(text, {QString::fromUtf8(title), QStringLiteral("IMPRESSION Anne")}))
            << qPrintable(text);
        EXPECT_EQ(pdfImages(file("window.pdf")).size(), 1) << window;
    }
}

// A posturography on the pressure plate prints its path values with their units.
// Two posturographies on the plate, eyes closed in slot 1 and open in slot 2: the engine's
// comparison window asks the program to print, which gives both recordings and the quotients.
TEST_F(PrintoutTest, EyesClosedAgainstOpenPrintsFromTheEnginesWindow)
{
    acquireStatic(QStringLiteral("ROMBERG"));
    // Keys of the two posturographies in the order they are recorded, eyes closed first. The
    // static measure above is not among them.
    QList<int> measures;
    for (int k = 0; k < 2; ++k) {
        ModalScript script;
        // The first dialog asks for the type of measure; the one that follows is accepted as it
        // stands.
        script.then<shell::TfmType>([](shell::TfmType *t) { t->btPosturo->click(); });
        script.then<QDialog>([](QDialog *d) { d->accept(); });
        // Set up before the command, which does not return until the recording is over. The result
        // is named so that it lives to the end of the pass; a temporary would be gone before the
        // command starts.
        const auto live = pressAcquisitionWhenLive();
        w().runCommand(shell::RecordPage::New);
        // After the command the current measure is the one just recorded.
        measures << data().current().measure();
    }
    w().showPage(w().indexOf<shell::ComparisonPage>());
    // The slots are emptied first, so the two loads below land in 1 and 2 in the order of the
    // list.
    w().display().unloadSlots(true);
    for (int m : measures) {
        // The load takes no key and works on the current measure, so the key must be set before
        // it.
        data().current().setMeasure(m);
        w().display().loadCurrentMeasure();
    }
    const shell::TMesures &held = w().display().mesures();
    ASSERT_EQ(held.slot(1).type, QStringLiteral("P"));
    ASSERT_EQ(held.slot(2).type, QStringLiteral("P"));
    QAction *romberg = find<QAction>("B_Romberg");
    // Triggering a disabled action does nothing in Qt, and the failure would then show as an
    // unanswered script instead of its cause.
    ASSERT_TRUE(romberg->isEnabled());
    ModalScript script;
    // The click in the engine's window makes the program open its preview, so the second step runs
    // while that window is still open; the third step then closes it.
    script.then<QDialog>([](QDialog *engineWindow) { engineWindow->findChild<QPushButton *>(QStringLiteral("btnPrint"))->click(); });
    script.then<TfmPreview>([&](TfmPreview *p) {
        EXPECT_TRUE(p->saveAsPdf(file("romberg.pdf")));
        p->reject();
    });
    script.then<QDialog>([](QDialog *engineWindow) { engineWindow->reject(); });
    romberg->trigger();
    EXPECT_TRUE(script.finished());
    // Read straight from the engine by the slots' keys, to compare with what the page prints.
    TPostResults closed{}, open{};
    ASSERT_EQ(KVResultPost(held.slot(1).key, &closed), KV_POST_OK);
    ASSERT_EQ(KVResultPost(held.slot(2).key, &open), KV_POST_OK);
    const QString text = pdfText(file("romberg.pdf"));
    // The row reads closed, open, quotient. A path of 300 mm closed and 200 mm open would print
    // 300.0, 200.0 and 150.0.
    EXPECT_TRUE(inOrder(text, {QStringLiteral("Comparaison des résultats posturologiques"), QStringLiteral("Fermés"), QStringLiteral("Ouverts"),
                               QStringLiteral("Romberg (%)"), QStringLiteral("Longueur (mm)"), QString::asprintf("%3.1f", closed.pathLength).trimmed(),
                               QString::asprintf("%3.1f", open.pathLength).trimmed(),
                               QString::asprintf("%3.1f", 100.0 * closed.pathLength / open.pathLength).trimmed()}))
        << qPrintable(text);
}

// The quotients of eyes closed over open: each needs both of its values, the open one above 0.
TEST(RombergLines, QuotientsOnlyWhereTheyCanBeFormed)
{
    // Fields not set below stay 0, which stands for a value that could not be measured.
    TPostResults closed{}, open{};
    closed.pathLength = 300;
    open.pathLength = 200;
    closed.envelopeArea = 150;
    open.envelopeArea = 0; // no envelope with the eyes open
    closed.rectangleArea = 80;
    open.rectangleArea = 40;
    const reports::ValueStyle style;
    // The durations are in milliseconds and follow their own recording: 30 s with the eyes closed,
    // none with them open.
    const QList<reports::RombergLine> lines = reports::rombergLines(closed, 30000, open, 0, style);
    // Stops on a wrong count, as the lines are then read by index.
    ASSERT_EQ(lines.size(), 10);
    // 100 × 300 / 200, with one decimal.
    EXPECT_EQ(lines[0].quotient, QStringLiteral("150.0")) << "length";
    // The closed area of 150 is there, but dividing by the open 0 is not possible, so the line
    // shows the mark for a missing value.
    EXPECT_EQ(lines[1].quotient, QStringLiteral("#")) << "an open envelope of 0";
    // 100 × 80 / 40. The rectangle does not suffer from the missing envelope.
    EXPECT_EQ(lines[2].quotient, QStringLiteral("200.0"));
    EXPECT_EQ(lines[4].open, QStringLiteral("#")) << "L/S without an envelope";
    // 300 / 30, with two decimals where the quotients have one.
    EXPECT_EQ(lines[5].closed, QStringLiteral("10.00")) << "300 mm in 30 s";
    EXPECT_EQ(lines[5].open, QStringLiteral("#")) << "no duration";
    // The closed speed exists, but one missing side is enough to leave the quotient out.
    EXPECT_EQ(lines[5].quotient, QStringLiteral("#"));
    // Empty, not "#": the mark means a quotient that could not be formed, the empty text a line
    // that has none by nature.
    EXPECT_EQ(lines[6].quotient, QString()) << "positions have no quotient";
}

TEST_F(PrintoutTest, PosturographyPrintsItsPathValues)
{
    acquireStatic(QStringLiteral("TRACE"));
    {
        // The script and the live press end with this block, so they cannot reach the prints that
        // follow.
        ModalScript script;
        script.then<shell::TfmType>([](shell::TfmType *t) { t->btPosturo->click(); });
        script.then<QDialog>([](QDialog *d) { d->accept(); });
        const auto live = pressAcquisitionWhenLive();
        w().runCommand(shell::RecordPage::New);
    }
    const shell::MeasureSlot s = w().display().current();
    ASSERT_EQ(s.type, QStringLiteral("P"));
    w().showPage(w().indexOf<shell::DetailPage>());
    ASSERT_EQ(printThroughPreview(find<QAction>("B_Ana_Print"), file("posturo.pdf")), 1);
    TPostResults post{};
    ASSERT_EQ(KVResultPost(s.key, &post), KV_POST_OK);
    const QString format = engineText(KVGetPathFieldFormat);
    const QString text = pdfText(file("posturo.pdf"));
    // The trace's surface is the ellipse's area, not the envelope's or the rectangle's, which the
    // same result structure also carries.
    EXPECT_TRUE(inOrder(text, {QStringLiteral("Analyse posturologique"), QStringLiteral("TRACE Anne"), QStringLiteral("Stabilométrie"),
                               QStringLiteral("Longueur trace (mm)"), shell::formatValue(format, post.pathLength).trimmed(),
                               QStringLiteral("Surface trace (mm²)"), shell::formatValue(format, post.ellipseArea).trimmed()}))
        << qPrintable(text);

    // The graph page's printout carries the values shown beside its charts.
    w().showPage(w().indexOf<shell::GraphPage>());
    {
        ModalScript script;
        script.then<TfmPreview>([](TfmPreview *p) {
            EXPECT_TRUE(p->saveAsPdf(file("deviations.pdf")));
            p->reject();
        });
        // The click returns once the preview is closed, so the PDF is complete when it is read
        // below.
        w().page<shell::GraphPage>()->findChild<QToolButton *>(QStringLiteral("B_Graph_Print"))->click();
        EXPECT_TRUE(script.finished());
    }
    const QString graph = pdfText(file("deviations.pdf"));
    // The lateral deviation is compared as a number; for the other entries the label is enough.
    EXPECT_TRUE(inOrder(graph, {QStringLiteral("Latéro-latéral"), QStringLiteral("Antéro-postérieur"), QStringLiteral("Etendue :"),
                                QStringLiteral("Ecart moyen :"), shell::formatValue(format, post.sdX).trimmed(), QStringLiteral("Vitesse moy. :")}))
        << qPrintable(graph);
}

// The composer: blocks dropped by the rules, a personal note and a photo, a mode that refuses
// some blocks, the template kept and read back, and the page printed.
TEST_F(PrintoutTest, TheComposerLaysOutKeepsItsTemplateAndPrints)
{
    acquireStatic(QStringLiteral("COMPOSE"));
    auto *composer = w().page<shell::ComposerPage>();
    ASSERT_TRUE(composer->available());
    w().showPage(w().indexOf<shell::ComposerPage>());
    // The arguments are the block, then the cell. Cells run row by row in two columns, even
    // numbers on the left: block 7 takes cell 0 and leaves 1 free beside it.
    EXPECT_TRUE(composer->drop(7, 0));
    EXPECT_FALSE(composer->drop(22, 1)) << "a row starts on the left";
    // The same block is taken on the left of the next row, so the refusal above came from the cell
    // and not from the block.
    EXPECT_TRUE(composer->drop(22, 2));
    composer->setFullScreen(8, true);
    // Cell 4 is on the left too, but a full-page picture has its own narrower rule.
    EXPECT_FALSE(composer->drop(8, 4)) << "a full-page picture starts on cell 0 or 2";
    composer->editNote(23);
    composer->MemoNotePerso->setPlainText(QStringLiteral("Semelles à renouveler"));
    EXPECT_TRUE(composer->drop(23, 4));
    QImage photo(300, 200, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    photo.fill(Qt::darkGreen);
    // The note was dropped on cell 4 and spans its row, so cell 5 is taken although nothing was
    // dropped there.
    EXPECT_FALSE(composer->loadPhoto(5, photo)) << "cell 5 is the note's";
    EXPECT_TRUE(composer->loadPhoto(1, photo));
    // Listed by cell, not in the order of dropping: 7 on cell 0, the photo as block 1 on cell 1,
    // 22 on cell 2 and 23 on cell 4.
    EXPECT_EQ(composer->composition().placed(), (QList<int>{7, 1, 22, 23}));
    const QString modele = file("modele.StaRpt");
    // Saved while the photo is still placed, so that reading it back shows what a template leaves
    // out.
    ASSERT_TRUE(composer->saveTemplate(modele));

    // Superposed measures leave the results out, and say so.
    QString said;
    {
        ModalScript script;
        script.message(&said);
        // The change of mode opens a message that blocks until the script closes it, keeping its
        // text.
        composer->setMode(reports::ReportMode::TwoSuperposed);
    }
    EXPECT_FALSE(said.isEmpty());
    // -1 means the block is on no cell.
    EXPECT_EQ(composer->composition().cellOf(22), -1);
    {
        ModalScript script;
        script.message(&said);
        // The template was saved in another mode and is refused as a whole.
        EXPECT_FALSE(composer->openTemplate(modele));
    }
    EXPECT_EQ(said, QStringLiteral("Le mode impression et le modèle de rapport choisi sont incompatibles."));
    // The mode has to be put back before the template can be opened.
    composer->setMode(reports::ReportMode::Active);
    ASSERT_TRUE(composer->openTemplate(modele));
    EXPECT_EQ(composer->composition().placed(), (QList<int>{7, 22, 23})) << "photos are not kept in templates";

    ASSERT_EQ(printThroughPreview(composer->B_Rapport_Print, file("composed.pdf")), 1);
    const QString text = pdfText(file("composed.pdf"));
    EXPECT_TRUE(inOrder(text, {QStringLiteral("COMPOSE Anne"), QStringLiteral("Cartographie des pressions"), QStringLiteral("Résultats"),
                               QStringLiteral("Pied gauche"), QStringLiteral("Surface (cm²)"), QStringLiteral("Note personnelle"),
                               QStringLiteral("Semelles à renouveler")}))
        << qPrintable(text);
    // With the photo gone, one image is left on the page.
    EXPECT_EQ(pdfImages(file("composed.pdf")).size(), 1);

    // A dynamic measure's curves come from the graph page.
    w().showPage(TfmKarvelMain::AcquisitionTab);
    acquireDynamic();
    ASSERT_EQ(w().display().current().type, QStringLiteral("D"));
    w().showPage(w().indexOf<shell::ComposerPage>());
    EXPECT_TRUE(composer->composition().placed().isEmpty()) << "another type of measure, another composition";
    // These two blocks fit side by side in one row, unlike block 22, which needs the whole width.
    EXPECT_TRUE(composer->drop(41, 0));
    EXPECT_TRUE(composer->drop(54, 1));
    ASSERT_EQ(printThroughPreview(composer->B_Rapport_Print, file("curves.pdf")), 1);
    EXPECT_TRUE(inOrder(pdfText(file("curves.pdf")), {QStringLiteral("Force PG/PD"), QStringLiteral("Pression maximale PG")}));
    EXPECT_EQ(pdfImages(file("curves.pdf")).size(), 2);
    composer->clear();
}

// The program writes a measure's printout with no window and says on standard error why it
// could not.
TEST_F(PrintoutTest, TheProgramWritesAReportWithoutAWindow)
{
    acquireStatic(QStringLiteral("SANSFENETRE"));
    // The command line takes the measure's own key. The slot's other key, used further down, finds
    // the measure's row in the data table.
    const int measure = w().display().current().measureKey;
    const auto run = &MainWindowTest::runProgram;
    QString error;
    // The exit code tells the outcomes apart: 0 when the PDF is written, 1 when the measure or the
    // file fails, 2 when the arguments cannot be understood.
    ASSERT_EQ(run({QStringLiteral("--report"), QString::number(measure), QStringLiteral("--pdf"), file("batch.pdf")}, &error), 0)
        << qPrintable(error);
    EXPECT_TRUE(inOrder(pdfText(file("batch.pdf")), {QStringLiteral("Analyse statique"), QStringLiteral("SANSFENETRE Anne")}));
    EXPECT_EQ(run({QStringLiteral("--report"), QStringLiteral("99999"), QStringLiteral("--pdf"), file("none.pdf")}, &error), 1);
    EXPECT_TRUE(error.contains(QStringLiteral("there is no measure 99999"))) << qPrintable(error);
    // The measure is good here, but the folder does not exist.
    EXPECT_EQ(run({QStringLiteral("--report"), QString::number(measure), QStringLiteral("--pdf"), file("no/such/folder.pdf")}, &error), 1);
    EXPECT_TRUE(error.contains(QStringLiteral("cannot write"))) << qPrintable(error);
    // A row that does not hold together says why, not just the engine's result code.
    QSqlQuery damage(data().db());
    const int key = w().display().current().key;
    // Shifts the stored value by 2, so that it no longer agrees with the rest of its row.
    ASSERT_TRUE(damage.exec(QStringLiteral("UPDATE data SET zipped = zipped + 2 WHERE ID_Acq = %1").arg(key)));
    EXPECT_EQ(run({QStringLiteral("--report"), QString::number(measure), QStringLiteral("--pdf"), file("damaged.pdf")}, &error), 1);
    EXPECT_TRUE(error.contains(QStringLiteral("zipped is "))) << qPrintable(error);
    // Takes the same 2 off again, so the damage does not outlast this check.
    ASSERT_TRUE(damage.exec(QStringLiteral("UPDATE data SET zipped = zipped - 2 WHERE ID_Acq = %1").arg(key)));
    // "douze" is not a number, so this fails on the arguments, with another code than the unknown
    // measure 99999.
    EXPECT_EQ(run({QStringLiteral("--report"), QStringLiteral("douze"), QStringLiteral("--pdf"), file("x.pdf")}, &error), 2);
}

} // namespace
