// The main window driven as a practitioner would, against the real engine and the simulated
// plate, on the test program's own home folder.

#include "app/shell/data/DataModule.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/main/Examen.h"
#include "app/shell/main/KarvelMain.h"
#include "app/shell/main/MeasureType.h"
#include "app/shell/search/Load.h"
#include "engine/include/karvel.h"
#include "platform/AliasRegistry.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"
#include "tests/support/TestHome.h"

#include <QComboBox>
#include <QLabel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using shell::TfmKarvelMain;

using WorkflowTest = MainWindowTest;

// Each refused validation leaves the same new record in edit, so the next case simply types over
// it. The test then lets one patient through, and uses that patient again to provoke the duplicate
// message.
TEST_F(WorkflowTest, PatientValidationMessagesAndClass)
{
    w().showPage(TfmKarvelMain::PatientTab);
    w().runCommand(shell::RecordPage::New);
    struct Case
    {
        const char *shoe, *weight, *message;
    };
    // A shoe size of blanks and a comma counts as missing, whereas a 0 is a value of the wrong
    // format. The two give different messages.
    const Case refused[] = {
        {"  , ", "60", "Les champs en couleur sont obligatoires !"},
        {"38", "0", "Format incorrect pour le poids du patient ... Corrigez S.V.P. !"},
        {"0", "60", "Format incorrect pour la pointure du patient ... Corrigez S.V.P. !"},
    };
    for (const Case &c : refused) {
        typePatient(QStringLiteral("DURAND"), QStringLiteral("01/02/1980"), QLatin1String(c.shoe), QLatin1String(c.weight));
        EXPECT_EQ(validatePatient(), QString::fromUtf8(c.message)) << c.shoe << " / " << c.weight;
        EXPECT_TRUE(w().recordPage(0)->action(shell::RecordPage::Validate)->isEnabled()) << "the record stays in edit";
    }
    // F5 while editing validates; an empty weight is accepted. A new patient goes on to a new
    // examination, which is cancelled here.
    const QDate birth = QDate::currentDate().addYears(-14);
    typePatient(QStringLiteral("ENFANT"), birth.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("30"), QString());
    w().runCommand(shell::RecordPage::Validate);
    ASSERT_EQ(w().currentIndex(), TfmKarvelMain::ExaminationTab);
    // Cancelling drops the examination only: the patient was stored by the validation before it
    // and is still the current one, which the next lines rely on.
    w().runCommand(shell::RecordPage::Cancel);
    const auto child = data().table(QStringLiteral("patient")).find(data().current().patient());
    ASSERT_TRUE(child);
    EXPECT_EQ(child->value(QStringLiteral("CLASSE")).toInt(), 0) << "14 years with AgeAdulte 14 is a child";
    EXPECT_EQ(child->value(QStringLiteral("FLAG")).toString(), QStringLiteral("A"));
    EXPECT_EQ(data().table(QStringLiteral("examen")).count(QStringLiteral("FK_Pat = ?"), {child->value(QStringLiteral("PK_PAT"))}), 0)
        << "a cancelled new examination is not kept";

    // A duplicate is refused with the key-violation message, and F5 on a page not in edit does nothing.
    w().showPage(TfmKarvelMain::PatientTab);
    w().runCommand(shell::RecordPage::New);
    // Same name, birth date and shoe size as the child stored above.
    typePatient(QStringLiteral("ENFANT"), birth.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("30"), QString());
    EXPECT_EQ(validatePatient(), QStringLiteral("Patient existant ... Annuler les modifications et rechercher le patient !"));
    w().runCommand(shell::RecordPage::Cancel);
    // Counted after the cancel, so that a record added by the key press would show as a
    // difference.
    const int before = data().table(QStringLiteral("patient")).count();
    // sendEvent delivers the key before it returns, so the count can be compared at once.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&w(), &f5);
    EXPECT_EQ(data().table(QStringLiteral("patient")).count(), before);
    EXPECT_FALSE(w().recordPage(0)->action(shell::RecordPage::Validate)->isEnabled());
}

TEST_F(WorkflowTest, ExaminationOfAnotherDayRefusesNewMeasures)
{
    // The rows are written straight to the tables, since an examination started through the window
    // would not carry yesterday's date.
    const int patient = data().table(QStringLiteral("patient")).insert(
        {{QStringLiteral("NOM"), QStringLiteral("HIER")}, {QStringLiteral("PRENOM"), QStringLiteral("Paul")}});
    const int exam = data().table(QStringLiteral("examen")).insert(
        {{QStringLiteral("FK_Pat"), patient}, {QStringLiteral("DATE_EXA"), QDate::currentDate().addDays(-1)}});
    data().table(QStringLiteral("mesure")).insert({{QStringLiteral("FK_Exa"), exam}, {QStringLiteral("Type"), QStringLiteral("S")}});
    data().current().setPatient(patient);
    data().current().setExamination(exam);
    w().showPage(TfmKarvelMain::AcquisitionTab);
    EXPECT_FALSE(w().recordPage(2)->action(shell::RecordPage::New)->isEnabled());
    // Only the date changes, so the button's new state can come from nothing else.
    data().table(QStringLiteral("examen")).update(exam, {{QStringLiteral("DATE_EXA"), QDate::currentDate()}});
    data().current().setExamination(exam); // the window reads an examination as it becomes current
    EXPECT_TRUE(w().recordPage(2)->action(shell::RecordPage::New)->isEnabled());

    // Editing a note locks the tabs and the window.
    w().runCommand(shell::RecordPage::Modify);
    QString text;
    {
        // The script has to exist before the call that opens the message: a modal box holds its
        // caller until something answers it.
        ModalScript script;
        script.message(&text);
        w().showPage(TfmKarvelMain::PatientTab);
    }
    EXPECT_EQ(text, QStringLiteral("Mode édition activé ... Vous devez valider ou annuler !"));
    // The change of tab was refused, not just commented on.
    EXPECT_EQ(w().currentIndex(), TfmKarvelMain::AcquisitionTab);
    // Cleared so that the second check cannot pass on the text left by the first message.
    text.clear();
    {
        ModalScript script;
        script.message(&text);
        w().close();
    }
    EXPECT_EQ(text, QStringLiteral("Mode édition activé ... Vous devez valider ou annuler !"));
    EXPECT_TRUE(w().isVisible());
    // Leaves edit mode, which would go on refusing any change of tab and the closing of the
    // window.
    w().runCommand(shell::RecordPage::Cancel);
}

// One long story in which each stage needs the state left by the one before: the patient leads to
// the examination, that to the measures, these to the display, the search and finally the
// deletion. Moving a stage changes which record is current and which slots are filled.
TEST_F(WorkflowTest, PatientExaminationStaticAndDynamicMeasuresSearchAndDelete)
{
    // New patient, validated: a new examination starts; validated: a new measure starts.
    w().showPage(TfmKarvelMain::PatientTab);
    w().runCommand(shell::RecordPage::New);
    // The weight has a decimal comma. It is expected back in the patient's row with the same
    // spelling once the measure is taken.
    typePatient(QStringLiteral("MARTIN"), QStringLiteral("12/03/1975"), QStringLiteral("41"), QStringLiteral("72,5"));
    snapshot("1-patient");
    w().runCommand(shell::RecordPage::Validate);
    ASSERT_EQ(w().currentIndex(), TfmKarvelMain::ExaminationTab);
    w().page<shell::ExaminationPage>()->form()->T_Titre->setText(QStringLiteral("Bilan initial"));
    {
        ModalScript script;
        // Validating the examination opens the choice of measure kind, so this answer must be in
        // place before Validate is run.
        script.then<shell::TfmType>([](shell::TfmType *t) {
            snapshot("3-measure-kind");
            t->btStatique->click();
        });
        // Held in a variable so that what the helper returns lives to the end of the block,
        // through the Validate call below it.
        const auto live = pressAcquisitionWhenLive();
        snapshot("2-examination");
        w().runCommand(shell::RecordPage::Validate);
    }
    // Both keys are kept because the current patient is reset to 0 further on, and after the
    // deletion they are the only way to ask the tables about the missing rows.
    const int patient = data().current().patient();
    const int exam = data().current().examination();
    ASSERT_EQ(w().currentIndex(), TfmKarvelMain::AcquisitionTab);
    QList<shell::Row> measures = data().table(QStringLiteral("mesure")).select(QStringLiteral("FK_Exa = ?"), {exam});
    ASSERT_EQ(measures.size(), 1);
    EXPECT_EQ(measures[0].value(QStringLiteral("Type")).toString(), QStringLiteral("S"));
    // A key above 0 ties the measure to its recorded data. The display slot carries the same
    // number as its key, which is compared further down.
    EXPECT_GT(measures[0].value(QStringLiteral("FK_Dat")).toInt(), 0);
    EXPECT_EQ(w().display().mesures().occupied(), 1);
    snapshot("4-static-measure");
    EXPECT_EQ(data().table(QStringLiteral("patient")).find(patient)->value(QStringLiteral("POIDS")).toString(), QStringLiteral("72,5"))
        << "the examination's measures go back to the patient";

    // A dynamic measure fills a pair of slots and animates on the analysis tab.
    acquireDynamic();
    measures = data().table(QStringLiteral("mesure")).select(QStringLiteral("FK_Exa = ?"), {exam});
    ASSERT_EQ(measures.size(), 2);
    EXPECT_EQ(measures[1].value(QStringLiteral("Type")).toString(), QStringLiteral("D"));
    EXPECT_GT(measures[1].value(QStringLiteral("NbImage")).toInt(), 1);
    // Two and not three: the dynamic measure fills its pair and the static one no longer holds a
    // slot.
    EXPECT_EQ(w().display().mesures().occupied(), 2);
    EXPECT_EQ(w().display().mesures().slot(2).footRole, 2);
    w().showPage(w().indexOf<shell::DetailPage>());
    EXPECT_TRUE(w().windowTitle().startsWith(QStringLiteral("Soleva - MARTIN Anne - ")));
    // Starting from image 1 gives the wait below a known start, so an image above 3 shows that the
    // animation really advanced.
    w().display().navigate(1);
    EXPECT_EQ(w().display().mesures().slot(1).image, 1);
    w().display().setAnimated(true);
    ASSERT_TRUE(w().display().animated());
    // The image moves on while waitFor waits. The limit is 5 seconds, and the test goes on as soon
    // as image 4 is reached.
    EXPECT_TRUE(waitFor([this] { return w().display().mesures().slot(1).image > 3; }, 5000));
    snapshot("5-dynamic-animated");
    detail().setDisplayMode(5);
    EXPECT_FALSE(w().display().animated()) << "duration x pressure stops the animation";
    detail().setDisplayMode(1);

    // Modifying the patient or the examination keeps the measure on display current.
    const int shown = data().current().measure();
    ASSERT_EQ(shown, measures[1].value(QStringLiteral("PK_Mes")).toInt());
    w().showPage(TfmKarvelMain::PatientTab);
    w().runCommand(shell::RecordPage::Modify);
    w().runCommand(shell::RecordPage::Validate);
    w().showPage(TfmKarvelMain::ExaminationTab);
    w().runCommand(shell::RecordPage::Modify);
    // A real change of weight, so the examination is stored with new content and not merely
    // validated again.
    w().page<shell::ExaminationPage>()->form()->T_Poids->setText(QStringLiteral("74"));
    w().runCommand(shell::RecordPage::Validate);
    EXPECT_EQ(data().current().examination(), exam);
    EXPECT_EQ(data().current().measure(), shown);
    EXPECT_EQ(w().display().mesures().currentSlot().key, measures[1].value(QStringLiteral("FK_Dat")).toInt());

    // Found again through the search dialog: a few letters, the measure, its preview played.
    data().current().setPatient(0);
    // Declared outside the script because the dialog's figures are read while it is open and
    // checked after it has closed.
    int previewCount = 0, cached = 0;
    {
        ModalScript script;
        script.then<shell::TfmLoad>([&](shell::TfmLoad *load) {
            // One letter too many for MARTIN: the dialog must show its notice, leave the current
            // patient at 0 and keep OK disabled. Shortening the text to three letters then finds
            // the patient, in lower case as well.
            load->edSearchPat->setText(QStringLiteral("marz"));
            EXPECT_TRUE(load->lNoMatch->isVisibleTo(load)) << "nobody's name starts so: it says so";
            EXPECT_EQ(data().current().patient(), 0) << "and chooses nobody";
            EXPECT_FALSE(load->btnOk->isEnabled());
            load->edSearchPat->setText(QStringLiteral("mar"));
            EXPECT_FALSE(load->lNoMatch->isVisibleTo(load));
            EXPECT_EQ(data().current().patient(), patient);
            // Row 1 is the second measure, the dynamic one. The cell is chosen by code, so the
            // handler of a click is called directly after it.
            load->dbgMesure->setCurrentCell(1, 0);
            load->gridClicked(2);
            previewCount = load->previewCount();
            EXPECT_EQ(load->previewImage(), 1) << "a dynamic preview starts on its first image";
            load->previous();
            load->play(true);
            // Playing must run from the first images to the third before it is stopped. That is
            // why at least three frames are expected in the cache afterwards.
            waitFor([load] { return load->previewImage() == 3; }, 5000);
            load->play(false);
            snapshot("6-search");
            cached = load->cachedFrames();
            // Closes the dialog with the result that means a measure was picked, after which the
            // window shows the detail page with that measure in the current slot.
            load->done(shell::TfmLoad::MesureChosen);
        });
        w().runCommand(shell::RecordPage::Search);
    }
    EXPECT_EQ(previewCount, measures[1].value(QStringLiteral("NbImage")).toInt());
    EXPECT_GE(cached, 3);
    EXPECT_EQ(w().currentIndex(), w().indexOf<shell::DetailPage>());
    EXPECT_EQ(w().display().mesures().currentSlot().measureKey, measures[1].value(QStringLiteral("PK_Mes")).toInt());

    // Deleting: refused while on display, then a cascade.
    w().showPage(TfmKarvelMain::PatientTab);
    // The measure found by the search is still on display, which is what makes this first attempt
    // fail.
    QString text;
    {
        ModalScript script;
        script.message(&text);
        w().deleteRecord(0);
    }
    EXPECT_EQ(text, QStringLiteral("Cette référence est en cours d'utilisation ... Suppression impossible !"));
    // Slots are numbered from 1 to kSlots inclusive. All are emptied, since a measure left in one
    // would count as in use.
    for (int n = 1; n <= shell::TMesures::kSlots; ++n)
        w().display().mesures().EmptySlot(n);
    {
        ModalScript script;
        // Once nothing is on display the deletion asks for confirmation instead of refusing.
        script.then<shell::TF_Confirm>([](shell::TF_Confirm *c) { c->accept(); });
        w().deleteRecord(0);
    }
    // The examination and measure rows are looked up by their parents' keys, so a row orphaned by
    // the deletion would be counted.
    EXPECT_FALSE(data().table(QStringLiteral("patient")).find(patient));
    EXPECT_EQ(data().table(QStringLiteral("examen")).count(QStringLiteral("FK_Pat = ?"), {patient}), 0);
    EXPECT_EQ(data().table(QStringLiteral("mesure")).count(QStringLiteral("FK_Exa = ?"), {exam}), 0);
}

TEST_F(WorkflowTest, LoadCellProgramGetsThePortAsItsOnlyArgument)
{
    EXPECT_TRUE(w().testPesonProgram().endsWith(QStringLiteral("/TestPeson")));
    EXPECT_EQ(w().testPesonArguments(), QStringList{QStringLiteral("0")}) << "no port configured";
    // The section is added after the text already in the file, which keeps the other settings. The
    // next call must see it without the window being opened again.
    TestHome::instance().write(QStringLiteral("KARVEL.INI"), TestHome::instance().read(QStringLiteral("KARVEL.INI"))
                                                                 + "[PlatePosturo]\nPortComm=3 $(id)\n");
    // The value has a space and shell characters in it, so splitting or expanding it would give
    // another list than this one.
    EXPECT_EQ(w().testPesonArguments(), QStringList{QStringLiteral("3 $(id)")}) << "one argument, never a shell line";
}

} // namespace
