// The exchange wizards from the main window's menu: a patient's examination written to a file
// and read back, its measures then loaded through the engine as the originals are.

#include "app/exchange/ExportWizard.h"
#include "app/exchange/ImportWizard.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/main/Mesures.h"
#include "engine/include/karvel.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"

#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using ExchangeWizardTest = MainWindowTest;

// Images and samples of an acquisition as the engine loads them.
struct Loaded
{
    // What KVLoadData returned; the test takes a value above 0 as a successful load.
    int result = 0;
    // Raw bytes as the engine wrote them. The samples stay empty for a measure that is not
    // coupled.
    QByteArray images, samples;
};

// Sizes the buffers from the acquisition's own row before calling the engine, which gets bare
// pointers and no length. A change to either size must therefore follow what the engine writes.
Loaded loadThroughEngine(const QSqlDatabase &db, int acquisition)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT NbImages, DimImage, TypeAcq FROM data WHERE ID_Acq = ?"));
    q.addBindValue(acquisition);
    // EXPECT rather than ASSERT, because a function that returns a value cannot use gtest's ASSERT
    // macros.
    EXPECT_TRUE(q.exec() && q.next());
    Loaded loaded;
    loaded.images.resize(q.value(0).toInt() * q.value(1).toInt());
    loaded.result = KVLoadData(acquisition, reinterpret_cast<uint8_t *>(loaded.images.data()));
    if (q.value(2).toInt() == KV_KIND_COUPLED) {
        // The length comes from the fixture's constants, not from the row, so it only fits coupled
        // measures recorded with that rate and duration.
        loaded.samples.resize(MainWindowTest::kCoupledRate * MainWindowTest::kCoupledSeconds * 32);
        EXPECT_EQ(KVLoadDataPost(acquisition, reinterpret_cast<uint8_t *>(loaded.samples.data())), 0);
    }
    return loaded;
}

// The acquisitions of an examination's measures, in key order.
QList<int> acquisitionsOf(const shell::TF_Data &data, int exam)
{
    // The order matters: the test pairs the original's list with the copy's by position.
    QList<int> keys;
    for (const shell::Row &m : data.table(QStringLiteral("mesure")).select(QStringLiteral("FK_Exa = ?"), {exam}))
        keys << m.value(QStringLiteral("FK_Dat")).toInt();
    return keys;
}

TEST_F(ExchangeWizardTest, ExaminationExportedAndImportedThroughTheMenuLoadsAsTheOriginal)
{
    // The static measure is stored first and the coupled one second, so index 1 is the coupled one
    // in both key lists below.
    acquireStatic(QStringLiteral("ECHANGE"));
    storeCoupledMeasure();
    // Both keys are kept now, so the later checks do not depend on which records are current after
    // the import.
    const int patient = data().current().patient();
    const int exam = data().current().examination();
    // Without a height the import has to ask for one, which the second step of the import script
    // answers.
    data().table(QStringLiteral("patient")).update(patient, {{QStringLiteral("TAILLE"), QString()}});
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("echange.kvi"));

    // Declared outside the block because the script fills it through a pointer and it is compared
    // once the script is gone.
    QString exported;
    {
        ModalScript script;
        script.then<exchange::TfmExport>([&](exchange::TfmExport *wizard) {
            EXPECT_EQ(wizard->windowTitle(), "Assistant pour l'exportation");
            EXPECT_EQ(wizard->dbgPat->item(wizard->dbgPat->currentRow(), 0)->text(), "ECHANGE") << "on the window's patient";
            grabWindow(wizard, QStringLiteral("export-1-patient-fr"));
            wizard->B_Next->click();
            // An ASSERT inside a lambda leaves only the lambda; the test body still goes on.
            ASSERT_EQ(wizard->page(), exchange::TfmExport::ExamPage);
            grabWindow(wizard, QStringLiteral("export-2-examen-fr"));
            // Item views take mouse events on their viewport, so the click goes there, at the
            // centre of the first row's first cell.
            QTest::mouseClick(wizard->dbgExa->viewport(), Qt::LeftButton, {},
                              wizard->dbgExa->visualItemRect(wizard->dbgExa->item(0, 0)).center());
            wizard->B_Next->click();
            ASSERT_EQ(wizard->page(), exchange::TfmExport::DestinationPage);
            EXPECT_TRUE(wizard->DestFile->text().endsWith(QStringLiteral("/ECHANGE_Anne.KVI"))) << qPrintable(wizard->DestFile->text());
            wizard->DestFile->setText(QStringLiteral("not an exchange file.zip"));
            wizard->B_Export->click();
            EXPECT_TRUE(wizard->isVisible()) << "a name without .KVI is no destination";
            // The lower-case .kvi of this path is accepted although the suggested name ends in
            // .KVI.
            wizard->DestFile->setText(file);
            grabWindow(wizard, QStringLiteral("export-3-destination-fr"));
            wizard->B_Export->click();
        });
        script.message(&exported);
        // The steps are queued before the trigger, since the modal dialogs open and close while it
        // runs.
        menuAction("Exportation examens")->trigger();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(exported, QStringLiteral("Exportation réussie dans le fichier  %1\n\nECHANGE Anne\n1 examen(s)\n2 mesure(s)").arg(file));

    QString imported;
    {
        ModalScript script;
        script.then<exchange::TfmImport>([&](exchange::TfmImport *wizard) {
            EXPECT_EQ(wizard->windowTitle(), "Assistant pour l'importation");
            grabWindow(wizard, QStringLiteral("import-1-source-fr"));
            wizard->SrceFile->setText(file);
            grabWindow(wizard, QStringLiteral("import-2-chosen-fr"));
            wizard->B_Import->click();
        });
        // The patient is the same one; it has lost its height since, which is asked.
        script.then<shell::TfmInputBox>([&](shell::TfmInputBox *box) {
            EXPECT_EQ(box->windowTitle(), "La TAILLE du patient est obligatoire. Merci de renseigner ce champ.");
            box->edName->setText(QStringLiteral("172"));
            box->accept();
        });
        script.then<QMessageBox>([&](QMessageBox *box) {
            grabWindow(box, QStringLiteral("import-3-done-fr"));
            // The text is copied before the box is accepted, as the box need not outlive the step.
            imported = box->text();
            box->accept();
        });
        menuAction("Importation examens")->trigger();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(imported, "Importation réussie !\n\nECHANGE Anne\n1 examen(s)\n2 mesure(s)");

    const QList<shell::Row> exams = data().table(QStringLiteral("examen")).select(QStringLiteral("FK_Pat = ?"), {patient});
    ASSERT_EQ(exams.size(), 2) << "the examination added to the same patient";
    EXPECT_EQ(data().table(QStringLiteral("patient")).find(patient)->value(QStringLiteral("TAILLE")), "172");
    const QList<int> before = acquisitionsOf(data(), exam);
    const QList<int> after = acquisitionsOf(data(), exams.last().value(QStringLiteral("PK_Exa")).toInt());
    // Guards the indexing of the loop and of after[1] further down.
    ASSERT_EQ(after.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Different keys show that the import wrote new acquisitions; otherwise each one would be
        // compared with itself.
        EXPECT_NE(after[i], before[i]);
        const Loaded original = loadThroughEngine(data().db(), before[i]);
        const Loaded copy = loadThroughEngine(data().db(), after[i]);
        // Equality alone would also hold if both loads failed in the same way, hence the check
        // above 0.
        EXPECT_GT(copy.result, 0) << "measure " << i;
        EXPECT_EQ(copy.result, original.result);
        EXPECT_EQ(copy.images, original.images);
        // For the static measure this compares two empty arrays; only the coupled one puts samples
        // to the test.
        EXPECT_EQ(copy.samples, original.samples);
    }
    // And shown by the window as any measure.
    const int importedCoupled = data().table(QStringLiteral("mesure")).select(QStringLiteral("FK_Dat = ?"), {after[1]}).first().value(QStringLiteral("PK_Mes")).toInt();
    // The display is given no key: it loads the current measure, so the examination and the
    // measure are set first.
    data().current().setExamination(exams.last().value(QStringLiteral("PK_Exa")).toInt());
    data().current().setMeasure(importedCoupled);
    w().display().loadCurrentMeasure();
    EXPECT_EQ(w().display().current().type, "C");
}

} // namespace
