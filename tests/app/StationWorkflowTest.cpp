// A posturography station driven as a practitioner would: the pressure plate and the
// posturography plate simulated, coupled protocols recorded from the acquisition tab, the
// posturography plate's calibration from the settings.

#include "app/shell/data/DataModule.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/main/CoupledProtocol.h"
#include "app/shell/main/ExaminationPage.h"
#include "app/shell/main/Examen.h"
#include "app/shell/main/KarvelMain.h"
#include "app/shell/main/MeasureType.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/settings/OptionsDialog.h"
#include "app/shell/settings/PosturoPort.h"
#include "engine/include/karvel.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using shell::TfmKarvelMain;

// gtest calls SetUp() of an environment once, before the first test. The fixture's static members
// are therefore set before any test builds its main window, and they hold for every test of this
// program, not only for those below.
class Station : public ::testing::Environment
{
public:
    void SetUp() override
    {
        MainWindowTest::s_stationMode = true;
        // Settings text for the posturography plate, with the simulator named in place of a serial
        // device. The settings test further down finds the same name in its list of ports.
        MainWindowTest::s_karvelExtra = "[PlatePosturo]\nTypePlate=2\nPortDevice=simulator\n";
    }
};
// Registers the environment while the globals are set up, before main() runs the tests. gtest
// takes ownership of the object and deletes it, so the pointer must not be deleted; it is there to
// give the call a place outside a function.
const auto *const station = ::testing::AddGlobalTestEnvironment(new Station);

// The two helpers work as a pair: recordProtocol() returns only when the recording is over, so the
// timer of confirmSituations() has to be running before it and be kept until it returns, or nobody
// answers the situation boxes.
class StationWorkflowTest : public MainWindowTest
{
protected:
    // Confirms the situation box each time it shows, as the practitioner does: the first with
    // the mouse on "&Ok", the others with Return wherever the box put its focus. Keeps what it said.
    std::unique_ptr<QTimer> confirmSituations(QStringList *said)
    {
        // Looks for the box every 20 ms, because the boxes appear while the caller is still inside
        // recordProtocol(). Destroying the returned timer ends the watch. `said` is held as a
        // pointer and has to outlive the timer.
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(20);
        QObject::connect(timer.get(), &QTimer::timeout, [this, said] {
            auto *box = w().findChild<shell::TfmMsgBox *>(QStringLiteral("fmMsgBox"));
            if (!box || !box->isVisible())
                return;
            *said << box->findChild<QLabel *>()->text();
            // The text has just been added, so a size of 1 means the first box. A caller that
            // clears the list between two protocols gets the mouse click and the snapshots again.
            if (said->size() == 1)
                snapshot("station-1-situation");
            if (said->size() == 1)
                QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
            else
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            // The delay of 1.2 s is shorter than the two seconds each situation of "Essai couplé"
            // lasts.
            if (said->size() == 1)
                QTimer::singleShot(1200, [] { snapshot("station-2-recording"); });
        });
        timer->start();
        return timer;
    }

    // A new coupled measure of `protocol` from the measure kind dialog.
    void recordProtocol(const QString &protocol, QString *preselected = nullptr)
    {
        // The steps are queued in the order in which the dialogs open, the kind of measure first
        // and the protocol second, and before the command that opens them.
        ModalScript script;
        script.then<shell::TfmType>([](shell::TfmType *t) { t->btPosturo->click(); });
        script.then<shell::TfmParamCou>([=](shell::TfmParamCou *d) {
            // Has to be read before the next line replaces the choice, since it is the protocol
            // the dialog proposed by itself.
            if (preselected)
                *preselected = d->cbCode->currentText();
            d->cbCode->setCurrentText(protocol);
            d->accept();
        });
        w().showPage(TfmKarvelMain::AcquisitionTab);
        w().runCommand(shell::RecordPage::New);
    }
};

// Follows two protocols from the dialogs to the database, the engine and the display. The second
// run depends on the first, as it checks that the last protocol recorded is proposed again.
TEST_F(StationWorkflowTest, CoupledProtocolsAreRecordedFromTheAcquisitionTab)
{
    // A two-second protocol of two situations, with pressures, and one of the plate alone.
    const int norm = data().table(QStringLiteral("norme")).select().front().value(QStringLiteral("PK_NORME")).toInt();
    // Two situations of 2 s at 10 samples a second. Only the first is given a norm, so the
    // recording of the second is expected to hold 0 there.
    data().table(QStringLiteral("type")).insert({{QStringLiteral("Code"), QStringLiteral("Essai couplé")},
                                                 {QStringLiteral("Duree"), QStringLiteral("2")},
                                                 {QStringLiteral("Freq"), 10},
                                                 {QStringLiteral("Nb_Mesures"), 2},
                                                 {QStringLiteral("MES_1"), QStringLiteral("0000000")},
                                                 {QStringLiteral("MES_2"), QStringLiteral("1100000")},
                                                 {QStringLiteral("FK_NORM_1"), norm},
                                                 {QStringLiteral("PRESSIONS"), true}});
    // One situation of 1 s at 20 samples a second, with PRESSIONS false so that the pressure plate
    // contributes nothing.
    data().table(QStringLiteral("type")).insert({{QStringLiteral("Code"), QStringLiteral("Essai seul")},
                                                 {QStringLiteral("Duree"), QStringLiteral("1")},
                                                 {QStringLiteral("Freq"), 20},
                                                 {QStringLiteral("Nb_Mesures"), 1},
                                                 {QStringLiteral("MES_1"), QStringLiteral("1000000")},
                                                 {QStringLiteral("PRESSIONS"), false}});
    ASSERT_TRUE(w().acquisitionsAllowed());

    newExamination(QStringLiteral("ROMBERG"), QStringLiteral("02/05/1968"), QStringLiteral("42"), QStringLiteral("70"));
    // A fatal failure inside a helper leaves only that helper. Without this check the test would
    // go on with no examination.
    ASSERT_FALSE(HasFatalFailure());
    const int exam = data().current().examination();

    QStringList said;
    {
        // The block ends the timer as soon as the recording is over, before the checks begin.
        const auto confirm = confirmSituations(&said);
        recordProtocol(QStringLiteral("Essai couplé"));
    }
    // One box per situation. The count is asserted because both texts are indexed below.
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("Positionnez le patient dans la situation :\nYeux Ouverts")));
    EXPECT_TRUE(said[1].startsWith(QStringLiteral("Positionnez le patient dans la situation :\nYeux Fermés")));
    EXPECT_TRUE(said[1].endsWith(QStringLiteral("Avec pour stimulation : Mousse")));
    QList<shell::Row> measures = data().table(QStringLiteral("mesure")).select(QStringLiteral("FK_Exa = ?"), {exam});
    ASSERT_EQ(measures.size(), 2);
    for (const shell::Row &m : measures) {
        EXPECT_EQ(m.value(QStringLiteral("Type")).toString(), QStringLiteral("C"));
        // The duration is entered in seconds and stored in milliseconds, 2 becoming 2000. Each
        // measure has 10 pressure images, while its posturography recording has 20 samples,
        // checked further down.
        EXPECT_EQ(m.value(QStringLiteral("NbImage")).toInt(), 10);
        EXPECT_EQ(m.value(QStringLiteral("Frequence")).toInt(), 10);
        EXPECT_EQ(m.value(QStringLiteral("Duree")).toInt(), 2000);
        // The engine is asked for the kind of the stored data as well, so that the database row
        // and the data it points to agree.
        EXPECT_EQ(KVType(m.value(QStringLiteral("FK_Dat")).toInt()), KV_KIND_COUPLED);
    }
    // Their recordings carry the protocol, the norm of each situation and the stimulation names.
    QSqlQuery q(data().db());
    // The join keeps the recordings that a data row refers to, and the order by key puts the two
    // situations in the order they were recorded.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT p.CodeType, p.Situation, p.FK_Norm, p.FK_Stimu, p.Taille, p.Pointure "
                                      "FROM posturo p JOIN data d ON d.VP = p.ID_Acq ORDER BY p.ID_Acq")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Essai couplé"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("0000000"));
    EXPECT_EQ(q.value(2).toInt(), norm);
    // A key to the stimulation names is expected even for the first situation.
    EXPECT_GT(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("165"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("42"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("1100000"));
    EXPECT_EQ(q.value(2).toInt(), 0);
    q.finish(); // a reading left open would hold the program's next write
    // The new measures are shown side by side in the shown, with their recordings; the last is current.
    const shell::TMesures &shown = w().display().mesures();
    EXPECT_TRUE(shown.queued.isEmpty());
    for (int n = 1; n <= 2; ++n) {
        // Slots count from 1 and the list of rows from 0, hence n - 1.
        EXPECT_EQ(shown.slot(n).measureKey, measures[n - 1].value(QStringLiteral("PK_Mes")).toInt());
        EXPECT_EQ(shown.slot(n).count, 20) << "samples of two seconds at 10 a second";
        EXPECT_GT(shown.slot(n).postKey, 0);
    }
    EXPECT_EQ(shown.current(), 2);
    EXPECT_EQ(data().current().measure(), measures.last().value(QStringLiteral("PK_Mes")).toInt());

    // The next protocol starts from the last one recorded; a plate-alone protocol keeps blank
    // pressure images.
    QString preselected;
    // Emptied so that the first box of the next protocol counts as the first again.
    said.clear();
    {
        const auto confirm = confirmSituations(&said);
        recordProtocol(QStringLiteral("Essai seul"), &preselected);
    }
    EXPECT_EQ(preselected, QStringLiteral("Essai couplé"));
    measures = data().table(QStringLiteral("mesure")).select(QStringLiteral("FK_Exa = ?"), {exam});
    ASSERT_EQ(measures.size(), 3);
    // The row added last is the plate-alone measure; its data key is what the engine calls below
    // take.
    const int alone = measures.last().value(QStringLiteral("FK_Dat")).toInt();
    // The measure does have images, 5 of them, though its protocol records no pressure; being
    // blank, they give no result in the check that follows.
    EXPECT_EQ(KVNbImg(alone), 5);
    TResultValues values{};
    EXPECT_EQ(KVResult(alone, 1, 0, &values), KV_RESULT_NONE) << "no pressure was recorded";

    // The live views can be opened from the tool bar.
    EXPECT_TRUE(find<QAction>("btLive")->isEnabled());
    EXPECT_TRUE(find<QAction>("btElectro")->isEnabled());
}

// The refusal comes after the protocol has been chosen and accepted, so the script goes through
// both dialogs before it waits for the message.
TEST_F(StationWorkflowTest, ProtocolsNeedTheShoeSizeAndTheHeight)
{
    newExamination(QStringLiteral("SANSTAILLE"), QStringLiteral("02/05/1970"), QStringLiteral("40"), QStringLiteral("60"));
    ASSERT_FALSE(HasFatalFailure());
    const int exam = data().current().examination();
    // newExamination() leaves a height behind, 165 in the test above, so it is blanked in the
    // examination's row to bring the refusal about. The shoe size stays filled in: one missing
    // value is enough.
    data().table(QStringLiteral("examen")).update(exam, {{QStringLiteral("Taille"), QString()}});
    QString message;
    {
        ModalScript script;
        script.then<shell::TfmType>([](shell::TfmType *t) { t->btPosturo->click(); });
        script.then<shell::TfmParamCou>([](shell::TfmParamCou *d) { d->accept(); });
        script.message(&message);
        w().showPage(TfmKarvelMain::AcquisitionTab);
        w().runCommand(shell::RecordPage::New);
    }
    EXPECT_EQ(message, QStringLiteral("Acquisition impossible ! Veuillez renseigner la POINTURE et la TAILLE du patient."));
    // The refusal must come before anything is stored, so no measure may be left in the
    // examination.
    EXPECT_TRUE(data().table(QStringLiteral("mesure")).select(QStringLiteral("FK_Exa = ?"), {exam}).isEmpty());
}

TEST_F(StationWorkflowTest, SettingsReadTheCoefficientsAndRecalibrateTheEmptyPlate)
{
    shell::TfmOptions options(data(), true, &w());
    QString read, empty;
    {
        // Dialog and message steps alternate because each click opens a message box that has to be
        // answered before the settings dialog can be used again. The last step closes the dialog,
        // which lets ShowModal() return.
        ModalScript script;
        script.then<shell::TfmOptions>([](shell::TfmOptions *o) {
            // The buttons are found by their text, with the & that marks the shortcut key, so a
            // changed caption has to be changed here too.
            for (QPushButton *b : o->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("&Lecture Coeff."))
                    b->click();
        });
        script.message(&read);
        script.then<shell::TfmOptions>([](shell::TfmOptions *o) {
            for (QPushButton *b : o->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("&Test à vide"))
                    b->click();
        });
        script.message(&empty);
        script.then<shell::TfmOptions>([](shell::TfmOptions *o) { o->close(); });
        options.ShowModal(2);
    }
    EXPECT_EQ(read, QStringLiteral("Les modifications ne seront prises en compte qu'au prochain démarrage de l'application."));
    EXPECT_EQ(empty, QStringLiteral("Plate-forme recalibrée."));
    // The dialog object still exists after it has been closed, so its list can be read here. It
    // shows the port set for the whole program by the environment at the top.
    EXPECT_EQ(options.findChild<QComboBox *>(QStringLiteral("cbPort"))->currentText(), QStringLiteral("simulator"));
}

// A shown port gives a number, a device path or both. "COM3" and "4" give a number and no device.
// A path is kept whole as the device, and its number counts from 1 where the name ends in one:
// ttyUSB0 gives 1, ttyS2 gives 3. A path without such an ending, as under by-id, gives 0.
TEST(PosturoPort, PortsAsTheSettingsListThem)
{
    const struct
    {
        const char *shown;
        int number;
        const char *device;
    } cases[] = {{"COM3", 3, ""},        {"4", 4, ""},
                 {"/dev/ttyUSB0", 1, "/dev/ttyUSB0"}, {"/dev/ttyS2", 3, "/dev/ttyS2"},
                 {"/dev/serial/by-id/usb-plate", 0, "/dev/serial/by-id/usb-plate"}};
    for (const auto &c : cases) {
        const shell::PosturoPort port = shell::PosturoPort::fromShown(QLatin1String(c.shown));
        EXPECT_EQ(port.number, c.number) << c.shown;
        EXPECT_EQ(port.device, QLatin1String(c.device)) << c.shown;
    }
}

} // namespace
