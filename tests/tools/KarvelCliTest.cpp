// The command-line program against a home holding a stored acquisition.

#include "engine/data/AcquisitionStore.h"
#include "engine/frame/EngineTables.h"
#include "engine/include/karvel.h"
#include "tests/support/TestHome.h"

#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QSqlQuery>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the program as a batch would: without a display, never waiting for a click.
QStringList runCli(const QStringList &arguments, int *exitCode, QString *errors = nullptr)
{
    QProcess cli;
    // The test's own main sets QT_QPA_PLATFORM, which the child would inherit. With it and the
    // display variables removed, the program has to choose the offscreen platform by itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(KARVEL_CLI), arguments);
    // False after 30 seconds without an end, and also when the program could not be started.
    const bool finished = cli.waitForFinished(30000);
    EXPECT_TRUE(finished) << "karvel-cli " << arguments.join(u' ').toStdString() << " is waiting for something";
    if (!finished)
        cli.kill();
    *exitCode = cli.exitCode();
    if (errors)
        *errors = QString::fromUtf8(cli.readAllStandardError());
    // Dropping empty parts removes the piece after the last newline, so the list's size is the
    // number of printed rows.
    return QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// An acquisition of a square plate stored in the test home, whose settings name that plate.
int32_t storeAcquisition(const QString &plate, int kind, int platform, int columns, int images,
                         const std::function<void(karvel::Acquisition &)> &fill)
{
    TestHome::instance().writeDefaultSettings(plate);
    // The database check comes before KVInit, the same order as in the program's main.
    EXPECT_EQ(KVCheckDBVersion("KVBASE", true, 26), 1);
    KVInit(0, nullptr, "KVBASE", 0);
    karvel::Acquisition acq;
    acq.kind = uint8_t(kind);
    acq.plate.platform = platform;
    acq.plate.columns = columns;
    // The plate is square: 64 columns give 4096 cells per image, 48 give 2304.
    acq.plate.cellsPerImage = acq.cellsPerImage = uint16_t(columns * columns);
    acq.imageCount = uint16_t(images);
    acq.weight = 60.0;
    // The images need their size before `fill` runs, since it writes straight into their cells.
    acq.resizeImages(images);
    fill(acq);
    const int32_t key = karvel::AcquisitionStore::savePressure(karvel::EngineTables::shared(), acq);
    // The engine is closed here so that the program started next works on the stored row without
    // this process still holding a session.
    KVExit();
    return key;
}

// Stores images whose results can be worked out by hand, checks the CSV and the exit codes, then
// draws the same image in this process and compares it with the rendered file.
TEST(KarvelCli, PrintsOneCsvRowPerImageInTheCurrentUnits)
{
    const TestHome &home = TestHome::instance();
    // A block of 10 x 20 sensors a column further right in each image.
    const int32_t key = storeAcquisition(QStringLiteral("ZGT64PCB"), KV_KIND_POSTURO_PLATE, 14, 64, 3, [](karvel::Acquisition &acq) {
        acq.frequency = 50.f;
        // Image i covers rows 20 to 39 and columns 10 + i to 19 + i. Cells are stored row by row,
        // so the first one of image 0 is 20 * 64 + 10 = 1290.
        for (int i = 0; i < 3; ++i)
            for (int row = 20; row < 40; ++row)
                for (int column = 10 + i; column < 20 + i; ++column)
                    acq.image(i)[size_t(row * 64 + column)] = 120;
    });
    ASSERT_GT(key, 0);

    int exitCode = -1;
    const QStringList lines =
        runCli({QStringLiteral("results"), QStringLiteral("--home"), home.path(), QStringLiteral("--id"),
                QString::number(key)},
               &exitCode);
    EXPECT_EQ(exitCode, 0);
    // The header and three images. With the header at index 0, lines[2] is image 2.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("image,foot,time_ms,surface_cm2,max_pressure_g/cm2")));
    const QStringList second = lines[2].split(u',');
    EXPECT_EQ(second.value(0), QStringLiteral("2"));
    // One image lasts 1000 / 50 = 20 ms, and image 2 is expected at 2 x 20 ms.
    EXPECT_EQ(second.value(2), QStringLiteral("40")) << "image 2 at 50 Hz";
    // 200 sensors of 7.5 x 7.5 mm: 112.5 cm², rounded half to even.
    EXPECT_EQ(second.value(3), QStringLiteral("112.00"));

    // No row was stored under key + 100, so the engine refuses and the status is 1. The id "x"
    // below is a usage error, status 2, found before the engine is started.
    runCli({QStringLiteral("results"), QStringLiteral("--home"), home.path(), QStringLiteral("--id"),
            QString::number(key + 100)},
           &exitCode);
    EXPECT_EQ(exitCode, 1);
    runCli({QStringLiteral("results"), QStringLiteral("--id"), QStringLiteral("x")}, &exitCode);
    EXPECT_EQ(exitCode, 2);

    // The picture of `render` is the one the program's window shows.
    const QString picture = home.file(QStringLiteral("image2.png"));
    runCli({QStringLiteral("render"), QStringLiteral("--home"), home.path(), QStringLiteral("--id"), QString::number(key),
            QStringLiteral("--image"), QStringLiteral("2"), QStringLiteral("--factor"), QStringLiteral("2"),
            QStringLiteral("--size"), QStringLiteral("256x192"), QStringLiteral("--out"), picture},
           &exitCode);
    ASSERT_EQ(exitCode, 0);
    // Repeats in this process what renderImage does for these options: factor 2 becomes
    // KVConfig(1, 1), KVInitDraw takes the height before the width, and foot and draw kind have
    // their default of 1.
    KVInit(0, nullptr, "KVBASE", 0);
    KVConfig(1, 1);
    QWidget window;
    window.resize(256, 192);
    KVInitDraw(&window, 0, 0, 192, 256);
    ASSERT_EQ(KVDraw(key, 2, 1, 1), 1);
    // QImage treats pictures of different pixel formats as unequal, so both are brought to RGB32
    // before their pixels are compared.
    EXPECT_EQ(QImage(picture).convertToFormat(QImage::Format_RGB32),
              window.grab().toImage().convertToFormat(QImage::Format_RGB32));
    // Puts the second setting back to 0, the value renderImage passes for factor 0, before the
    // engine closes.
    KVConfig(1, 0);
    KVExit();
    // 3 is not among the accepted factors 0, 2, 4 and 8, so this ends with status 2 before
    // anything is drawn.
    runCli({QStringLiteral("render"), QStringLiteral("--id"), QString::number(key), QStringLiteral("--factor"),
            QStringLiteral("3"), QStringLiteral("--out"), picture},
           &exitCode);
    EXPECT_EQ(exitCode, 2);
}

// A row the engine refuses, or no row at all, once printed a bare header and exited 0.
TEST(KarvelCli, EveryRefusalIsAnErrorWithTheEnginesReason)
{
    const TestHome &home = TestHome::instance();
    struct Case
    {
        const char *column;
        int value;
        const char *reason;
    };
    // Each case spoils one column of a stored row. The value 0 is a marker for the last case: the
    // row's key is moved to key + 100, so the id asked for no longer exists.
    for (const Case c : {Case{"DimImage", 2000, "DimImage 2000 does not match"}, Case{"NbImages", -2, "NbImages -2"},
                         Case{"ID_Acq", 0, "no such acquisition"}}) {
        // Every case stores its own acquisition, so the damage done by one does not reach the
        // next.
        const int32_t key = storeAcquisition(QStringLiteral("ZGT64PCB"), KV_KIND_POSTURO_PLATE, 14, 64, 3,
                                             [](karvel::Acquisition &) {});
        ASSERT_GT(key, 0);
        // The engine is started again for its shared tables, through which the row is changed
        // behind its back, and closed before the program reads it.
        KVInit(0, nullptr, "KVBASE", 0);
        QSqlQuery update(karvel::EngineTables::shared());
        ASSERT_TRUE(update.exec(QStringLiteral("UPDATE data SET %1 = %2 WHERE ID_Acq = %3")
                                    .arg(QLatin1String(c.column)).arg(c.value == 0 ? key + 100 : c.value).arg(key)));
        KVExit();
        int exitCode = -1;
        QString errors;
        const QStringList lines = runCli({QStringLiteral("results"), QStringLiteral("--home"), home.path(),
                                          QStringLiteral("--id"), QString::number(key)},
                                         &exitCode, &errors);
        EXPECT_EQ(exitCode, 1) << c.column;
        // printResults loads the record before it prints the header, so a refused record must
        // leave standard output empty.
        EXPECT_TRUE(lines.isEmpty()) << "not even a header";
        EXPECT_TRUE(errors.contains(QLatin1String(c.reason))) << errors.toStdString();
    }
}

// A single image has its results; an image the engine refuses is said on standard error, and
// neither waits for a message box nobody sees.
TEST(KarvelCli, BatchRunsAnswerWithoutAnyoneThere)
{
    const TestHome &home = TestHome::instance();
    // A block of 20 rows by 10 columns, 200 loaded cells, on a plate 48 columns wide; the row
    // stride in the index has to match that width.
    const int32_t key = storeAcquisition(QStringLiteral("ZGT48LXM"), KV_KIND_SINGLE_IMAGE, 9, 48, 1, [](karvel::Acquisition &acq) {
        for (int row = 10; row < 30; ++row)
            for (int column = 5; column < 15; ++column)
                acq.image(0)[size_t(row * 48 + column)] = 90;
    });
    ASSERT_GT(key, 0);

    int exitCode = -1;
    QString errors;
    const QStringList lines = runCli({QStringLiteral("results"), QStringLiteral("--home"), home.path(), QStringLiteral("--id"),
                                      QString::number(key)},
                                     &exitCode, &errors);
    EXPECT_EQ(exitCode, 0) << errors.toStdString();
    ASSERT_EQ(lines.size(), 2) << "the header and the one image";
    // Field 3 is the surface. Only its not being zero matters here; the exact figure is checked in
    // the CSV test above.
    EXPECT_NE(lines[1].split(u',').value(3), QStringLiteral("0.00")) << "a surface";

    // The acquisition holds one image, so number 7 has to be refused. The engine's own text must
    // reach standard error, which shows that it was not left in a dialog.
    runCli({QStringLiteral("render"), QStringLiteral("--home"), home.path(), QStringLiteral("--id"), QString::number(key),
            QStringLiteral("--image"), QStringLiteral("7"), QStringLiteral("--out"), home.file(QStringLiteral("refused.png"))},
           &exitCode, &errors);
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("Invalid img nr : 7"))) << errors.toStdString();
}

} // namespace
