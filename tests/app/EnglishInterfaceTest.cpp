// The program in English, walked window by window as a practitioner would meet them: no French
// caption is left, neither a catalogue text the window forgot to translate nor a text the
// catalogue does not hold.

#include "app/exchange/ExportWizard.h"
#include "app/exchange/ImportWizard.h"
#include "app/shell/analysis/GraphPage.h"
#include "app/shell/analysis/IsoDialog.h"
#include "app/shell/analysis/MosaicWindow.h"
#include "app/shell/analysis/View3D.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/lists/BilanEditor.h"
#include "app/shell/lists/ChangeReference.h"
#include "app/shell/lists/ListEditor.h"
#include "app/shell/lists/NormEditor.h"
#include "app/shell/lists/PracticeIdentity.h"
#include "app/shell/lists/ProtocolEditor.h"
#include "app/shell/main/MeasureType.h"
#include "app/shell/print/MeasureReports.h"
#include "app/shell/print/PreviewWindow.h"
#include "app/shell/print/RealSizeDialog.h"
#include "app/shell/search/Load.h"
#include "app/shell/search/Notes.h"
#include "app/shell/settings/OptionsDialog.h"
#include "app/shell/users/LoginDialogs.h"
#include "app/stats/StatWindows.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"
#include "tests/app/PdfText.h"
#include "tests/support/TestHome.h"
#include "engine/include/karvel.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>

namespace {

// The whole program runs in English: the catalogue is in place before any window shows.
class English : public ::testing::Environment
{
public:
    // Googletest runs this before the first fixture is set up. The same language number, 9, goes
    // to the fixture's static member and to the catalogue, so the main windows the fixture builds
    // and the dialogs built by hand below speak one language. The static member is not put back
    // afterwards.
    void SetUp() override
    {
        MainWindowTest::s_language = 9;
        m_language = std::make_unique<shell::InterfaceLanguage>(9);
    }
    // The catalogue is released once the last test has ended. Left to the environment's own
    // destructor, it would go only when googletest takes down its singleton at program exit.
    void TearDown() override { m_language.reset(); }

private:
    std::unique_ptr<shell::InterfaceLanguage> m_language;
};
// The initializer registers the environment before main runs, which is early enough for SetUp to
// come ahead of the first test. Googletest takes ownership of the object, so it must not be
// deleted here. A global environment holds for the whole test binary, hence for any other test
// linked into it.
const auto *const english = ::testing::AddGlobalTestEnvironment(new English);

// A text still in French: one the catalogue translates but the window did not, or one with
// French letters or words the catalogue does not hold.
bool looksFrench(const QString &text)
{
    // Surrounding blanks are cut before the lookup, so a padded caption is compared with the
    // catalogue as the bare text, and a caption of blanks alone counts as empty.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // The catalogue hands back a text it does not know unchanged. A different answer therefore
    // means that the caption on screen is still the French key, whatever letters it is made of.
    if (shell::InterfaceLanguage::text(t) != t)
        return true;
    // Both patterns are static, so they are compiled at the first call and reused for the many
    // captions that follow.
    static const QRegularExpression accents(QStringLiteral("[éèêëàâçùûôîïœÉÈÊÀÇÔ]"));
    // The word boundaries keep short French words from matching inside English ones: "Nom du
    // patient" is caught by "du", while "surface" is not caught by "sur" nor "description" by
    // "des". A word that is also good English must stay out of this list, or correct captions
    // would be reported.
    static const QRegularExpression words(
        QStringLiteral("\\b(de|du|des|le|la|les|et|une|pour|avec|sur|par|aux|est|pas|ne|dans|à|nb|image globale)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return t.contains(accents) || t.contains(words);
}

// Every caption a user can read in a window: titles, labels, buttons, groups, tabs, actions and
// their hints, fixed choices and column headers.
QStringList frenchTexts(QWidget *root, const QString &where)
{
    QStringList found;
    // Each finding carries the place, the class and the object name of its owner beside the text,
    // so a failure can be traced to one widget. An action is passed as its own owner, which is why
    // the parameter is a QObject and not a QWidget.
    const auto check = [&](const QString &text, const QObject *owner) {
        if (looksFrench(text))
            found << where + QStringLiteral(" / ") + owner->metaObject()->className() + QLatin1Char(' ') + owner->objectName()
                         + QStringLiteral(": \"") + text + QLatin1Char('"');
    };
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    // findChildren leaves out the object it is called on. Without this line the window's own
    // title, hint and actions would go unread.
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        check(w->windowTitle(), w);
        check(w->toolTip(), w);
        // The four classes of this chain exclude one another, so one branch at most applies. Tab
        // widgets, combo boxes and tables are tested apart below because they hold several texts
        // each.
        if (auto *label = qobject_cast<QLabel *>(w))
            check(label->text(), w);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            check(button->text(), w);
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            check(group->title(), w);
        else if (auto *menu = qobject_cast<QMenu *>(w))
            check(menu->title(), w);
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < tabs->count(); ++i) {
                check(tabs->tabText(i), w);
                check(tabs->tabToolTip(i), w);
            }
        // An editable combo is passed over, since its entries are not fixed choices of the
        // program.
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && !combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                check(combo->itemText(i), w);
        // A table can exist before it is given a model, hence the null test. Just the horizontal
        // headers are read: cells hold data, which may rightly be French, such as the examination
        // title "Bilan" in the wizard test below.
        if (auto *table = qobject_cast<QTableView *>(w); table && table->model())
            for (int i = 0; i < table->model()->columnCount(); ++i)
                check(table->model()->headerData(i, Qt::Horizontal).toString(), w);
        // QAction falls back on its text when no hint was set, so one French action can be listed
        // twice. An action attached to several widgets is also reported once for each of them.
        for (QAction *a : w->actions()) {
            check(a->text(), a);
            check(a->toolTip(), a);
        }
    }
    return found;
}

using EnglishInterfaceTest = MainWindowTest;

// Findings from all windows gather in one list that is judged at the end, so a single run names
// every French text met. The order matters: the record and the dynamic measure come first because
// the pages, the mosaic, the 3D view and the printout read them.
TEST_F(EnglishInterfaceTest, EveryWindowSpeaksEnglish)
{
    QStringList found;
    const auto walk = [&](QWidget *window, const QString &where) { found += frenchTexts(window, where); };
    // A shown window is translated as it shows, as the program's are.
    const auto shown = [&](QWidget *window, const QString &where) {
        // The events posted by showing the window are delivered before its texts are read. Reading
        // straight after construction would report captions that are translated only as the window
        // appears.
        window->show();
        QCoreApplication::processEvents();
        walk(window, where);
        window->hide();
    };

    // A patient with an examination and a dynamic measure, recorded through the engine's dialogs.
    w().showPage(shell::TfmKarvelMain::PatientTab);
    w().runCommand(shell::RecordPage::New);
    typePatient(QStringLiteral("MARTIN"), QStringLiteral("02/03/1971"), QStringLiteral("39"), QStringLiteral("60"));
    w().runCommand(shell::RecordPage::Validate);
    ASSERT_EQ(w().currentIndex(), shell::TfmKarvelMain::ExaminationTab);
    {
        // The answers are queued before the command is run, because a modal dialog holds
        // runCommand until it is closed. Each step names the type of dialog it waits for, reads
        // it, then closes it so that the next one can come.
        ModalScript script;
        script.then<shell::TfmType>([&](shell::TfmType *t) {
            walk(t, QStringLiteral("measure type"));
            // This button picks the dynamic measure, which leads to the acquisition parameters and
            // then to one waiting message for each foot, the three steps queued next.
            t->btDynamique->click();
        });
        script.then<QDialog>([&](QDialog *d) {
            walk(d, QStringLiteral("acquisition parameters"));
            d->accept();
        });
        for (int foot = 1; foot <= 2; ++foot)
            script.then<QMessageBox>([&](QMessageBox *box) {
                walk(box, QStringLiteral("waiting for a foot"));
                box->button(QMessageBox::Ok)->click();
            });
        w().runCommand(shell::RecordPage::Validate);
    }
    // A stop here is clearer than a string of later failures: the synthesis and the two-feet
    // printout below need a dynamic measure as the current one.
    ASSERT_EQ(w().display().current().type, QStringLiteral("D"));

    // Pages that are not available in the present state are skipped. The main window is read again
    // for each page shown, so a text outside the pages can be listed several times, each time
    // under another page's caption.
    for (int page = 0; page < w().pageCount(); ++page) {
        if (!w().page(page)->available())
            continue;
        w().showPage(page);
        QCoreApplication::processEvents();
        walk(&w(), QStringLiteral("page ") + w().page(page)->caption());
    }
    for (QMenu *menu : w().findChildren<QMenu *>())
        walk(menu, QStringLiteral("menu"));

    {
        ModalScript script;
        script.then<shell::TfmLoad>([&](shell::TfmLoad *load) {
            walk(load, QStringLiteral("search"));
            // The window is read a second time after a search text meant to match no patient,
            // since the empty result may bring captions that the first reading did not meet.
            // Rejecting leaves the current record in place for the rest of the test.
            load->edSearchPat->setText(QStringLiteral("zz"));
            walk(load, QStringLiteral("search, nothing found"));
            load->reject();
        });
        w().runCommand(shell::RecordPage::Search);
    }
    shell::TfmOptions options(data(), false, &w());
    for (QTabWidget *tabs : options.findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i) {
            // The window is shown anew with each tab in front, so the texts of a tab are read in
            // the state in which a user sees it.
            tabs->setCurrentIndex(i);
            shown(&options, QStringLiteral("settings"));
        }
    shell::TfmUser users(data(), false, &w());
    shown(&users, QStringLiteral("users"));
    for (const shell::ReferenceList &list : {shell::ReferenceList::pres(), shell::ReferenceList::path(), shell::ReferenceList::prof(),
                                             shell::ReferenceList::condAcq()}) {
        shell::TfmListEditor editor(data(), list, &w());
        shown(&editor, list.title);
    }
    shell::TfmDefNormes norms(data(), shell::Units::forSystem(0), &w());
    shown(&norms, QStringLiteral("norms"));
    shell::TfmGestionTypes protocols(data(), &w());
    shown(&protocols, QStringLiteral("protocols"));
    shell::TfmCab practice(data(), &w());
    shown(&practice, QStringLiteral("practice"));
    for (const auto mode : {shell::Reassignment::Pathology, shell::Reassignment::Correspondent, shell::Reassignment::Profession,
                            shell::Reassignment::Norm}) {
        shell::TfmChangeRef wizard(data(), mode, 0, QStringLiteral("X"), &w());
        for (QRadioButton *choice : {wizard.rbAssociate, wizard.rbDelete})
            shown(choice->window(), QStringLiteral("reassignment"));
        wizard.btNext->click();
        shown(&wizard, QStringLiteral("reassignment summary"));
    }
    shell::TfmBilan bilan(data(), &w());
    shown(&bilan, QStringLiteral("clinical lists"));
    shell::TfmNotes notes(data(), &w());
    shown(&notes, QStringLiteral("previous examinations"));
    // The statistics, the patient lists and the mailing, as a practitioner opens them.
    const auto pictured = [&](QDialog *window, const QString &where, const char *picture) {
        window->show();
        QCoreApplication::processEvents();
        walk(window, where);
        snapshot(picture);
        window->hide();
    };
    // The statistics windows receive their printing as a function. This empty one satisfies the
    // constructor and would send nothing to a printer.
    const stats::PrintFlow noPrint = [](const reports::Report &, QWidget *) {};
    stats::TfmStat statistics(data(), stats::Subject::ShoeSizes, noPrint, &w());
    pictured(&statistics, QStringLiteral("statistics"), "en-statistics-chart");
    // Switching to the list changes what the same window displays, so it is read and pictured a
    // second time.
    statistics.rbList->setChecked(true);
    pictured(&statistics, QStringLiteral("statistics list"), "en-statistics-list");
    stats::TfmList patients(data(), stats::Grouping::Correspondent, noPrint, &w());
    pictured(&patients, QStringLiteral("patients by correspondent"), "en-list-by-correspondent");
    stats::TfmPubli mailing(data(), &w());
    mailing.rbPathology->setChecked(true);
    pictured(&mailing, QStringLiteral("mailing"), "en-mailing");
    shell::TF_Confirm quit(&w());
    // The question is handed over in French on purpose, as a caller would do. The check passes
    // only if the dialog itself translates the whole text, line breaks included.
    quit.setMessage(QStringLiteral("Voulez-vous quitter ?\n\nNous vous rappelons qu'il faut sauvegarder "
                                   "régulièrement votre fichier patient sur un support externe"));
    shown(&quit, QStringLiteral("quit question"));
    shell::TfmMosaiq mosaic(w().display().mesures(), QStringLiteral("Mosaic"), &w(), &data());
    shown(&mosaic, QStringLiteral("mosaic"));
    shell::Tfm3D surface(w().display().mesures(), QStringLiteral("3D"), 48, 20, &w());
    shown(&surface, QStringLiteral("3D"));
    // The windows the pages open: both feet's synthesis, the real-time thrust.
    {
        w().showPage(w().indexOf<shell::GraphPage>());
        ModalScript script;
        script.then<QDialog>([&](QDialog *d) {
            walk(d, QStringLiteral("synthesis"));
            d->accept();
        });
        w().findChild<QPushButton *>(QStringLiteral("B_GraphDynLR"))->click();
        // Without this check a button that opened nothing would go unnoticed: the step would not
        // run, no text would be read and the test would still pass.
        EXPECT_TRUE(script.finished());
    }
    {
        w().showPage(shell::TfmKarvelMain::AcquisitionTab);
        ModalScript script;
        script.then<QDialog>([&](QDialog *d) {
            walk(d, QStringLiteral("thrust"));
            d->reject();
        });
        find<QAction>("B_BarGraph")->trigger();
        EXPECT_TRUE(script.finished());
    }
    // The iso-pressure dialog is read while display mode 2 is on, then the mode goes back to 1 so
    // that the windows after it find the usual display.
    detail().setDisplayMode(2);
    walk(detail().isoDialog(), QStringLiteral("iso-pressures"));
    detail().setDisplayMode(1);
    shell::TfmLogin login(data(), 0, false, &w());
    shown(&login, QStringLiteral("login"));
    shell::TfmInputBox input(&w());
    // The title is French and set after construction, so it must be translated as the box shows.
    input.setWindowTitle(QStringLiteral("Ajout du correspondant"));
    shown(&input, QStringLiteral("input box"));
    // The printout of the pair, its preview and the true-scale framing.
    shell::ShownSlot twoFeet;
    twoFeet.twoFeet = true;
    const auto report = shell::MeasureReports(data(), w().display().mesures(), w().display().painter(), shell::Units::ofEngine()).current(twoFeet);
    // The report is dereferenced on the next line, so an absent one has to end the test here.
    ASSERT_TRUE(report);
    shell::TfmPreview preview(*report, QStringLiteral("x.pdf"), &w());
    shown(&preview, QStringLiteral("print preview"));
    shell::TfmRealSize framing(w().display().current(), QSizeF(408, 408), twoFeet, w().display().painter(), &w());
    shown(&framing, QStringLiteral("true-scale framing"));
    const QString pdf = TestHome::instance().file(QStringLiteral("english.pdf"));
    ASSERT_TRUE(preview.saveAsPdf(pdf));
    const QString printed = pdfText(pdf);
    // The report is drawn, not built of widgets, so the caption walk cannot see it. It is saved as
    // a PDF and its text read back, and these English captions must appear in this order.
    EXPECT_TRUE(inOrder(printed, {QStringLiteral("Dynamic - Both feet analysis"), QStringLiteral("Name:"), QStringLiteral("Left foot"),
                                  QStringLiteral("Area (cm²)")}))
        << qPrintable(printed);
    // These are plain substrings, matched with their case anywhere in the printout. A new English
    // caption holding "ans", such as "means", would fail here although it is correct.
    for (const char *french : {"Pied", "Poids", "Nom :", "ans", "Document établi"})
        EXPECT_FALSE(printed.contains(QString::fromUtf8(french))) << french;

    // The engine's measuring tool, on a footprint of the pair.
    find<QAction>("B_LeftFoot")->trigger();
    find<QAction>("sbtMesure")->trigger();
    // The measuring tool is looked for among the top-level windows by class name, as it belongs to
    // the engine and is not reached from the main window's children.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("karvel::TfmToolMes") && top->isVisible())
            walk(top, QStringLiteral("measuring tool"));
    KVMesureHide();

    EXPECT_TRUE(found.isEmpty()) << found.size() << " French texts:\n" << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

TEST_F(EnglishInterfaceTest, ExchangeWizardsSpeakEnglish)
{
    // The rows go straight into the tables, and the patient is then made current so that the
    // export wizard has a patient and one examination to offer.
    const int patient = data().table(QStringLiteral("patient")).insert({{QStringLiteral("NOM"), QStringLiteral("DUPONT")},
                                                                       {QStringLiteral("PRENOM"), QStringLiteral("Marc")}});
    data().table(QStringLiteral("examen")).insert({{QStringLiteral("FK_Pat"), patient}, {QStringLiteral("Intitule"), QStringLiteral("Bilan")},
                                                   {QStringLiteral("DATE_EXA"), QDate(2024, 4, 5)}});
    data().current().setPatient(patient);
    QStringList found;
    {
        ModalScript script;
        script.then<exchange::TfmExport>([&](exchange::TfmExport *wizard) {
            EXPECT_EQ(wizard->windowTitle(), "Export wizard");
            const char *names[] = {"export-1-patient-en", "export-2-examen-en", "export-3-destination-en"};
            // One name for each of the three pages. Next is pressed on the first two turns and not
            // on the third, so the loop ends on the destination page, which the check after it
            // confirms. Rejecting there leaves no export behind.
            for (const char *name : names) {
                found += frenchTexts(wizard, QLatin1String(name));
                grabWindow(wizard, QLatin1String(name));
                if (wizard->page() != exchange::TfmExport::DestinationPage)
                    wizard->B_Next->click();
            }
            EXPECT_EQ(wizard->page(), exchange::TfmExport::DestinationPage);
            wizard->reject();
        });
        menuAction("Exportation examens")->trigger();
        EXPECT_TRUE(script.finished());
    }
    {
        ModalScript script;
        script.then<exchange::TfmImport>([&](exchange::TfmImport *wizard) {
            EXPECT_EQ(wizard->windowTitle(), "Import wizard");
            found += frenchTexts(wizard, QStringLiteral("import"));
            grabWindow(wizard, QStringLiteral("import-1-source-en"));
            wizard->SrceFile->setText(TestHome::instance().file(QStringLiteral("broken.KVI")));
            // The file has to exist when the import starts, so that the refusal concerns its
            // content and not a missing file.
            TestHome::instance().write(QStringLiteral("broken.KVI"), "not an archive");
            wizard->B_Import->click();
        });
        // The refusal opens while the wizard's own step is still inside the click, so this second
        // step must already be queued. The whole message is compared: title, reason, and the
        // statement that nothing was imported.
        script.then<QMessageBox>([&](QMessageBox *box) {
            grabWindow(box, QStringLiteral("import-2-refused-en"));
            EXPECT_EQ(box->text(), "Import failed!\n\nThe archive cannot be read or is cut short.\nNothing was imported.");
            box->accept();
        });
        menuAction("Importation examens")->trigger();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
}

} // namespace
