// Several passes recorded on the simulated walkway in one run: those kept become measures, the
// others go.

#include "app/shell/acquisition/Multitrack.h"
#include "app/shell/acquisition/SaveMulti.h"
#include "app/shell/acquisition/Thumbnail.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/main/MeasureType.h"
#include "app/views/ChartPanel.h"
#include "engine/include/karvel.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"
#include "tests/app/MultipleWindows.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineSeries>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using shell::acquisition::TfmMultitrack;
using shell::acquisition::TfmSaveMulti;
using MultitrackTest = MainWindowTest;

// Limited to the current examination, so measures stored by other tests in the shared database do
// not count.
QList<shell::Row> measuresOf(shell::TF_Data &data)
{
    return data.table(QStringLiteral("mesure")).select(QStringLiteral("FK_Exa = ?"), {data.current().examination()});
}

TEST_F(MultitrackTest, ThePassesKeptBecomeMeasuresTheOthersGo)
{
    newExamination(QStringLiteral("PASSAGES"), QStringLiteral("01/01/1980"), QStringLiteral("42"), QStringLiteral("70"));
    const auto parameters = acceptParameters();
    ModalScript script;
    script.then<shell::TfmType>([](shell::TfmType *t) { t->btMultiple->click(); });
    QList<int> passes;
    // Each flag starts at the opposite of what is expected at the end, so a callback that never
    // runs fails the test.
    bool reran = false, copiedOnOpen = true, selectionOffWhenNoneChecked = false, closedOnce = false;
    QString saved;
    script.then<TfmSaveMulti>([&](TfmSaveMulti *s) {
        EXPECT_TRUE(s->boxes[0]->isChecked() || s->boxes[1]->isChecked()) << "the proposed pass";
        EXPECT_TRUE(s->boxes[1]->isEnabled());
        EXPECT_FALSE(s->boxes[5]->isEnabled()) << "no sixth pass";
        snapshot("multitrack-2-selection");
        // Rejecting the selection must store nothing and lead back to the run, which the driver's
        // second stage checks.
        s->reject(); // the close box: back to the run
        closedOnce = true;
    });
    script.then<TfmSaveMulti>([&](TfmSaveMulti *s) {
        // The proposed pass comes already checked, so every box is cleared first; this also allows
        // the save button to be seen disabled with nothing chosen.
        for (QCheckBox *box : s->boxes)
            box->setChecked(false);
        selectionOffWhenNoneChecked = !s->btnSaveSel->isEnabled();
        s->boxes[1]->setChecked(true);
        s->btnSaveSel->click();
    });
    script.message(&saved);
    // Works in two stages, told apart by whether passes is filled: the first inspects the run and
    // opens the selection, the second carries on after that selection has been closed.
    const auto driver = drive<TfmMultitrack>([&](TfmMultitrack *m) {
        if (passes.isEmpty()) {
            if (m->passKeys().size() < 2)
                return false;
            // The keys are kept because the window is gone by the time the stored measures are
            // compared with them.
            passes = m->passKeys();
            EXPECT_GE(m->selectedPlace(), 0);
            // A curve point for each recorded image of the pass, no more.
            const auto *left = qobject_cast<QLineSeries *>(m->Chart->chart()->series().value(0));
            EXPECT_TRUE(left);
            EXPECT_EQ(left ? m->Chart->points(left).size() : 0, KVNbImg(passes[0]));
            EXPECT_TRUE(m->thumbnails[1]->holds());
            // Opening the thumbnail menu leaves the clipboard alone.
            QGuiApplication::clipboard()->clear();
            // The signal is sent directly, as a right click on the thumbnail would do. The
            // clipboard was emptied just before, so an image found in it could only come from
            // opening the menu.
            emit m->thumbnails[0]->menuRequested(m->thumbnails[0]->mapToGlobal(QPoint(10, 10)));
            copiedOnOpen = !QGuiApplication::clipboard()->image().isNull();
            m->Popmnu->hide();
            snapshot("multitrack-1-run");
            m->btnValidate->click();
            // Returning false keeps the timer alive for the second stage; true would stop it for
            // good.
            return false;
        }
        if (!closedOnce)
            return false;
        // Back from the selection's close box: the run went on.
        reran = !m->stopped();
        // The run may have recorded more passes in the meantime. Deleting from index 2 upwards
        // leaves the first two in place, so box 1 of the selection still stands for passes[1].
        while (m->passKeys().size() > 2)
            m->deletePass(2);
        m->btnValidate->click();
        return true;
    });
    w().runCommand(shell::RecordPage::New);

    ASSERT_EQ(passes.size(), 2);
    EXPECT_FALSE(copiedOnOpen);
    EXPECT_TRUE(reran);
    EXPECT_TRUE(selectionOffWhenNoneChecked);
    // The 2 is the number of the pass kept, not a count: a single measure is stored.
    EXPECT_EQ(saved, QStringLiteral("Acquisition(s) enregistrée(s) : 2"));
    const QList<shell::Row> measures = measuresOf(data());
    ASSERT_EQ(measures.size(), 1);
    EXPECT_EQ(measures[0].value(QStringLiteral("Type")).toString(), QStringLiteral("T"));
    // FK_Dat holds the engine's key of the recording, which links the measure row to the pass.
    const int kept = measures[0].value(QStringLiteral("FK_Dat")).toInt();
    EXPECT_EQ(kept, passes[1]);
    EXPECT_EQ(KVType(kept), KV_KIND_WALKWAY) << "the pass kept loads";
    EXPECT_GT(KVNbImg(kept), 0);
    // The engine answers a negative kind for a key it no longer has, which shows that the
    // recording itself was deleted and not merely left without a measure row.
    EXPECT_LT(KVType(passes[0]), 0) << "the pass not kept is gone";
    EXPECT_EQ(w().display().current().key, kept);
}

TEST_F(MultitrackTest, CancelledTheRunLeavesNothing)
{
    newExamination(QStringLiteral("PASSAGESB"), QStringLiteral("01/01/1980"), QStringLiteral("42"), QStringLiteral("70"));
    const auto parameters = acceptParameters();
    ModalScript script;
    script.then<shell::TfmType>([](shell::TfmType *t) { t->btMultiple->click(); });
    script.then<shell::TF_Confirm>([](shell::TF_Confirm *c) { c->accept(); });
    QList<int> passes;
    const auto driver = drive<TfmMultitrack>([&](TfmMultitrack *m) {
        // One pass is enough here: there must be something recorded for the cancellation to
        // remove.
        if (m->passKeys().isEmpty())
            return false;
        passes = m->passKeys();
        // Closing asks for a confirmation, which the script accepts.
        m->btnClose->click();
        return true;
    });
    w().runCommand(shell::RecordPage::New);

    // Without a recorded pass the checks below would hold trivially, the loop having nothing to go
    // through.
    ASSERT_FALSE(passes.isEmpty());
    EXPECT_TRUE(measuresOf(data()).isEmpty());
    for (int key : passes)
        EXPECT_LT(KVType(key), 0) << "pass " << key << " deleted";
}

} // namespace
