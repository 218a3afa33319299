#include "tests/app/AppDatabase.h"
#include "tests/app/ModalScript.h"

#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/settings/OptionsDialog.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"
#include "tests/support/TestHome.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QTest>

namespace {

using namespace shell;

// The dialog's behaviour does not depend on the database engine.
class OptionsTest : public AppDatabaseTest
{
protected:
    void SetUp() override
    {
        AppDatabaseTest::SetUp();
        TestHome::instance().write("Soleva.INI", "[Main]\nLanguage=12\n; kept as written\n[Options]\nPreview=1\n");
    }
    QByteArray settings() const { return TestHome::instance().read("Soleva.INI"); }
};

TEST_P(OptionsTest, OpeningAndClosingWritesNothingAndEachChangeIsWrittenAtOnce)
{
    const QByteArray before = settings();
    TfmOptions options(*data, false);
    options.show();
    options.done(QDialog::Accepted);
    EXPECT_EQ(settings(), before);

    options.show();
    options.checkBox("Preview")->click();
    options.checkBox("UserFilter")->click();
    EXPECT_TRUE(data->current().userFilter());
    options.findChild<QRadioButton *>("Dubble")->click(); // the five resolution keys together
    QLineEdit *lock = options.lineEdit("Verrou");
    lock->clear();
    QTest::keyClicks(lock, "0");
    EXPECT_EQ(lock->text(), "1");
    const platform::IniFile ini(TestHome::instance().file("Soleva.INI"));
    EXPECT_FALSE(ini.readBool("Options", "Preview", true));
    EXPECT_TRUE(ini.readBool("Options", "UserFilter", false));
    EXPECT_EQ(ini.readString("Options", "Verrou"), "1");
    EXPECT_TRUE(ini.readBool("Options", "Dubble", false));
    EXPECT_FALSE(ini.readBool("Options", "QuadSq", true));
    EXPECT_FALSE(ini.readBool("Options", "Normal", true));
    EXPECT_TRUE(settings().contains("; kept as written"));
}

TEST_P(OptionsTest, WithoutASettingsFileNothingIsWritten)
{
    TestHome::instance().remove("Soleva.INI");
    TfmOptions options(*data, false);
    options.show();
    options.checkBox("Preview")->click();
    options.done(QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(TestHome::instance().file("Soleva.INI")));
}

TEST_P(OptionsTest, StimulationNamesGetANewRowAndBlockClosingWhileEdited)
{
    TfmOptions options(*data, true);
    options.show();
    options.tabs->setCurrentIndex(5);
    auto buttons = options.tabs->widget(5)->findChildren<QPushButton *>();
    const auto button = [&](const char *text) {
        return *std::find_if(buttons.begin(), buttons.end(), [&](QPushButton *b) { return b->text() == text; });
    };
    button("Modifier")->click();
    QString refused;
    {
        ModalScript script;
        script.message(&refused);
        options.done(QDialog::Accepted);
    }
    EXPECT_EQ(refused, "Mode édition activé ... Vous devez valider ou annuler !");
    EXPECT_TRUE(options.isVisible());
    QLineEdit *first = options.tabs->widget(5)->findChildren<QLineEdit *>().front();
    first->setText("Plateforme mousse");
    button("Valider")->click();
    const QList<Row> rows = table("stimulation").select();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["Nom1"].toString(), "Mousse");
    EXPECT_EQ(rows[1]["Nom1"].toString(), "Plateforme mousse");
    options.done(QDialog::Accepted);
    EXPECT_FALSE(options.isVisible());
}

TEST_P(OptionsTest, ScreenColoursReachTheEngineAndResetReadsTheDefaultsBack)
{
    TestHome::instance().write("Soleva.INI", "[Couleurs]\nShape5=255\nsi0=16777215\n");
    TfmOptions::sendColoursToEngine();
    EXPECT_EQ(KVGetColor(5), 255u);
    EXPECT_EQ(KVGetColor(6), 0xAAC555u) << "a colour the settings do not hold keeps its default";

    TfmOptions options(*data, false);
    options.show();
    auto buttons = options.findChildren<QPushButton *>();
    QPushButton *reset = *std::find_if(buttons.begin(), buttons.end(),
                                       [](QPushButton *b) { return b->text() == "&Initialiser"; });
    {
        ModalScript script;
        script.then<TF_Confirm>([](TF_Confirm *confirm) { confirm->accept(); });
        reset->click();
    }
    EXPECT_EQ(KVGetColor(5), 0xFFAAAAu) << "the engine's default level 5";
    const platform::IniFile ini(TestHome::instance().file("Soleva.INI"));
    EXPECT_EQ(ini.readInt("Couleurs", "Shape5", 0), 0xFFAAAA);
    EXPECT_EQ(ini.readInt("Couleurs", "Shape13", 0), 0x00FFFF) << "yellow";
    EXPECT_EQ(ini.readInt("Couleurs", "si0", -1), 0) << "the print background too";
    options.done(QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(SQLite, OptionsTest, ::testing::Values(Backend::SQLite),
                         [](const auto &info) { return std::string(backendName(info.param)); });

} // namespace
