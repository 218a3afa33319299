/*
 * Drives the options dialog through its own widgets, then checks the settings file, the engine's
 * colours and the database it leaves behind. The fixture writes a small INI file into the test
 * home before each test; a test that needs other contents replaces or removes that file before it
 * builds a dialog. Results are read through a freshly opened INI reader or as raw bytes, so they
 * show what reached the disk while the dialog may still be open. Questions and messages are
 * answered by a script that has to be in place before the action that raises them.
 */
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
        // Preview starts at 1, so a single click has to turn it off. The language key and the
        // remark belong to no option changed here; the remark is looked for again later, to show
        // that saving edits the file instead of rebuilding it.
        TestHome::instance().write("Soleva.INI", "[Main]\nLanguage=12\n; kept as written\n[Options]\nPreview=1\n");
    }
    QByteArray settings() const { return TestHome::instance().read("Soleva.INI"); }
};

TEST_P(OptionsTest, OpeningAndClosingWritesNothingAndEachChangeIsWrittenAtOnce)
{
    // Raw bytes are compared, so even a reordered key or a changed line ending would count as a
    // write.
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
    // Clearing first makes the typed 0 the whole entry. The field turns it into 1 while typing,
    // and that corrected value is what the file must hold.
    QLineEdit *lock = options.lineEdit("Verrou");
    lock->clear();
    QTest::keyClicks(lock, "0");
    EXPECT_EQ(lock->text(), "1");
    // Opened only now, with the dialog still showing, so the values must already be on disk. Each
    // boolean is read with the opposite of the expected value as its default, so a missing key
    // fails too.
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
    // Without the file, the same click that wrote Preview in the test above must not create one.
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
        // The refusal is modal, so the script must be waiting before done() is called; otherwise
        // the call would not return.
        ModalScript script;
        script.message(&refused);
        options.done(QDialog::Accepted);
    }
    EXPECT_EQ(refused, "Mode édition activé ... Vous devez valider ou annuler !");
    EXPECT_TRUE(options.isVisible());
    QLineEdit *first = options.tabs->widget(5)->findChildren<QLineEdit *>().front();
    first->setText("Plateforme mousse");
    button("Valider")->click();
    // Validating an edited name inserts a row: the existing Mousse stays first and the new text
    // follows it.
    const QList<Row> rows = table("stimulation").select();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["Nom1"].toString(), "Mousse");
    EXPECT_EQ(rows[1]["Nom1"].toString(), "Plateforme mousse");
    options.done(QDialog::Accepted);
    EXPECT_FALSE(options.isVisible());
}

TEST_P(OptionsTest, GaitPhasesLeavingNoRoomForTheThirdAreRefused)
{
    TfmOptions options(*data, false);
    options.show();
    auto *first = options.findChild<QLineEdit *>(QStringLiteral("Phase1"));
    auto *second = options.findChild<QLineEdit *>(QStringLiteral("Phase2"));
    auto *third = options.findChild<QLineEdit *>(QStringLiteral("Phase3"));
    // The digit lands after the 20 already shown, giving 205. Typing alone raises no check; that
    // comes with editingFinished, emitted by hand below.
    QTest::keyClicks(first, QStringLiteral("5"));
    EXPECT_EQ(first->text(), QStringLiteral("205"));
    QString text;
    {
        ModalScript script;
        script.message(&text);
        emit first->editingFinished();
    }
    EXPECT_EQ(text, QStringLiteral("La somme des phases de la marche doit rester inférieure à 100 %."));
    EXPECT_EQ((QStringList{first->text(), second->text(), third->text()}), (QStringList{"20", "60", "20"}))
        << "the phases go back to what the settings hold";
    EXPECT_FALSE(settings().contains("Phase1")) << "nothing written";

    // The third phase is what the other two leave: 100 - 30 - 50 = 20. All three are written,
    // though only the second field reports the end of its editing.
    first->setText(QStringLiteral("30"));
    second->setText(QStringLiteral("50"));
    emit second->editingFinished();
    EXPECT_EQ(third->text(), QStringLiteral("20"));
    const platform::IniFile ini(TestHome::instance().file("Soleva.INI"));
    EXPECT_EQ((std::array{ini.readInt("Options", "Phase1", 0), ini.readInt("Options", "Phase2", 0), ini.readInt("Options", "Phase3", 0)}),
              (std::array{30, 50, 20}));
    options.done(QDialog::Accepted);
}

TEST_P(OptionsTest, ScreenColoursReachTheEngineAndResetReadsTheDefaultsBack)
{
    TestHome::instance().write("Soleva.INI", "[Couleurs]\nShape5=255\nsi0=16777215\n");
    TfmOptions::sendColoursToEngine();
    // Colours are whole numbers with red in the lowest byte: 255 is pure red, and 0xAAC555 is red
    // 0x55, green 0xC5, blue 0xAA, as the swatches below confirm.
    EXPECT_EQ(KVGetColor(5), 255u);
    EXPECT_EQ(KVGetColor(6), 0xAAC555u) << "a colour the settings do not hold keeps its default";

    TfmOptions options(*data, false);
    options.show();
    // Colours the settings do not hold show what they stand for, never black swatches.
    const auto swatch = [&options](const char *key) {
        return options.findChild<QPushButton *>(QLatin1String(key))->palette().color(QPalette::Button);
    };
    EXPECT_EQ(swatch("Shape6"), QColor(0x55, 0xC5, 0xAA)) << "the engine's level 6";
    EXPECT_EQ(swatch("Shape5"), QColor(255, 0, 0)) << "the settings' own";
    // A set drops duplicates, so six entries for six keys prove that the colours differ.
    QSet<QRgb> series;
    for (const char *key : {"shLigne1", "shLigne2", "shLigne3", "shLigne4", "Zone1", "Zone7"})
        series.insert(swatch(key).rgb());
    EXPECT_EQ(series.size(), 6) << "series and zones are told apart";
    EXPECT_FALSE(series.contains(qRgb(0, 0, 0)));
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
    // The file held white, 16777215, for this key. Reading with -1 as default tells a written 0
    // from a missing key.
    EXPECT_EQ(ini.readInt("Couleurs", "si0", -1), 0) << "the print background too";
    options.done(QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(SQLite, OptionsTest, ::testing::Values(Backend::SQLite),
                         [](const auto &info) { return std::string(backendName(info.param)); });

} // namespace
