// The dynamic sequence: its dialog and the video messages of each foot.

#include "engine/data/CurrentAcquisition.h"
#include "engine/display/DrawTarget.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "tests/engine/hardware/HardwareFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

using namespace karvel;

namespace {

// The checkbox of the dialog comes back through the video argument as 1. Each foot then sends its
// start and timing messages with the foot's number, and an end message with 0.
TEST_F(SequencingTest, VideoMessagesComeFootByFoot)
{
    // The handler is registered before KVCreate, because that call does not return until the
    // dialog has been answered.
    onModal([](QDialog *dialog) {
        dialog->findChild<QCheckBox *>(QStringLiteral("chkVideo"))->setChecked(true);
        dialog->accept();
    });
    uint16_t video = 0;
    ASSERT_GT(KVCreate(KV_KIND_DYNAMIC, 70.0, &video, 0, 1), 0);
    EXPECT_EQ(video, 1);
    // Lets messages still waiting in the event queue arrive before the list is read.
    QCoreApplication::processEvents();
    std::vector<std::pair<int, int>> seen;
    for (const auto &m : messages().messages)
        seen.emplace_back(m.type, m.wParam);
    const std::vector<std::pair<int, int>> expected{{KV_MSG_VIDEO_START, 1}, {KV_MSG_VIDEO_TIMING, 1},
                                                    {KV_MSG_VIDEO_END, 0},   {KV_MSG_VIDEO_START, 2},
                                                    {KV_MSG_VIDEO_TIMING, 2}, {KV_MSG_VIDEO_END, 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(currentAcquisition().posturoKey, 1) << "VP marks a measure with video";
}

// Whether a step is right is asked over the step itself: its last image, after toe-off, is empty.
TEST_F(SequencingTest, AStepIsConfirmedOverItsPeakPicture)
{
    onModal([](QDialog *dialog) { dialog->accept(); });
    QList<int> pressureCells;
    // The answer callback runs while the question is on screen, so what it measures is the picture
    // the user is asked about.
    prompt().answer = [&](int) {
        // Pressure colours are saturated; the background, grid and axes are not.
        const QImage shown = presentedImage(drawTarget().window);
        int coloured = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // The spread between the strongest and weakest channel tells colour from grey:
                // (200, 40, 40) gives 160 and counts, (128, 128, 128) gives 0 and does not.
                coloured += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
            }
        pressureCells << coloured;
        // Accepting the step at once is what keeps the count at one question a foot.
        return true;
    };
    uint16_t video = 0;
    ASSERT_GT(KVCreate(KV_KIND_DYNAMIC, 70.0, &video, 0, 0), 0);
    ASSERT_EQ(pressureCells.size(), 2) << "one question a foot";
    for (int foot = 0; foot < 2; ++foot)
        EXPECT_GT(pressureCells[foot], 200) << "foot " << foot + 1;
}

// A long recording holds one step of its foot: the patient waits to be asked for the next one.
TEST_F(SequencingTest, OneStepAFootWhateverTheDuration)
{
    onModal([](QDialog *dialog) {
        auto *duration = dialog->findChild<QLineEdit *>(QStringLiteral("EditDuree"));
        duration->setText(QStringLiteral("2"));
        // Qt does not emit textEdited when the text is set by code, so the signal is sent by hand
        // to make the dialog take the value as typed.
        emit duration->textEdited(duration->text());
        dialog->accept();
    });
    uint16_t video = 0;
    ASSERT_GT(KVCreate(KV_KIND_DYNAMIC, 70.0, &video, 0, 0), 0);
    const Acquisition &acq = currentAcquisition();
    // Both feet share one recording, the first foot in the first half. Image k of a foot is
    // therefore at foot x n + k.
    const int n = acq.imageCount / 2;
    ASSERT_GT(n, 0);
    for (int foot = 0; foot < 2; ++foot) {
        int landings = 0;
        bool down = false;
        for (int k = 0; k < n; ++k) {
            const auto image = acq.image(foot * n + k);
            // Five loaded cells are needed before the foot counts as down, so a few stray cells do
            // not make a landing.
            const bool loaded = std::count_if(image.begin(), image.end(), [](uint8_t v) { return v > 0; }) >= 5;
            // A landing is the change from unloaded to loaded; a second step within the same half
            // would make it 2.
            landings += loaded && !down;
            down = loaded;
        }
        EXPECT_EQ(landings, 1) << "foot " << foot + 1 << " over " << n << " images";
    }
}

// A duration of 10 asks for more images than the limit allows. Accepting then shows the message
// and leaves the dialog open, so the handler has to reject it itself or KVCreate would never
// return.
TEST_F(SequencingTest, TheDynamicDialogRefusesOutOfLimitValuesAndStaysOpen)
{
    auto &w = acquisitionWindows();
    onModal([&](QDialog *dialog) {
        auto *duration = dialog->findChild<QLineEdit *>(QStringLiteral("EditDuree"));
        duration->setText(QStringLiteral("10"));
        emit duration->textEdited(duration->text());
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible()) << "refused: stays open";
        EXPECT_TRUE(prompt().shown.value(0).startsWith(QStringLiteral("Paramètre hors limite : Nombre d'images (de 1 à ")));
        dialog->reject();
    });
    uint16_t video = 0;
    EXPECT_EQ(KVCreate(KV_KIND_DYNAMIC, 70.0, &video, 0, 0), KV_CREATE_DIALOG_CANCELLED);
    // The dialog outlives its closing, so its title and its list can still be read after KVCreate
    // has returned.
    EXPECT_EQ(w.dynamicDialog->windowTitle(), QStringLiteral("Paramètres d'acquisition"));
    EXPECT_EQ(w.dynamicDialog->findChild<QComboBox *>(QStringLiteral("cbType"))->itemText(2),
              QStringLiteral("Normale - 60 img/s"));
}

// Enter walks through the fields without closing the dialog; the rates name their walk types; a
// refusal comes under "Erreur".
TEST_F(SequencingTest, TheDynamicDialogMovesOnWithEnter)
{
    onModal([&](QDialog *dialog) {
        auto *duration = dialog->findChild<QLineEdit *>(QStringLiteral("EditDuree"));
        duration->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the focus can be checked on the next
        // lines.
        QCoreApplication::sendEvent(duration, &enter);
        EXPECT_TRUE(dialog->isVisible()) << "Enter is no OK";
        EXPECT_NE(dialog->focusWidget(), duration) << "the next field";
        duration->setText(QStringLiteral("0"));
        // A duration of 0 is refused, which brings up the message whose title is checked.
        dialog->accept();
        EXPECT_EQ(prompt().titles.value(0), QStringLiteral("Erreur"));
        auto *type = dialog->findChild<QComboBox *>(QStringLiteral("cbType"));
        EXPECT_EQ(type->itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("Personnalisée"));
        EXPECT_EQ(type->itemData(4, Qt::ToolTipRole).toString(), QStringLiteral("Course"));
        dialog->reject();
    });
    uint16_t video = 0;
    EXPECT_EQ(KVCreate(KV_KIND_DYNAMIC, 70.0, &video, 0, 0), KV_CREATE_DIALOG_CANCELLED);
}

// KVCreate is still running underneath the open dialog, so leaving the engine at that moment is
// refused with -1 and the dialog can finish normally.
TEST_F(SequencingTest, TheEngineStaysUpWhileItsDialogIsOpen)
{
    // Starts at 0, so the -1 expected at the end can come only from the call made inside the
    // dialog.
    int32_t exit = 0;
    onModal([&](QDialog *dialog) {
        exit = KVExit();
        dialog->reject();
    });
    uint16_t video = 0;
    EXPECT_EQ(KVCreate(KV_KIND_DYNAMIC, 70.0, &video, 0, 0), KV_CREATE_DIALOG_CANCELLED);
    EXPECT_EQ(exit, -1);
}

} // namespace
