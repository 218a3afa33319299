// The statistics, patient-list and mailing windows opened from the main window's menus: what
// they show, their printouts through the preview and the mailing file they write.

#include "app/shell/print/PreviewWindow.h"
#include "app/stats/StatWindows.h"
#include "app/views/ChartPanel.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"
#include "tests/app/PdfText.h"
#include "tests/support/TestHome.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>

namespace {

// Adds three patients with one examination each to the main window's database and takes them out
// again afterwards. The tests queue their steps in a ModalScript before triggering a menu entry,
// because the trigger does not return until the modal window is closed.
class StatisticsWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        const int hallux = insert("path", {{"NOM", "HALLUX VALGUS"}}), lumbago = insert("path", {{"NOM", "LOMBALGIE"}});
        const int pres = insert("pres", {{"NOM", "BERNARD"}, {"PRENOM", "Paul"}});
        // Two patients share a pathology and the third has the other, and two of the sizes are not
        // uniform, so the charts, the filter and the rewriting all have something to tell apart.
        const std::tuple<const char *, const char *, const char *, int> people[] = {
            {"STATDUPONT", "M", "42,0", hallux}, {"STATMARTIN", "F", "38", hallux}, {"STATPETIT", "M", "7", lumbago}};
        for (const auto &[name, sex, shoe, pathology] : people) {
            const int p = insert("patient", {{"NOM", name}, {"PRENOM", "A"}, {"SEXE", sex}, {"POINTURE", shoe}, {"ADRESSE", "1 rue Haute"},
                                             {"CP", "69000"}, {"VILLE", "Lyon"}});
            // Kept in order of insertion: a test below takes the first key to be STATDUPONT's.
            m_patients << p;
            // All three are examined on the same day by the same correspondent, which gives the
            // single bar of 3 in the correspondents' chart.
            insert("examen", {{"FK_Pat", p}, {"FK_PTH", pathology}, {"FK_PRE", pres}, {"DATE_EXA", QDate(2024, 3, 1)}});
        }
        m_references = {{"path", hallux}, {"path", lumbago}, {"pres", pres}};
    }
    // The patients go first, then the pathologies and the correspondent that their examinations
    // refer to.
    void TearDown() override
    {
        for (int p : m_patients)
            data().deletePatient(p);
        for (const auto &[t, key] : m_references)
            data().table(QLatin1String(t)).remove(key);
    }

    int insert(const char *name, const shell::Row &row) { return data().table(QLatin1String(name)).insert(row); }

    // A menu entry of the main window under its sub-menu.
    QAction *entry(const QString &menu, const QString &text)
    {
        // Looks through all the menus below the main window, however deeply nested, and matches
        // both texts exactly.
        for (QMenu *m : w().findChildren<QMenu *>())
            if (m->title() == menu)
                for (QAction *a : m->actions())
                    if (a->text() == text)
                        return a;
        // Reached when no menu has the entry; the failure names the path looked for, such as
        // "Graphiques > Pathologies".
        ADD_FAILURE() << qPrintable(menu + " > " + text);
        return nullptr;
    }

    // Opened centred on the main window, moved only as far as the screen's edge asks (the test
    // screen is smaller than the main window), as large as its content needs.
    void expectPlaced(QWidget *window)
    {
        const QRect screen = window->screen()->availableGeometry(), g = window->geometry();
        const QString title = window->windowTitle();
        EXPECT_TRUE(screen.contains(g)) << qPrintable(title);
        // Compares the two centres. Each axis is then judged apart: it must be centred or, failing
        // that, touch an edge of the screen.
        const QPoint off = g.center() - w().geometry().center();
        // Two pixels of slack, since the centre of a rectangle is rounded to whole pixels.
        const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
        EXPECT_TRUE(near(off.x(), 0) || near(g.left(), screen.left()) || near(g.right(), screen.right())) << qPrintable(title);
        EXPECT_TRUE(near(off.y(), 0) || near(g.top(), screen.top()) || near(g.bottom(), screen.bottom())) << qPrintable(title);
        // A window squeezed below its minimum hint would cut off its content even if it were well
        // placed.
        EXPECT_GE(g.width(), window->minimumSizeHint().width()) << qPrintable(title);
        EXPECT_GE(g.height(), window->minimumSizeHint().height()) << qPrintable(title);
    }

    static QString file(const char *name) { return TestHome::instance().file(QLatin1String(name)); }
    static void pressPrint(QWidget *window) { window->findChild<QPushButton *>(QStringLiteral("B_Print"))->click(); }
    // The next step of a script: the print preview saved as `pdf`.
    static void savedAs(ModalScript &script, const char *pdf)
    {
        // The step runs after this function has returned, so the name is captured by value.
        // Rejecting the preview gives control back to the window that opened it, which the next
        // step then finds again.
        script.then<shell::TfmPreview>([pdf](shell::TfmPreview *p) {
            EXPECT_TRUE(p->saveAsPdf(file(pdf)));
            p->reject();
        });
    }

    QList<int> m_patients;
    QList<std::pair<const char *, int>> m_references;
};

TEST_F(StatisticsWindowTest, ChartsAndListsShowAndPrintThePatientsCounted)
{
    ModalScript script;
    script.then<stats::TfmStat>([&](stats::TfmStat *s) {
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Pathologies"));
        expectPlaced(s);
        // Read from the database instead of written as numbers, so the check holds whatever other
        // patients are there.
        const stats::Counters all = stats::counters(data(), std::nullopt);
        EXPECT_EQ(s->lPatients->text(), QString::number(all.patients));
        EXPECT_EQ(s->lExamens->text(), QString::number(all.examinations));
        EXPECT_TRUE(s->Chart->showsBars());
        EXPECT_EQ(s->shown(), (QList<stats::Count>{{"HALLUX VALGUS", 2}, {"LOMBALGIE", 1}}));
        // The options as the window opens, checked before the lines below change them.
        EXPECT_TRUE(s->cbPercent->isChecked() && s->cbLabels->isChecked() && !s->cb3D->isChecked());
        s->cb3D->setChecked(true);
        s->cbColour->setChecked(true);
        snapshot("statistics-pathologies-chart");
        // STATMARTIN is the one woman, so LOMBALGIE disappears from the chart.
        s->rbWomen->setChecked(true);
        EXPECT_EQ(s->shown(), (QList<stats::Count>{{"HALLUX VALGUS", 1}}));
        // Opens the preview, which the next queued step saves and closes.
        pressPrint(s);
    });
    savedAs(script, "stat-chart.pdf");
    // The same window again after its preview. Two rows are expected although the chart was last
    // narrowed to women, who have a single pathology here.
    script.then<stats::TfmStat>([&](stats::TfmStat *s) {
        s->rbList->setChecked(true);
        EXPECT_FALSE(s->cb3D->isVisible()) << "the chart's options go with it";
        EXPECT_EQ(s->sgList->rowCount(), 2);
        snapshot("statistics-pathologies-list");
        pressPrint(s);
    });
    savedAs(script, "stat-list.pdf");
    // Closes the window, without which the trigger below would not return.
    script.then<stats::TfmStat>([](stats::TfmStat *s) { s->accept(); });
    // Plays all the steps queued above before coming back.
    entry(QStringLiteral("Graphiques"), QStringLiteral("Pathologies"))->trigger();
    // Stops here if a step was not reached, as the PDF files read next may then not exist.
    ASSERT_TRUE(script.finished());
    const QString chart = pdfText(file("stat-chart.pdf"));
    EXPECT_TRUE(inOrder(chart, {"Statistiques : Pathologies", "Nombre de patients", "Nombre d'examens", "Nombre de mesures",
                                QString::number(stats::counters(data(), std::nullopt).patients)}))
        << qPrintable(chart);
    // The chart is printed as one picture, so it is counted among the images and not searched for
    // in the text.
    EXPECT_EQ(pdfImages(file("stat-chart.pdf")).size(), 1) << "the chart";
    const QString list = pdfText(file("stat-list.pdf"));
    EXPECT_TRUE(inOrder(list, {"Pathologies", "Nombre de patients", "HALLUX VALGUS", "2", "LOMBALGIE", "1"})) << qPrintable(list);

    // The shoe sizes, made uniform as they open; the correspondents, over both sexes only.
    ModalScript sizes;
    // One script for two windows: its steps must stand in the order of the two triggers below.
    sizes.then<stats::TfmStat>([&](stats::TfmStat *s) {
        EXPECT_EQ(s->shown(), (QList<stats::Count>{{"07", 1}, {"38", 1}, {"42", 1}}));
        snapshot("statistics-shoe-sizes");
        s->accept();
    });
    // The choice of sex is hidden because these counts take no notice of it; all three patients
    // come from BERNARD.
    sizes.then<stats::TfmStat>([&](stats::TfmStat *s) {
        EXPECT_FALSE(s->rbMen->isVisible());
        EXPECT_EQ(s->shown(), (QList<stats::Count>{{"BERNARD Paul", 3}}));
        s->accept();
    });
    entry(QStringLiteral("Graphiques"), QStringLiteral("Pointures"))->trigger();
    entry(QStringLiteral("Graphiques"), QStringLiteral("Correspondants"))->trigger();
    ASSERT_TRUE(sizes.finished());
    // Opening the chart was enough to turn the stored "42,0" into "42".
    EXPECT_EQ(data().table("patient").find(m_patients[0])->value("POINTURE").toString(), QStringLiteral("42"));

    ModalScript lists;
    lists.then<stats::TfmList>([&](stats::TfmList *l) {
        EXPECT_EQ(l->windowTitle(), QStringLiteral("Liste des patients par pathologie"));
        expectPlaced(l);
        // One row for each patient, as each has one pathology.
        EXPECT_EQ(l->sgList->rowCount(), 3);
        l->edSelection->setText(QStringLiteral("lomb"));
        // An ASSERT leaves only this step, not the test; it keeps the next line from reading a row
        // that is not there.
        ASSERT_EQ(l->sgList->rowCount(), 1);
        EXPECT_EQ(l->sgList->item(0, 1)->text(), QStringLiteral("STATPETIT A"));
        snapshot("list-by-pathology");
        pressPrint(l);
    });
    savedAs(lists, "by-pathology.pdf");
    lists.then<stats::TfmList>([](stats::TfmList *l) { l->accept(); });
    entry(QStringLiteral("Listes"), QStringLiteral("Patients par pathologie"))->trigger();
    ASSERT_TRUE(lists.finished());
    const QString printed = pdfText(file("by-pathology.pdf"));
    EXPECT_TRUE(inOrder(printed, {"Liste des patients par pathologie", "LOMBALGIE", "STATPETIT A"})) << qPrintable(printed);
    EXPECT_FALSE(printed.contains(QStringLiteral("HALLUX"))) << "what the window shows";
}

TEST_F(StatisticsWindowTest, MailingChecksTheDatesThenWritesTheChosenAddresses)
{
    // Given without a suffix, to see that the dialog adds it.
    const QString out = file("mailing");
    QString message;
    ModalScript script;
    script.then<stats::TfmPubli>([&](stats::TfmPubli *m) {
        EXPECT_EQ(m->windowTitle(), QStringLiteral("Publipostage"));
        expectPlaced(m);
        // The list of pathologies appears only once its own button is chosen.
        EXPECT_FALSE(m->cbPathology->isVisible());
        m->rbPathology->setChecked(true);
        EXPECT_TRUE(m->cbPathology->isVisible());
        m->cbPathology->setCurrentIndex(m->cbPathology->findText(QStringLiteral("HALLUX VALGUS")));
        m->cbDates->setChecked(true);
        // A day that does not exist: accepting must bring the message and leave the window open,
        // which the third step relies on.
        m->edFrom->setText(QStringLiteral("31/02/2024"));
        snapshot("mailing");
        m->accept();
    });
    script.message(&message);
    // Only the start date is corrected; the pathology chosen before must have survived the
    // refusal. The end date stays as the window set it.
    script.then<stats::TfmPubli>([&](stats::TfmPubli *m) {
        m->edFrom->setText(QStringLiteral("01/01/2024"));
        m->accept();
    });
    script.then<QFileDialog>([&](QFileDialog *d) {
        // The name Qt gives to the field inside its own file dialog; a native dialog would have no
        // such child.
        d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(out); // typed as a user does
        // QFileDialog makes accept() protected while QDialog has it public. The call through the
        // base is still virtual, so the file dialog's version runs.
        static_cast<QDialog *>(d)->accept(); // its own accept, as its button does
    });
    entry(QStringLiteral("Utilitaires"), QStringLiteral("Publipostage"))->trigger();
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(message, QStringLiteral("Format incorrect pour les dates ... Corrigez S.V.P. !"));
    QFile written(out + QStringLiteral(".csv"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the suffix of the chosen type added";
    // STATPETIT has the other pathology and must be missing; the two others were examined on 1
    // March 2024, inside the dates.
    EXPECT_EQ(written.readAll(), QByteArray("NOM;PRENOM;ADRESSE;CP;VILLE\r\nSTATDUPONT;A;1 rue Haute;69000;Lyon\r\n"
                                            "STATMARTIN;A;1 rue Haute;69000;Lyon\r\n"));

    // Cancelling the file's choice writes nothing and closes the window.
    ModalScript cancelled;
    // No later step waits for the mailing window, so it has to close by itself once the file
    // dialog is cancelled.
    cancelled.then<stats::TfmPubli>([](stats::TfmPubli *m) { m->accept(); });
    cancelled.then<QFileDialog>([](QFileDialog *d) { d->reject(); });
    entry(QStringLiteral("Utilitaires"), QStringLiteral("Publipostage"))->trigger();
    EXPECT_TRUE(cancelled.finished());
}

} // namespace
