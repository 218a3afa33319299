/*
 * Checks logging in, password expiry and the upkeep of the user list on both database engines.
 * Dialogs are driven by steps queued in a ModalScript before the call that opens them, and the
 * results are then confirmed through functions such as checkLogin and userKey, which go to the
 * database without a window. The database starts with one user, ADMIN, who has no password yet, so
 * tests that log in as ADMIN set one first and a single added user makes a count of two.
 */
#include "tests/app/AppDatabase.h"
#include "tests/app/ModalScript.h"

#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/users/LoginDialogs.h"
#include "app/shell/users/Users.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest/QTest>

namespace {

using namespace shell;

class UsersTest : public AppDatabaseTest
{
protected:
    int userCount() { return table("users").count(); }
};

TEST_P(UsersTest, LoginChecksTheTypedPasswordAndKeepsTheDialogOpenWhenWrong)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    // An empty text means that the user was added.
    ASSERT_EQ(addUser(*data, "dupont", "ab.d", false), QString());
    TfmLogin login(*data, 0, false);
    QString refused;
    ModalScript script;
    // The first attempt is wrong by one letter. The refusal must leave the dialog open, or the
    // third step would find nothing to act on.
    script.then<TfmLogin>([](TfmLogin *d) {
              EXPECT_EQ(d->focusWidget(), d->eLogin) << "no last user: the name comes first";
              d->eLogin->setText("dupont");
              // Sent as key presses, because the test is about what the field lets a user type.
              QTest::keyClicks(d->ePassWd, "ab.x");
              d->accept();
          })
        .message(&refused)
        .then<TfmLogin>([](TfmLogin *d) {
            EXPECT_TRUE(d->ePassWd->text().isEmpty());
            QTest::keyClicks(d->ePassWd, "ab-.c"); // "-" cannot be typed
            EXPECT_EQ(d->ePassWd->text(), "ab.c");
            // Takes back the "c" so that "d" completes the right password, "ab.d".
            QTest::keyClick(d->ePassWd, Qt::Key_Backspace);
            QTest::keyClicks(d->ePassWd, "d");
            d->accept();
        });
    EXPECT_EQ(login.ShowModal(false), QDialog::Accepted);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(refused, "Utilisateur ou mot de passe incorrect !");
    // The name was typed in small letters but is found under its capitals.
    EXPECT_EQ(login.user(), userKey(*data, "DUPONT"));
}

TEST_P(UsersTest, ADatabaseFaultUnderTheLoginIsToldAndClosesIt)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    TfmLogin login(*data, 0, false);
    // Renaming the table makes the login's own query fail while the connection stays open.
    ASSERT_TRUE(QSqlQuery(data->db()).exec(QStringLiteral("ALTER TABLE users RENAME TO users_gone")));
    QString told;
    ModalScript script;
    script.then<TfmLogin>([](TfmLogin *d) {
              d->eLogin->setText("dupont");
              d->accept();
          })
        .message(&told);
    EXPECT_EQ(login.ShowModal(false), QDialog::Rejected);
    // Tells this closing from a cancelled login, which is also Rejected with no user.
    EXPECT_TRUE(login.databaseFailed());
    EXPECT_TRUE(told.startsWith("Erreur de la base de données : " + data->where())) << told.toStdString();
    EXPECT_EQ(login.user(), 0);
}

TEST_P(UsersTest, OnlyCancelLeavesTheLoginWithoutAUser)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    TfmLogin login(*data, 0, false);
    QString refused;
    ModalScript script;
    // ShowModal(true) fills in ADMIN and locks the name, so the password is all that is left to
    // type.
    script.then<TfmLogin>([](TfmLogin *d) {
              EXPECT_EQ(d->eLogin->text(), "ADMIN");
              EXPECT_TRUE(d->eLogin->isReadOnly());
              EXPECT_EQ(d->focusWidget(), d->ePassWd) << "a known name: the password comes first";
              // Closing the window counts as an attempt with an empty password: it is refused and
              // the dialog stays.
              d->close();
          })
        .message(&refused)
        .then<TfmLogin>([](TfmLogin *d) {
            // Found by its caption, where "&" marks the shortcut letter and is part of the text.
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text() == "&Annuler")
                    b->click();
        });
    EXPECT_EQ(login.ShowModal(true), QDialog::Rejected);
    EXPECT_EQ(refused, "Utilisateur ou mot de passe incorrect !");
    EXPECT_EQ(login.user(), 0);
}

TEST_P(UsersTest, NamesCompareInUpperCaseAndNothingElseGetsIn)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    setAdminPassword(*data, "adm1n");
    ASSERT_EQ(addUser(*data, "Martin", "pw1", false), QString());
    struct Case { const char *name, *password; LoginResult expected; };
    // Names are trimmed and compared without regard to case, but "PW1" does not pass for "pw1".
    // Names holding quotes or SQL are compared as plain text and match nobody.
    const Case cases[] = {
        {"martin", "pw1", LoginResult::Accepted},
        {" MARTIN ", "pw1", LoginResult::Accepted},
        {"martin", "PW1", LoginResult::Refused},
        {"nobody", "pw1", LoginResult::Refused},
        {"MARTIN\" OR \"1\"=\"1", "x", LoginResult::Refused},
        {"MARTIN' OR '1'='1", "x", LoginResult::Refused},
        {"ADMIN'; DELETE FROM users; --", "x", LoginResult::Refused},
        {"admin", "adm1n", LoginResult::Accepted},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkLogin(*data, c.name, c.password, false), c.expected) << c.name << " / " << c.password;
    // ADMIN and MARTIN are both still there, so the DELETE typed as a name was not carried out.
    EXPECT_EQ(userCount(), 2);
}

TEST_P(UsersTest, ExpiryAppliesOnlyWhenConfiguredAndNeverToAdmin)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    setAdminPassword(*data, "adm1n");
    const QDate today(2024, 1, 1);
    ASSERT_EQ(addUser(*data, "temp", "pw", true, today), QString());
    // Ninety days after 1 January 2024, a leap year: 30 to the end of January, 29 for February and
    // 31 for March.
    EXPECT_EQ(table("users").find(userKey(*data, "TEMP"))->value("EXPIRE_DATE").toDate(), QDate(2024, 3, 31));
    // The expiry date itself is still a valid day; the refusal starts the day after, and only when
    // the fourth argument turns expiry on.
    EXPECT_EQ(checkLogin(*data, "temp", "pw", true, QDate(2024, 3, 31)), LoginResult::Accepted);
    EXPECT_EQ(checkLogin(*data, "temp", "pw", true, QDate(2024, 4, 1)), LoginResult::Expired);
    EXPECT_EQ(checkLogin(*data, "temp", "pw", false, QDate(2024, 4, 1)), LoginResult::Accepted);
    // Given a new password with expiry on, ADMIN still gets in 25 years later.
    ASSERT_EQ(modifyUser(*data, userKey(*data, "ADMIN"), "ADMIN", "new1", true, today), QString());
    EXPECT_EQ(checkLogin(*data, "admin", "new1", true, QDate(2049, 1, 1)), LoginResult::Accepted);
}

TEST_P(UsersTest, FirstStartAsksForAnAdminPassword)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    ASSERT_FALSE(adminHasPassword(*data));
    QString empty;
    ModalScript script;
    // The name cannot be changed here. An empty password brings a message and then the box again,
    // hence the second step.
    script.then<TfmInputBox>([](TfmInputBox *box) {
              EXPECT_FALSE(box->edName->isEnabled());
              box->accept(); // no password
          })
        .message(&empty)
        .then<TfmInputBox>([](TfmInputBox *box) {
            EXPECT_EQ(box->ed2emeChamp->echoMode(), QLineEdit::Password);
            box->ed2emeChamp->setText("adm1n");
            box->accept();
        });
    EXPECT_TRUE(ensureAdminPassword(*data));
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(empty.isEmpty());
    EXPECT_EQ(checkLogin(*data, "ADMIN", "adm1n", false), LoginResult::Accepted);
}

TEST_P(UsersTest, UserListAddsRenamesAndRefusesWhatItMust)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    setAdminPassword(*data, "adm1n");
    TfmUser list(*data, false);
    // Builds a step that fills in the box and accepts it. The inner lambda copies both pointers,
    // as it runs after the outer one has returned.
    const auto typeUser = [](const char *name, const char *password) {
        return [=](TfmInputBox *box) {
            box->edName->setText(name);
            box->ed2emeChamp->setText(password);
            box->accept();
        };
    };
    {
        ModalScript script;
        script.then<TfmInputBox>(typeUser("nouveau", "pw1"));
        list.newUser();
        ASSERT_TRUE(script.finished());
    }
    {
        ModalScript script; // an existing name is ignored without a word
        script.then<TfmInputBox>(typeUser("NOUVEAU", "other"));
        list.newUser();
    }
    EXPECT_EQ(userCount(), 2);
    // The second entry must not have replaced the password of the first.
    EXPECT_EQ(checkLogin(*data, "nouveau", "pw1", false), LoginResult::Accepted);

    // The start of a name is enough to select the row, and modifyUser and deleteUser work on that
    // selection.
    list.search("NOU");
    ASSERT_EQ(list.selectedUser(), userKey(*data, "NOUVEAU"));
    QString message;
    {
        ModalScript script;
        script.then<TfmInputBox>([](TfmInputBox *box) {
                  EXPECT_EQ(box->edName->text(), "NOUVEAU");
                  EXPECT_TRUE(box->ed2emeChamp->text().isEmpty()); // the password is never shown
                  box->edName->setText("admin");
                  box->accept();
              })
            .message(&message);
        list.modifyUser();
    }
    EXPECT_EQ(message, "Référence existante !");
    {
        // The user selected above is still NOUVEAU, since the change to "admin" was refused.
        ModalScript script; // a new name and an empty password: the password stays
        script.then<TfmInputBox>(typeUser("renomme", ""));
        list.modifyUser();
    }
    EXPECT_EQ(checkLogin(*data, "RENOMME", "pw1", false), LoginResult::Accepted);

    list.search("ADMIN");
    {
        ModalScript script;
        script.then<TfmInputBox>([](TfmInputBox *box) {
            EXPECT_FALSE(box->edName->isEnabled());
            box->reject();
        });
        list.modifyUser();
    }
    {
        // No confirmation step is queued: ADMIN is refused before any question is asked.
        ModalScript script;
        script.message(&message);
        list.deleteUser();
    }
    EXPECT_EQ(message, "Suppression impossible de ADMIN !");
}

TEST_P(UsersTest, AUserWhoOwnsPatientsStaysAndOneWithOnlyExaminationsGoes)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    addUser(*data, "owner", "pw", false);
    addUser(*data, "examiner", "pw", false);
    table("patient").insert({{"NOM", "P"}, {"FK_USE", userKey(*data, "OWNER")}});
    // Refers to the patient just inserted, the first in the table. The examiner owns this
    // examination but no patient.
    table("examen").insert({{"FK_Pat", 1}, {"FK_USE", userKey(*data, "EXAMINER")}});
    TfmUser list(*data, false);
    const auto confirm = [](TF_Confirm *dialog) { dialog->accept(); };
    QString message;
    list.search("OWNER");
    {
        ModalScript script;
        // The question comes first and the refusal follows, once the user has agreed.
        script.then<TF_Confirm>(confirm).message(&message);
        list.deleteUser();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(message, "Cette référence est en cours d'utilisation ... Suppression impossible !");
    list.search("EXAMINER");
    {
        ModalScript script;
        script.then<TF_Confirm>(confirm);
        list.deleteUser();
    }
    // A key of 0 means that no user has that name.
    EXPECT_EQ(userKey(*data, "EXAMINER"), 0);
    EXPECT_NE(userKey(*data, "OWNER"), 0);
}

// Runs each TEST_P above on both engines.
INSTANTIATE_ON_BOTH_BACKENDS(UsersTest);

} // namespace
