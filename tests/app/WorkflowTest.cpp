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
#include "tests/app/ModalScript.h"
#include "tests/support/TestHome.h"

#include <QComboBox>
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

// With SOLEVA_SCREENSHOTS naming a folder, the screen at a step of the workflow, taken by
// ImageMagick's import (run with an argument vector) from the X display the tests run on.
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

// Runs `until` through the event loop, at most `ms` milliseconds.
bool waitFor(const std::function<bool()> &until, int ms = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!until() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return until();
}

class WorkflowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const TestHome &home = TestHome::instance();
        home.write(QStringLiteral("KARVEL.INI"), "[PLATE]\nInterface=USB\nNAME=ZGT48LXM\nDevice=simulator\n"
                                                 "[DYNAMIC]\nDuration=1\nFreq=60\n");
        home.write(QStringLiteral("Soleva.INI"), "[Main]\nCreateAlias=1\nAgeAdulte=14\n[Options]\nSaveActive=0\n");
        ASSERT_GE(KVCheckDBVersion("KVBASE", true, 26), 0);
        const auto location = platform::AliasRegistry::find(QStringLiteral("KVBASE"));
        ASSERT_TRUE(location);
        s_data = new shell::TF_Data;
        QString error;
        shell::StartupSettings settings;
        settings.ageAdulte = 14;
        settings.saveActive = false;
        ASSERT_TRUE(s_data->open(*location, settings, &error)) << qPrintable(error);
        s_data->current().setUser(s_data->table(QStringLiteral("users")).select().front().value(QStringLiteral("PK_USE")).toInt());
        s_window = new TfmKarvelMain(*s_data, settings, false);
        ASSERT_TRUE(s_window->startEngine());
        s_window->move(0, 0);
        s_window->resize(1280, 860);
        s_window->show();
    }
    static void TearDownTestSuite()
    {
        delete s_window;
        delete s_data;
    }

    TfmKarvelMain &w() { return *s_window; }
    shell::TF_Data &data() { return *s_data; }

    // Fills the patient page; `birth` as typed.
    void typePatient(const QString &name, const QString &birth, const QString &shoe, const QString &weight)
    {
        w().T_Nom->setText(name);
        w().T_Prenom->setText(QStringLiteral("Anne"));
        w().T_BirthDT->setText(birth);
        w().T_Pointure->setText(shoe);
        w().T_Taille->setText(QStringLiteral("165"));
        w().T_Poids->setText(weight);
    }

    // Validates the patient page and returns the message shown, if any.
    QString validatePatient()
    {
        QString text;
        ModalScript script;
        script.message(&text);
        w().B_ValidClick();
        return text;
    }

    // Presses "Acquisition" as soon as the live image runs.
    std::unique_ptr<QTimer> pressAcquisitionWhenLive()
    {
        auto live = std::make_unique<QTimer>();
        live->setInterval(300);
        QTimer *t = live.get();
        QObject::connect(t, &QTimer::timeout, [this, t] {
            if (w().B_Mes_Ok->isEnabled() && !QApplication::activeModalWidget()) {
                t->stop();
                w().B_Mes_Ok->click();
            }
        });
        t->start();
        return live;
    }

    static inline shell::TF_Data *s_data = nullptr;
    static inline TfmKarvelMain *s_window = nullptr;
};

TEST_F(WorkflowTest, PatientValidationMessagesAndClass)
{
    w().PC_PAGE->setCurrentIndex(TfmKarvelMain::PagePatient);
    w().B_NewClick();
    struct Case
    {
        const char *shoe, *weight, *message;
    };
    const Case refused[] = {
        {"  , ", "60", "Les champs en couleur sont obligatoires !"},
        {"38", "0", "Format incorrect pour le poids du patient ... Corrigez S.V.P. !"},
        {"0", "60", "Format incorrect pour la pointure du patient ... Corrigez S.V.P. !"},
    };
    for (const Case &c : refused) {
        typePatient(QStringLiteral("DURAND"), QStringLiteral("01/02/1980"), QLatin1String(c.shoe), QLatin1String(c.weight));
        EXPECT_EQ(validatePatient(), QString::fromUtf8(c.message)) << c.shoe << " / " << c.weight;
        EXPECT_TRUE(w().B_OK[0]->isEnabled()) << "the record stays in edit";
    }
    // F5 while editing validates; an empty weight is accepted. A new patient goes on to a new
    // examination, which is cancelled here.
    const QDate birth = QDate::currentDate().addYears(-14);
    typePatient(QStringLiteral("ENFANT"), birth.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("30"), QString());
    w().B_ValidClick();
    ASSERT_EQ(w().PC_PAGE->currentIndex(), TfmKarvelMain::PageExamen);
    w().B_CancelClick();
    const auto child = data().table(QStringLiteral("patient")).find(data().current().patient());
    ASSERT_TRUE(child);
    EXPECT_EQ(child->value(QStringLiteral("CLASSE")).toInt(), 0) << "14 years with AgeAdulte 14 is a child";
    EXPECT_EQ(child->value(QStringLiteral("FLAG")).toString(), QStringLiteral("A"));
    EXPECT_EQ(data().table(QStringLiteral("examen")).count(QStringLiteral("FK_Pat = ?"), {child->value(QStringLiteral("PK_PAT"))}), 0)
        << "a cancelled new examination is not kept";

    // A duplicate is refused with the key-violation message, and F5 on a page not in edit does nothing.
    w().PC_PAGE->setCurrentIndex(TfmKarvelMain::PagePatient);
    w().B_NewClick();
    typePatient(QStringLiteral("ENFANT"), birth.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("30"), QString());
    EXPECT_EQ(validatePatient(), QStringLiteral("Patient existant ... Annuler les modifications et rechercher le patient !"));
    w().B_CancelClick();
    const int before = data().table(QStringLiteral("patient")).count();
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&w(), &f5);
    EXPECT_EQ(data().table(QStringLiteral("patient")).count(), before);
    EXPECT_FALSE(w().B_OK[0]->isEnabled());
}

TEST_F(WorkflowTest, ExaminationOfAnotherDayRefusesNewMeasures)
{
    const int patient = data().table(QStringLiteral("patient")).insert(
        {{QStringLiteral("NOM"), QStringLiteral("HIER")}, {QStringLiteral("PRENOM"), QStringLiteral("Paul")}});
    const int exam = data().table(QStringLiteral("examen")).insert(
        {{QStringLiteral("FK_Pat"), patient}, {QStringLiteral("DATE_EXA"), QDate::currentDate().addDays(-1)}});
    data().table(QStringLiteral("mesure")).insert({{QStringLiteral("FK_Exa"), exam}, {QStringLiteral("Type"), QStringLiteral("S")}});
    data().current().setPatient(patient);
    data().current().setExamination(exam);
    w().PC_PAGE->setCurrentIndex(TfmKarvelMain::PageMesure);
    EXPECT_FALSE(w().B_New[2]->isEnabled());
    data().table(QStringLiteral("examen")).update(exam, {{QStringLiteral("DATE_EXA"), QDate::currentDate()}});
    w().UpdateMeasureButtons();
    EXPECT_TRUE(w().B_New[2]->isEnabled());

    // Editing a note locks the tabs and the window.
    w().B_ModifClick();
    QString text;
    {
        ModalScript script;
        script.message(&text);
        w().PC_PAGE->setCurrentIndex(TfmKarvelMain::PagePatient);
    }
    EXPECT_EQ(text, QStringLiteral("Mode édition activé ... Vous devez valider ou annuler !"));
    EXPECT_EQ(w().PC_PAGE->currentIndex(), TfmKarvelMain::PageMesure);
    text.clear();
    {
        ModalScript script;
        script.message(&text);
        w().close();
    }
    EXPECT_EQ(text, QStringLiteral("Mode édition activé ... Vous devez valider ou annuler !"));
    EXPECT_TRUE(w().isVisible());
    w().B_CancelClick();
}

TEST_F(WorkflowTest, PatientExaminationStaticAndDynamicMeasuresSearchAndDelete)
{
    // New patient, validated: a new examination starts; validated: a new measure starts.
    w().PC_PAGE->setCurrentIndex(TfmKarvelMain::PagePatient);
    w().B_NewClick();
    typePatient(QStringLiteral("MARTIN"), QStringLiteral("12/03/1975"), QStringLiteral("41"), QStringLiteral("72,5"));
    snapshot("1-patient");
    w().B_ValidClick();
    ASSERT_EQ(w().PC_PAGE->currentIndex(), TfmKarvelMain::PageExamen);
    w().examen()->T_Titre->setText(QStringLiteral("Bilan initial"));
    {
        ModalScript script;
        script.then<shell::TfmType>([](shell::TfmType *t) {
            snapshot("3-measure-kind");
            t->btStatique->click();
        });
        const auto live = pressAcquisitionWhenLive();
        snapshot("2-examination");
        w().B_ValidClick();
    }
    const int patient = data().current().patient();
    const int exam = data().current().examination();
    ASSERT_EQ(w().PC_PAGE->currentIndex(), TfmKarvelMain::PageMesure);
    QList<shell::Row> measures = data().table(QStringLiteral("mesure")).select(QStringLiteral("FK_Exa = ?"), {exam});
    ASSERT_EQ(measures.size(), 1);
    EXPECT_EQ(measures[0].value(QStringLiteral("Type")).toString(), QStringLiteral("S"));
    EXPECT_GT(measures[0].value(QStringLiteral("FK_Dat")).toInt(), 0);
    EXPECT_EQ(w().mesures().occupied(), 1);
    snapshot("4-static-measure");
    EXPECT_EQ(data().table(QStringLiteral("patient")).find(patient)->value(QStringLiteral("POIDS")).toString(), QStringLiteral("72,5"))
        << "the examination's measures go back to the patient";

    // A dynamic measure fills a pair of slots and animates on the analysis tab.
    {
        // The engine's own dialogs ask the dynamic parameters, kept as they are, then for each foot.
        ModalScript script;
        script.then<shell::TfmType>([](shell::TfmType *t) { t->btDynamique->click(); });
        script.then<QDialog>([](QDialog *d) { d->accept(); });
        for (int foot = 1; foot <= 2; ++foot)
            script.then<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
        w().B_NewClick();
    }
    measures = data().table(QStringLiteral("mesure")).select(QStringLiteral("FK_Exa = ?"), {exam});
    ASSERT_EQ(measures.size(), 2);
    EXPECT_EQ(measures[1].value(QStringLiteral("Type")).toString(), QStringLiteral("D"));
    EXPECT_GT(measures[1].value(QStringLiteral("NbImage")).toInt(), 1);
    EXPECT_EQ(w().mesures().occupied(), 2);
    EXPECT_EQ(w().mesures().slot(2).footRole, 2);
    w().PC_PAGE->setCurrentIndex(TfmKarvelMain::PageDetail);
    EXPECT_TRUE(w().windowTitle().startsWith(QStringLiteral("soleva - MARTIN Anne - ")));
    w().navigate(1);
    EXPECT_EQ(w().mesures().slot(1).image, 1);
    w().StopAnimation(true);
    ASSERT_TRUE(w().animationTimer()->isActive());
    EXPECT_TRUE(waitFor([this] { return w().mesures().slot(1).image > 3; }, 5000));
    snapshot("5-dynamic-animated");
    w().setDisplayMode(5);
    EXPECT_FALSE(w().animationTimer()->isActive()) << "duration x pressure stops the animation";
    w().setDisplayMode(1);

    // Found again through the search dialog: a few letters, the measure, its preview played.
    data().current().setPatient(0);
    int previewCount = 0, cached = 0;
    {
        ModalScript script;
        script.then<shell::TfmLoad>([&](shell::TfmLoad *load) {
            load->edSearchPat->setText(QStringLiteral("mar"));
            EXPECT_EQ(data().current().patient(), patient);
            load->dbgMesure->setCurrentCell(1, 0);
            load->gridClicked(2);
            previewCount = load->previewCount();
            EXPECT_EQ(load->previewImage(), previewCount) << "a dynamic preview starts on its last image";
            load->previous();
            load->play(true);
            waitFor([load] { return load->previewImage() == 3; }, 5000);
            load->play(false);
            snapshot("6-search");
            cached = load->cachedFrames();
            load->done(shell::TfmLoad::MesureChosen);
        });
        w().B_LoadClick();
    }
    EXPECT_EQ(previewCount, measures[1].value(QStringLiteral("NbImage")).toInt());
    EXPECT_GE(cached, 3);
    EXPECT_EQ(w().PC_PAGE->currentIndex(), TfmKarvelMain::PageDetail);
    EXPECT_EQ(w().mesures().currentSlot().measureKey, measures[1].value(QStringLiteral("PK_Mes")).toInt());

    // Deleting: refused while on display, then a cascade.
    w().PC_PAGE->setCurrentIndex(TfmKarvelMain::PagePatient);
    QString text;
    {
        ModalScript script;
        script.message(&text);
        w().B_DeleteClick(0);
    }
    EXPECT_EQ(text, QStringLiteral("Cette référence est en cours d'utilisation ... Suppression impossible !"));
    for (int n = 1; n <= shell::TMesures::kSlots; ++n)
        w().mesures().EmptySlot(n);
    {
        ModalScript script;
        script.then<shell::TF_Confirm>([](shell::TF_Confirm *c) { c->accept(); });
        w().B_DeleteClick(0);
    }
    EXPECT_FALSE(data().table(QStringLiteral("patient")).find(patient));
    EXPECT_EQ(data().table(QStringLiteral("examen")).count(QStringLiteral("FK_Pat = ?"), {patient}), 0);
    EXPECT_EQ(data().table(QStringLiteral("mesure")).count(QStringLiteral("FK_Exa = ?"), {exam}), 0);
}

TEST_F(WorkflowTest, LoadCellProgramGetsThePortAsItsOnlyArgument)
{
    EXPECT_TRUE(w().testPesonProgram().endsWith(QStringLiteral("/TestPeson")));
    EXPECT_EQ(w().testPesonArguments(), QStringList{QStringLiteral("0")}) << "no port configured";
    TestHome::instance().write(QStringLiteral("KARVEL.INI"), TestHome::instance().read(QStringLiteral("KARVEL.INI"))
                                                                 + "[PlatePosturo]\nPortComm=3 $(id)\n");
    EXPECT_EQ(w().testPesonArguments(), QStringList{QStringLiteral("3 $(id)")}) << "one argument, never a shell line";
}

} // namespace
