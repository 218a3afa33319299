// The record levels driven without the main window, on both database engines: what each level
// writes, refuses and asks, and a patient page whose database fails under a field exit.

#include "app/shell/SharedTexts.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/main/MeasurePopup.h"
#include "app/shell/main/PatientPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/records/RecordLevels.h"
#include "app/shell/records/RecordPrompts.h"
#include "tests/app/AppDatabase.h"
#include "tests/app/ModalScript.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSqlQuery>

namespace {

using namespace shell;

// Answers the levels' questions from a list and keeps what they said.
struct ScriptedPrompts : RecordPrompts
{
    // Kept in the order they were said. Tests remove a message as they check it, so an old one
    // cannot pass for the next; questions from confirm() and input() share one list.
    QStringList messages, questions;
    QList<bool> answers;
    void message(const QString &text) override { messages << text; }
    // Uses up one prepared answer per question. With none left it says no, so a question the test
    // did not expect never lets a deletion through. The emptiness test must come first, as
    // takeFirst() needs a non-empty list.
    bool confirm(const QString &question) override
    {
        questions << question;
        return !answers.isEmpty() && answers.takeFirst();
    }
    // Works like confirm() on its own list, with an empty text when nothing is prepared.
    QString input(const QString &question) override
    {
        questions << question;
        return typed.isEmpty() ? QString() : typed.takeFirst();
    }
    QStringList typed;
};

// Runs the levels on a real database with scripted prompts in place of dialogs. The slots the
// window would show are played by a plain TMesures, which the tests fill by hand to make a record
// count as being in use.
class RecordLevelsTest : public AppDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base class opens the database, so it goes first; the levels below are built on it.
        AppDatabaseTest::SetUp();
        // Skipping in SetUp keeps the test's body from running, so no test meets the levels unset.
        if (!data)
            GTEST_SKIP() << "no server for this engine";
        levels = std::make_unique<RecordLevels>(*data, settings, prompts);
    }
    void TearDown() override
    {
        // The levels work on the database that the base class then takes down, so they have to go
        // first. After a skipped test there is nothing to reset, which is harmless.
        levels.reset();
        AppDatabaseTest::TearDown();
    }

    // A form that passes as it is, so a test can spoil one field and know which one caused the
    // refusal. The weight has a decimal comma, as typed in French.
    static PatientForm form(const QString &name)
    {
        PatientForm f;
        f.name = name;
        f.firstName = QStringLiteral("Anne");
        f.birth = QStringLiteral("04/05/1970");
        f.shoe = QStringLiteral("38");
        f.height = QStringLiteral("165");
        f.weight = QStringLiteral("61,5");
        return f;
    }
    // Takes a patient through create and validate and gives the key of the written row, which is
    // then the current patient.
    int newPatient(const QString &name)
    {
        levels->patient.create();
        EXPECT_EQ(levels->patient.validate(form(name)), Validation::Created);
        return data->current().patient();
    }

    StartupSettings settings;
    ScriptedPrompts prompts;
    TMesures shown;
    std::unique_ptr<RecordLevels> levels;
};

TEST_P(RecordLevelsTest, PatientCreatedCancelledAndDeletedByItsRules)
{
    const int first = newPatient(QStringLiteral("PREMIER"));
    ASSERT_GT(first, 0);
    EXPECT_EQ(levels->patient.fullName(), QStringLiteral("PREMIER Anne"));
    EXPECT_FALSE(levels->patient.editing());

    // A new patient given up brings the previous one back, and nothing is written.
    levels->patient.create();
    // A patient being created has no row until it is validated.
    EXPECT_FALSE(levels->patient.row());
    // The flags go by level: 0 is the patient, 2 the measure.
    EXPECT_TRUE(levels->state().editing[0]);
    EXPECT_TRUE(levels->locked());
    levels->patient.cancel();
    // The earlier patient is current again, and the count below shows that the new one never
    // reached the table.
    EXPECT_EQ(levels->patient.key(), first);
    EXPECT_EQ(table("patient").count(), 1);

    // Refusals keep the record in edit; a modified patient stays current.
    ASSERT_TRUE(levels->patient.modify());
    PatientForm typed = form(QStringLiteral("PREMIER"));
    // Blanks around a lone comma count as an empty field, so the message is the one for obligatory
    // fields and not one about a number.
    typed.height = QStringLiteral(" , ");
    EXPECT_EQ(levels->patient.validate(typed), Validation::Refused);
    EXPECT_EQ(prompts.messages.takeLast(), QStringLiteral("Les champs en couleur sont obligatoires !"));
    EXPECT_TRUE(levels->patient.editing());
    typed.height = QStringLiteral("170");
    const QString future = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    // From empty to impossible: separators alone count as missing, 31 February and day 0 are no
    // dates, a half-typed date is quoted exactly as typed, and tomorrow is a real date but too
    // late.
    const std::pair<QString, QString> dates[] = {
        {QStringLiteral("  /  /    "), QStringLiteral("Les champs en couleur sont obligatoires !")},
        {QStringLiteral("31/02/2000"), QStringLiteral("Date de naissance incorrecte : 31/02/2000")},
        {QStringLiteral("00/00/0000"), QStringLiteral("Date de naissance incorrecte : 00/00/0000")},
        {QStringLiteral("12/1 /19  "), QStringLiteral("Date de naissance incorrecte : 12/1 /19  ")},
        {future, QStringLiteral("Date de naissance dans le futur : ") + future},
    };
    for (const auto &[birth, message] : dates) {
        typed.birth = birth;
        // Each refusal leaves the record in edit, so the next date can be tried without calling
        // modify() again.
        EXPECT_EQ(levels->patient.validate(typed), Validation::Refused) << birth.toStdString();
        EXPECT_EQ(prompts.messages.takeLast(), message);
    }
    // The limit itself: today is accepted where tomorrow was refused.
    typed.birth = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Saved, not Created, because the row already existed.
    EXPECT_EQ(levels->patient.validate(typed), Validation::Saved) << "born today";
    EXPECT_EQ(table("patient").find(first)->value(QStringLiteral("TAILLE")).toString(), QStringLiteral("170"));

    // Deleting: refused while shown, kept when the user declines, then gone with its examination.
    ASSERT_TRUE(levels->examination.create(*levels->patient.row()));
    // Given up and created again, so the deletion below meets the second examination and the first
    // has left no trace.
    levels->examination.cancel();
    ASSERT_TRUE(levels->examination.create(*levels->patient.row()));
    ASSERT_EQ(levels->examination.validate(*levels->examination.row(), {}, shown), Validation::Created);
    MeasureSlot slot;
    slot.key = 1;
    // The slot belongs to this patient, which is what makes the deletion refuse.
    slot.patientKey = first;
    shown.place(1, slot);
    EXPECT_FALSE(levels->patient.remove(shown, QStringLiteral("soleva")));
    EXPECT_EQ(prompts.messages.takeLast(), kInUse);
    // Without this the deletion would stop at the same refusal and never reach its question.
    shown.EmptySlot(1);
    // One answer for one question: declined first, then accepted on a second call.
    prompts.answers = {false};
    EXPECT_FALSE(levels->patient.remove(shown, QStringLiteral("soleva")));
    prompts.answers = {true};
    EXPECT_TRUE(levels->patient.remove(shown, QStringLiteral("soleva")));
    EXPECT_EQ(prompts.questions.last(), QStringLiteral("Voulez-vous supprimer ce patient, les examens et les mesures associés ?"));
    EXPECT_EQ(table("patient").count(), 0);
    // The patient's examination goes along with the patient.
    EXPECT_EQ(table("examen").count(), 0);
}

TEST_P(RecordLevelsTest, ExaminationPassesItsBuildOnAndCancellingANewOneDeletesIt)
{
    newPatient(QStringLiteral("BUILD"));
    // Unlike a patient, an examination is written at once, together with its clinical row. That is
    // why giving it up has to delete both.
    ASSERT_TRUE(levels->examination.create(*levels->patient.row()));
    const int first = data->current().examination();
    EXPECT_EQ(levels->examination.date(), QDate::currentDate());
    EXPECT_EQ(table("bilan").count(QStringLiteral("FK_EXA = ?"), {first}), 1) << "its clinical row is written with it";
    EXPECT_TRUE(levels->examination.bilan()->value(QStringLiteral("FORMULES_META")).isNull()) << "no foot shape is chosen for the user";
    levels->examination.cancel();
    EXPECT_EQ(table("examen").count(), 0) << "a new examination given up is not kept";
    EXPECT_EQ(table("bilan").count(), 0);

    ASSERT_TRUE(levels->examination.create(*levels->patient.row()));
    // A copy that is corrected step by step. The refusals below leave the examination in edit, so
    // the same copy can be validated again.
    Row exam = *levels->examination.row();
    exam.insert(QStringLiteral("Poids"), QStringLiteral("70"));
    exam.insert(QStringLiteral("Pointure"), QStringLiteral("x"));
    EXPECT_EQ(levels->examination.validate(exam, {}, shown), Validation::Refused);
    EXPECT_EQ(prompts.messages.takeLast(), QStringLiteral("Format incorrect pour la pointure du patient ... Corrigez S.V.P. !"));
    exam.insert(QStringLiteral("Pointure"), QStringLiteral("39"));
    // Even in a leap year February ends on the 29th.
    exam.insert(QStringLiteral("PRESCDT"), QStringLiteral("30/02/2024"));
    EXPECT_EQ(levels->examination.validate(exam, {}, shown), Validation::Refused);
    EXPECT_EQ(prompts.messages.takeLast(), QStringLiteral("Date de prescription incorrecte : 30/02/2024"));
    exam.insert(QStringLiteral("PRESCDT"), QStringLiteral("01/03/2024"));
    // The second argument carries the fields of the clinical row, kept apart from the
    // examination's own.
    EXPECT_EQ(levels->examination.validate(exam, {{QStringLiteral("INTERRO"), QStringLiteral("douleurs")}}, shown),
              Validation::Created);
    // Read back from the table: the patient was created with 61,5 and 38, and the examination has
    // replaced them by 70 and 39.
    const Row patient = *table("patient").find(data->current().patient());
    EXPECT_EQ(patient.value(QStringLiteral("POIDS")).toString(), QStringLiteral("70")) << "the new build is the patient's";
    EXPECT_EQ(patient.value(QStringLiteral("POINTURE")).toString(), QStringLiteral("39"));
    EXPECT_EQ(levels->examination.bilan()->value(QStringLiteral("INTERRO")).toString(), QStringLiteral("douleurs"));
    // The text is read day first, so this is 1 March and not 3 January.
    EXPECT_EQ(levels->examination.row()->value(QStringLiteral("PRESCDT")).toDate(), QDate(2024, 3, 1));
}

TEST_P(RecordLevelsTest, MeasuresOfAnotherProgramStayAndDeletedOnesLeaveTheirSlots)
{
    newPatient(QStringLiteral("MESURE"));
    ASSERT_TRUE(levels->examination.create(*levels->patient.row()));
    levels->examination.validate(*levels->examination.row(), {}, shown);
    const int exam = data->current().examination();
    // Put straight into the table, since it plays a measure recorded by another program.
    const int other = table("mesure").insert({{QStringLiteral("FK_Exa"), exam}, {QStringLiteral("Type"), QStringLiteral("W")}});
    data->current().setMeasure(other);
    EXPECT_FALSE(levels->measure.remove(shown, QStringLiteral("soleva")));
    EXPECT_EQ(prompts.messages.takeLast(), QStringLiteral("Suppression impossible depuis le logiciel soleva : ce dossier contient des mesures d'un autre logiciel"));
    // Deleting the examination would take the foreign measure with it, so it is refused for the
    // same reason.
    EXPECT_FALSE(levels->examination.remove(shown, QStringLiteral("soleva"))) << "nor the examination holding it";

    const int own = table("mesure").insert({{QStringLiteral("FK_Exa"), exam}, {QStringLiteral("Type"), QStringLiteral("D")}});
    data->current().setMeasure(own);
    MeasureSlot slot;
    slot.key = 7;
    slot.type = QStringLiteral("D");
    // The link between the slot and the measure's row, by which the deletion finds the slots to
    // empty.
    slot.measureKey = own;
    shown.place(1, slot);
    // One place() of a dynamic measure fills two slots, one for each foot.
    ASSERT_EQ(shown.occupied(), 2);
    prompts.answers = {true};
    ASSERT_TRUE(levels->measure.remove(shown, QStringLiteral("soleva")));
    EXPECT_EQ(shown.occupied(), 0) << "both feet of the pair leave";
    EXPECT_FALSE(table("mesure").find(own));

    // Its note is validated into the row and the slots that show it.
    data->current().setMeasure(other);
    // The other program's measure cannot be deleted from here, but its note can still be changed.
    levels->measure.modify();
    EXPECT_TRUE(levels->state().editing[2]);
    ASSERT_TRUE(levels->measure.validate(QStringLiteral("pieds froids"), shown));
    EXPECT_EQ(table("mesure").find(other)->value(QStringLiteral("Note")).toString(), QStringLiteral("pieds froids"));
}

// A database that fails while the user leaves the postal-code field is said in a message; the
// fault never unwinds through Qt's event delivery.
TEST_P(RecordLevelsTest, DatabaseFaultUnderAFieldExitIsShown)
{
    // Declared first on purpose: the popup and the page are its children and also live on the
    // stack, so they must be destroyed before it. In the other order the window would delete them
    // itself.
    QWidget window;
    // Real message boxes here, not the scripted prompts, so that a fault is shown the way the user
    // would see it.
    DialogPrompts dialogs(&window);
    RecordLevels pageLevels(*data, settings, dialogs);
    SlotDisplay display(*data, dialogs);
    MeasurePopup popup(*data, display.mesures(), &window);
    TF_Print print(*data, display);
    PageContext context{*data, settings, false, pageLevels, display, popup, print, QStringLiteral("soleva"), {}};
    PatientPage page(context, &window);
    pageLevels.patient.create();
    // Dropped once the page is built, so the fault comes from the town lookup at the field's exit
    // and not from setting up.
    QSqlQuery(data->db()).exec(QStringLiteral("DROP TABLE ville"));
    auto *postalCode = page.findChild<QLineEdit *>(QStringLiteral("T_CP"));
    ASSERT_TRUE(postalCode);
    // Setting the text from code does not count as leaving the field, so nothing is looked up yet.
    postalCode->setText(QStringLiteral("75011"));
    QString text;
    ModalScript script;
    // Queued before the event, because the message blocks inside its delivery.
    script.message(&text);
    // The event is handed to the field directly, so the test needs neither a visible window nor
    // real focus.
    QFocusEvent left(QEvent::FocusOut);
    EXPECT_NO_THROW(QApplication::sendEvent(postalCode, &left));
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(pageLevels.patient.editing()) << "the record stays in edit, nothing lost";
}

// Creates the tests above once for each database engine; without it the parameterised tests would
// not run.
INSTANTIATE_ON_BOTH_BACKENDS(RecordLevelsTest);

} // namespace
