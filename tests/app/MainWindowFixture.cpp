/*
 * Starts the application's main window once on a test database and drives it for the tests as a
 * user would. The window and its data are static and outlive a test suite, so tests share
 * patients, measures and the page on show. Modal windows are answered by a script set up before
 * the command that opens them, since that command returns only when they close. Acquisitions run
 * on the simulated plate, except for the coupled measure, which is written straight into the
 * database. The window is closed by a global test environment, while the application still exists.
 */
#include "tests/app/MainWindowFixture.h"

#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/print/PreviewWindow.h"
#include "engine/include/karvel.h"
#include "platform/AliasRegistry.h"
#include "tests/app/ModalScript.h"
#include "tests/support/TestHome.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTime>
#include <QtEndian>

#include <cmath>
#include <numbers>

// Does nothing unless the environment names a folder. The events are run for a few rounds first so
// that pending paints reach the screen, then `import` captures the whole X11 root window, modal
// windows included.
void snapshot(const char *name)
{
    const QString folder = qEnvironmentVariable("SOLEVA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")});
}

// Draws the widget itself into the image, so neither other windows nor the screen take part.
void grabWindow(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("SOLEVA_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Runs the event loop while it waits, so timers and paints go on. The condition is tested at least
// once, even with `ms` at 0, and once more at the end, so it must bear being called repeatedly.
bool waitFor(const std::function<bool()> &until, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!until() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return until();
}

namespace {

// Closes the shared window while the application still runs.
class MainWindowEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { MainWindowTest::closeWindow(); }
};

} // namespace

// The window goes first because it was built on a reference to the data. The null pointers make a
// second call harmless and let the next suite open a new window.
void MainWindowTest::closeWindow()
{
    delete s_window;
    delete s_data;
    s_window = nullptr;
    s_data = nullptr;
}

void MainWindowTest::SetUpTestSuite()
{
    // A later suite reuses the window that is already open, along with its settings and language.
    if (s_window)
        return;
    // The static initialiser runs once in the process, so the environment is registered once even
    // if the window is closed and opened again. GoogleTest takes ownership of it.
    static const bool registered = [] {
        ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment);
        return true;
    }();
    Q_UNUSED(registered);
    const TestHome &home = TestHome::instance();
    // Both settings files must be in place before the first engine call below. They fix short
    // acquisitions, 1 s at 60 images/s for the dynamic one.
    home.write(QStringLiteral("KARVEL.INI"), s_plate
                                                 + "[DYNAMIC]\nDuration=1\nFreq=60\n[POSTURO]\nDuration=2\nFreq=100\nScanFact=10\n"
                                                 + s_karvelExtra);
    home.write(QStringLiteral("Soleva.INI"), "[Main]\nCreateAlias=1\nAgeAdulte=14\n[Options]\nSaveActive=0\n");
    ASSERT_GE(KVCheckDBVersion("KVBASE", true, 26), 0);
    // The alias gives the place of the database that the data module then opens, so it is looked
    // up only after the engine's version check has passed.
    const auto location = platform::AliasRegistry::find(QStringLiteral("KVBASE"));
    ASSERT_TRUE(location);
    s_data = new shell::TF_Data;
    QString error;
    shell::StartupSettings settings;
    settings.language = s_language;
    settings.ageAdulte = 14;
    settings.saveActive = false;
    ASSERT_TRUE(s_data->open(*location, settings, &error)) << qPrintable(error);
    // The first user in the table becomes the current one before the window is built.
    s_data->current().setUser(s_data->table(QStringLiteral("users")).select().front().value(QStringLiteral("PK_USE")).toInt());
    s_window = new shell::TfmKarvelMain(*s_data, settings, s_stationMode);
    ASSERT_TRUE(s_window->startEngine());
    s_window->move(0, 0);
    s_window->resize(1280, 860);
    s_window->show();
}

// The French text is put through the catalogue before the comparison, so the same call works in a
// suite that runs in another language. When nothing matches, the test is marked as failed and null
// is returned.
QAction *MainWindowTest::menuAction(const char *french)
{
    const QString text = shell::InterfaceLanguage::text(QString::fromUtf8(french));
    for (QAction *a : w().findChildren<QAction *>())
        if (a->text() == text)
            return a;
    ADD_FAILURE() << french;
    return nullptr;
}

// Only fills the fields; the first name and the height are the same for every patient, and nothing
// is stored until the caller validates.
void MainWindowTest::typePatient(const QString &name, const QString &birth, const QString &shoe, const QString &weight)
{
    find<QLineEdit>("T_Nom")->setText(name);
    find<QLineEdit>("T_Prenom")->setText(QStringLiteral("Anne"));
    find<QLineEdit>("T_BirthDT")->setText(birth);
    find<QLineEdit>("T_Pointure")->setText(shoe);
    find<QLineEdit>("T_Taille")->setText(QStringLiteral("165"));
    find<QLineEdit>("T_Poids")->setText(weight);
}

// The first validation leads from the patient to the examination page. The second opens the choice
// of measure type, which the script refuses, so the examination is left without a measure.
void MainWindowTest::newExamination(const QString &name, const QString &birth, const QString &shoe,
                                    const QString &weight)
{
    w().showPage(shell::TfmKarvelMain::PatientTab);
    w().runCommand(shell::RecordPage::New);
    typePatient(name, birth, shoe, weight);
    w().runCommand(shell::RecordPage::Validate);
    ASSERT_EQ(w().currentIndex(), shell::TfmKarvelMain::ExaminationTab);
    ModalScript script;
    script.then<shell::TfmType>([](shell::TfmType *t) { t->reject(); });
    w().runCommand(shell::RecordPage::Validate);
}

// For entries that the page answers with a message: the script closes the box and its text is
// returned.
QString MainWindowTest::validatePatient()
{
    QString text;
    ModalScript script;
    script.message(&text);
    w().runCommand(shell::RecordPage::Validate);
    return text;
}

// The caller must keep the returned timer until the acquisition is over, as destroying it ends the
// polling. It fires inside the event loop that runs during the acquisition, where the test's own
// code is not in control.
std::unique_ptr<QTimer> MainWindowTest::pressAcquisitionWhenLive()
{
    auto live = std::make_unique<QTimer>();
    live->setInterval(300);
    QTimer *t = live.get();
    QObject::connect(t, &QTimer::timeout, [this, t] {
        // The button is pressed only when it is enabled and no modal window is in front of it.
        if (find<QPushButton>("B_Mes_Ok")->isEnabled() && !QApplication::activeModalWidget()) {
            // Stopped before the click, so that events handled during the click cannot press the
            // button a second time.
            t->stop();
            find<QPushButton>("B_Mes_Ok")->click();
        }
    });
    t->start();
    return live;
}

void MainWindowTest::acquireStatic(const QString &patient)
{
    w().showPage(shell::TfmKarvelMain::PatientTab);
    w().runCommand(shell::RecordPage::New);
    typePatient(patient, QStringLiteral("04/05/1970"), QStringLiteral("40"), QStringLiteral("80"));
    w().runCommand(shell::RecordPage::Validate);
    ASSERT_EQ(w().currentIndex(), shell::TfmKarvelMain::ExaminationTab);
    ModalScript script;
    script.then<shell::TfmType>([](shell::TfmType *t) { t->btStatique->click(); });
    // Started before the validation below, which opens the type choice and leads to the
    // acquisition; the named variable keeps the timer alive until the function returns.
    const auto live = pressAcquisitionWhenLive();
    w().runCommand(shell::RecordPage::Validate);
}

// Needs a current measure with its acquisition. Three rows are written in order, because each one
// needs the key of the one before: the posturo signal, the image data that refers to it, and the
// measure that refers to the image data.
int MainWindowTest::storeCoupledMeasure(int norm)
{
    constexpr int samplesCount = kCoupledRate * kCoupledSeconds;
    // Eight 4-byte floats per sample, one sample after the other.
    QByteArray samples(samplesCount * 8 * 4, '\0');
    for (int k = 0; k < samplesCount; ++k) {
        const double t = double(k) / kCoupledRate;
        // Six constant values, then two sines: one of 8 at 0.2 Hz around 0 and one of 4 at 1 Hz
        // around 10. At t = 1.25 s both are at their top, giving 8 and 14.
        const float values[8] = {24, 30, 14, 31, 34, 29, float(8 * std::sin(2 * std::numbers::pi * 0.2 * t)),
                                 float(10 + 4 * std::sin(2 * std::numbers::pi * 1.0 * t))};
        // Written little-endian whatever the machine; value 2 of sample 1 starts at byte (1 * 8 +
        // 2) * 4 = 40.
        for (int v = 0; v < 8; ++v)
            qToLittleEndian(values[v], samples.data() + (k * 8 + v) * 4);
    }
    QSqlQuery q(data().db());
    q.prepare(QStringLiteral("INSERT INTO posturo (TypeAcq, ID_Pla, CodeType, Duree, Frequence, TypePatient, Situation, Data, "
                             "Pointure, Taille, FK_Norm) VALUES (?, 0, 'GRAPH', ?, ?, 1, '0000000', ?, '40', '170', ?) RETURNING ID_Acq"));
    // The values are bound by position, so this list must follow the order of the question marks.
    // The duration is stored in milliseconds.
    for (const QVariant &v : QVariantList{KV_KIND_COUPLED, kCoupledSeconds * 1000, kCoupledRate, samples, norm})
        q.addBindValue(v);
    EXPECT_TRUE(q.exec() && q.next());
    const int post = q.value(0).toInt();
    const auto footprint = data().table(QStringLiteral("mesure")).find(data().current().measure());
    q.prepare(QStringLiteral("SELECT DimImage FROM data WHERE ID_Acq = ?"));
    q.addBindValue(footprint->value(QStringLiteral("FK_Dat")));
    EXPECT_TRUE(q.exec() && q.next());
    // One all-zero image per sample, of the same size as those of the current measure.
    const QByteArray images(samplesCount * q.value(0).toInt(), '\0');
    // Image size, plate and weight are copied from the current measure's acquisition, whose key is
    // the last value bound; if that row is absent nothing is inserted and next() fails.
    q.prepare(QStringLiteral("INSERT INTO data (TypeAcq, NbImages, Frequence, DimImage, ID_Pla, Poids, Data, VP, Zipped) "
                             "SELECT ?, ?, ?, DimImage, ID_Pla, Poids, ?, ?, 0 FROM data WHERE ID_Acq = ? RETURNING ID_Acq"));
    for (const QVariant &v : QVariantList{KV_KIND_COUPLED, samplesCount, kCoupledRate, images, post, footprint->value(QStringLiteral("FK_Dat"))})
        q.addBindValue(v);
    EXPECT_TRUE(q.exec() && q.next());
    const int acquisition = q.value(0).toInt();
    // The new measure joins the same examination as the footprint it was modelled on.
    return data().table(QStringLiteral("mesure")).insert({{QStringLiteral("FK_Exa"), footprint->value(QStringLiteral("FK_Exa"))},
                                                           {QStringLiteral("FK_Dat"), acquisition},
                                                           {QStringLiteral("Type"), QStringLiteral("C")},
                                                           {QStringLiteral("Heure"), QTime(10, 30)}});
}

// The answers are given in the order the windows appear: the measure type, the parameters, then
// one message per foot. The caller must have brought up a page where the New command starts a
// measure.
void MainWindowTest::acquireDynamic()
{
    // The engine's own dialogs ask the dynamic parameters, kept as they are, then for each foot.
    ModalScript script;
    script.then<shell::TfmType>([](shell::TfmType *t) { t->btDynamique->click(); });
    script.then<QDialog>([](QDialog *d) { d->accept(); });
    for (int foot = 1; foot <= 2; ++foot)
        script.then<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    w().runCommand(shell::RecordPage::New);
}

// The count is read while the preview is open, and stays 0 if none appears.
int MainWindowTest::printThroughPreview(QAction *print, const QString &pdf)
{
    int pages = 0;
    ModalScript script;
    script.then<shell::TfmPreview>([&](shell::TfmPreview *p) {
        pages = p->pageCount();
        EXPECT_TRUE(p->saveAsPdf(pdf));
        // Closing the preview is what lets trigger() below return.
        p->reject();
    });
    print->trigger();
    EXPECT_TRUE(script.finished());
    return pages;
}

// Runs the real program as a separate process on the same home folder, so it sees the files and
// database of these tests. The exit code is read only after the wait of at most 60 s, and `error`
// must not be null.
int MainWindowTest::runProgram(const QStringList &arguments, QString *error)
{
    QProcess p;
    p.start(QStringLiteral(SOLEVA_PROGRAM), QStringList{QStringLiteral("--home"), TestHome::instance().path()} + arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    *error = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}
