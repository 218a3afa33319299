/*
 * Checks the comparison of two posturography recordings, first as bare texts, then in the modal
 * window that KVPostComp opens. The text test feeds hand-made results to comparisonTexts and reads
 * back a row of figures per recording and a row of quotients, closed over open in percent. The
 * window tests store recordings in the test database, queue a callback that inspects the dialog
 * while KVPostComp blocks, and close it from there. A test widget takes the place of the program's
 * window and records the print message the engine sends.
 */
#include "tests/engine/PosturoDatabase.h"

#include "engine/display/Palette.h"
#include "engine/display/PostCompWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace karvel;

// The three surfaces keep fixed ratios to `surface`, so a quotient between two recordings is the
// same for each of them, while a path over a surface still tells which one was used. The defaults
// last 100 images / 10 Hz = 10 s.
ComparedRecording recording(float length, float envelope, float surface, int images = 100, double frequency = 10.0)
{
    ComparedRecording r;
    r.results.pathLength = length;
    r.results.envelopeArea = envelope;
    r.results.rectangleArea = 2 * surface;
    r.results.rmsCircleArea = surface / 2;
    r.results.ellipseArea = surface;
    r.results.meanX = 12.3f;
    r.results.firstY = -3.5f;
    r.imageCount = images;
    r.frequency = frequency;
    return r;
}

TEST(PostComp, ValuesAndRombergQuotients)
{
    // A quotient is closed / open x 100: the envelopes 80 / 100 give 80, the surfaces 50 / 25 give
    // 200.
    const ComparisonTexts t = comparisonTexts(recording(400, 80, 50), recording(250, 100, 25));
    EXPECT_EQ(t.romberg[0], QStringLiteral("160.00")) << "closed path over open path";
    EXPECT_EQ(t.romberg[1], QStringLiteral("80.00"));
    EXPECT_EQ(t.romberg[6], QStringLiteral("200.00")) << "surfaces";
    EXPECT_EQ(t.romberg[4], QStringLiteral("160.00")) << "lengths per second over equal durations";
    EXPECT_EQ(t.romberg[5], QStringLiteral("200.00")) << "(400 / 80) / (250 / 100)";
    EXPECT_EQ(t.rows[0][0], QStringLiteral("400.00"));
    EXPECT_EQ(t.rows[0][4], QStringLiteral("40.00")) << "400 over 10 s";
    // The divisor is the ellipse area: the rectangle's 50 would give 5.00 and the circle's 12.5
    // would give 20.00.
    EXPECT_EQ(t.rows[1][11], QStringLiteral("10.00")) << "250 / 25";
    EXPECT_EQ(t.rows[0][8], QStringLiteral("12.30"));
    EXPECT_EQ(t.rows[0][7], QStringLiteral("-3.50"));

    // An open recording without envelope: its L/E and both envelope quotients cannot be.
    const ComparisonTexts flat = comparisonTexts(recording(400, 80, 50), recording(250, 0, 25));
    EXPECT_EQ(flat.rows[1][5], QStringLiteral("#"));
    EXPECT_EQ(flat.romberg[1], QStringLiteral("#"));
    EXPECT_EQ(flat.romberg[5], QStringLiteral("#"));
    // The closed recording keeps its 400 / 80 = 5.00: a figure missing on one side blanks the
    // quotient, not the other side's row.
    EXPECT_EQ(flat.rows[0][5], QStringLiteral("5.00"));
    EXPECT_EQ(flat.romberg[0], QStringLiteral("160.00"));

    // Here the closed recording has no duration and the open one neither path nor surface. A zero
    // divisor must give the # text instead of an infinity, and so must 0 / 0, as in the open path
    // over its surface.
    const ComparisonTexts still = comparisonTexts(recording(400, 80, 50, 100, 0.0), recording(0, 100, 0));
    EXPECT_EQ(still.rows[0][4], QStringLiteral("#")) << "no frequency, no duration";
    EXPECT_EQ(still.romberg[4], QStringLiteral("#"));
    EXPECT_EQ(still.romberg[0], QStringLiteral("#")) << "an open path of 0";
    EXPECT_EQ(still.rows[1][11], QStringLiteral("#"));
    EXPECT_EQ(still.romberg[7], QStringLiteral("#"));
}

// The program's window: what the engine sends it, and whether the print button waited.
class ProgramWindow final : public QWidget
{
public:
    // Message type and wParam, in order of arrival.
    QList<std::pair<int, int>> received;
    // Stays false when no modal window or no btnPrint is found, so true also proves that the
    // message came while the dialog was up.
    bool printButtonWasDisabled = false;

protected:
    bool event(QEvent *e) override
    {
        // The cast to KVMessageEvent holds for this event type, so the type is tested first; other
        // events keep QWidget's handling.
        if (e->type() == QEvent::Type(KV_MSG_PRINT_REQUEST)) {
            received.append({int(e->type()), static_cast<KVMessageEvent *>(e)->wParam()});
            // The button is read during delivery because it is enabled again when click() returns,
            // and a later look would miss the wait.
            if (auto *dialog = QApplication::activeModalWidget())
                if (auto *print = dialog->findChild<QPushButton *>(QStringLiteral("btnPrint")))
                    printButtonWasDisabled = !print->isEnabled();
            return true;
        }
        return QWidget::event(e);
    }
};

class ComparisonWindow : public PosturoDatabaseTest
{
protected:
    void SetUp() override
    {
        PosturoDatabaseTest::SetUp();
        // Set before a dialog opens, so that the engine's print message reaches the recording
        // widget.
        engine().appWindow = &m_program;
    }

    // A sensor moving `columns` to the right each image, 10 images a second for a second.
    int32_t walking(int columns)
    {
        return insertPressure(KV_KIND_POSTURO_PLATE, 10, 10, [columns](int i) { return QPoint(5 + columns * i, 20); });
    }

    // Runs KVPostComp; `inspect` sees the window while it is shown, then it is closed.
    int32_t compare(int32_t closed, int32_t open, const std::function<void(QDialog &)> &inspect)
    {
        bool seen = false;
        // KVPostComp does not return while its dialog is open, so the inspection has to be queued
        // beforehand; the zero timer fires once the dialog's event loop runs.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            inspect(*dialog);
            // Ends the dialog's loop and so lets KVPostComp return.
            dialog->accept();
        });
        const int32_t result = KVPostComp("Yeux fermés", "Yeux ouverts", closed, open);
        // After a refusal no loop has run and the timer is still pending. It is run here, while
        // the locals it holds by reference exist, finds no dialog and leaves `seen` false.
        QCoreApplication::processEvents();
        EXPECT_EQ(seen, result == KV_COMPARISON_CLOSED) << "a window exactly when accepted";
        return result;
    }

    ProgramWindow m_program;
};

QString text(QDialog &dialog, const char *name)
{
    const auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(name));
    // A missing field gives a text that fails the comparison readably instead of a null
    // dereference.
    return edit ? edit->text() : QStringLiteral("(missing)");
}

QStringList labels(QDialog &dialog)
{
    QStringList out;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        out << label->text();
    return out;
}

TEST_P(ComparisonWindow, ShowsBothRecordingsWithTheirQuotientsAndAsksTheProgramToPrint)
{
    const int32_t closed = walking(2); // 9 steps of 17 mm
    const int32_t open = walking(1);   // 9 steps of 8.5 mm
    const int32_t result = compare(closed, open, [&](QDialog &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Comparaison des données posturologiques"));
        EXPECT_EQ(w.size(), QSize(792, 428));
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Yeux fermés"));
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Yeux ouverts"));
        // 9 steps x 2 columns x 8.5 mm = 153 mm, against 76.5 mm for the open recording. Both last
        // one second, so the speeds carry the same figures as the lengths and the quotients of
        // both are 200.
        EXPECT_EQ(text(w, "edLong1"), QStringLiteral("153.00"));
        EXPECT_EQ(text(w, "edLong2"), QStringLiteral("76.50"));
        EXPECT_EQ(text(w, "edLengthTime1"), QStringLiteral("153.00")) << "10 images at 10 a second";
        EXPECT_EQ(text(w, "edRLength"), QStringLiteral("200.00"));
        EXPECT_EQ(text(w, "edLES2"), QStringLiteral("#")) << "points on a line enclose nothing";
        EXPECT_EQ(text(w, "edRLSE"), QStringLiteral("#"));
        EXPECT_EQ(text(w, "edRLT"), QStringLiteral("200.00"));
        const QStringList shown = labels(w);
        for (const char *unit : {"mm", "mm²", "mm/s", "1/mm", "Fermés", "Ouverts", "Romberg", "Vit. Moy. Quad."})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(unit))) << unit;
        const auto *field = w.findChild<QLineEdit *>(QStringLiteral("edRSurf"));
        EXPECT_FALSE(field->isEnabled());
        EXPECT_EQ(field->palette().color(QPalette::Base), palette().colour(kToolBackground));

        // Each panel draws its recording's maximum image: the walked row in the level colour.
        const QImage panel = w.findChild<QWidget *>(QStringLiteral("dp1"))->grab().toImage();
        // The expected colour is looked up through the level table and the palette, so the check
        // holds whatever colours the palette has.
        const QColor level = palette().colour(pressureLevel(capabilitiesOf(KV_PLATFORM_ZGT48LXM).levels, 120));
        int loaded = 0;
        for (int y = 0; y < panel.height(); ++y)
            for (int x = 0; x < panel.width(); ++x)
                loaded += panel.pixelColor(x, y) == level ? 1 : 0;
        EXPECT_GT(loaded, 30);
        EXPECT_EQ(panel.pixelColor(120, 200), palette().colour(kBackground)) << "far below the walked row";

        auto *print = w.findChild<QPushButton *>(QStringLiteral("btnPrint"));
        print->click();
        EXPECT_TRUE(print->isEnabled()) << "enabled again once the program has answered";
    });
    EXPECT_EQ(result, KV_COMPARISON_CLOSED);
    // One click must give exactly one message.
    ASSERT_EQ(m_program.received.size(), 1);
    EXPECT_EQ(m_program.received[0], std::make_pair(int(KV_MSG_PRINT_REQUEST), 8));
    EXPECT_TRUE(m_program.printButtonWasDisabled);
}

TEST_P(ComparisonWindow, OnlyTwoPressurePlatePosturographiesAreCompared)
{
    const int32_t closed = walking(1);
    const int32_t still = insertPressure(KV_KIND_STATIC, 1, 0, [](int) { return QPoint(3, 3); });
    // The static recording is refused in either position, and so is a key that belongs to no
    // stored recording.
    EXPECT_EQ(compare(closed, still, [](QDialog &) {}), KV_COMPARISON_REFUSED);
    EXPECT_EQ(compare(still, closed, [](QDialog &) {}), KV_COMPARISON_REFUSED);
    EXPECT_EQ(compare(closed, closed + 100, [](QDialog &) {}), KV_COMPARISON_REFUSED);

    // The same window must now label its figures in inches. Both settings are engine-wide, hence
    // the calls after the comparison that put millimetres back.
    KVSetMesureSystem(1);
    KVSetConfiguration(KV_CONF_LANGUAGE, 3);
    compare(closed, closed, [](QDialog &w) {
        const QStringList shown = labels(w);
        for (const char *unit : {"in", "in²", "in/s", "1/in"})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(unit))) << unit;
    });
    KVSetMesureSystem(0);
    KVSetConfiguration(KV_CONF_LANGUAGE, 3);
}

// TEST_P cases run only when their suite is instantiated with parameters, here the database
// backends.
ON_EVERY_BACKEND(ComparisonWindow);

} // namespace
