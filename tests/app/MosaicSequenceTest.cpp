// A sequence cut from a dynamic measure on the mosaic, on the real engine: images chosen by
// Ctrl + drag, the confirmation, and the new measure row of the examination.

#include "app/shell/analysis/MosaicWindow.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ModalScript.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

using shell::TfmKarvelMain;

class MosaicSequenceTest : public MainWindowTest
{
protected:
    // The centre of a cell of the mosaic's grid.
    static QPoint centre(const shell::TfmMosaiq &m, int row, int column)
    {
        const int g = m.paging().grid;
        return QPoint((2 * column + 1) * m.pbMosaic->width() / (2 * g), (2 * row + 1) * m.pbMosaic->height() / (2 * g));
    }

    // Presses "Séquence intermédiaire" and answers the confirmation; its text.
    static QString createSequence(shell::TfmMosaiq &m, bool confirm)
    {
        QString asked;
        ModalScript script;
        script.then<shell::TF_Confirm>([&](shell::TF_Confirm *d) {
            asked = d->findChild<QLabel *>()->text();
            confirm ? d->accept() : d->reject();
        });
        m.B_Sequence->click();
        return asked;
    }
};

TEST_F(MosaicSequenceTest, ImagesChosenOnOneFootBecomeANewMeasureOfBothFeet)
{
    newExamination(QStringLiteral("SEQUENCE"), QStringLiteral("04/05/1970"), QStringLiteral("40"), QStringLiteral("80"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(w().currentIndex(), TfmKarvelMain::AcquisitionTab);
    acquireDynamic();
    const shell::MeasureSlot &s = w().display().mesures().currentSlot();
    ASSERT_EQ(s.type, QStringLiteral("D"));
    const shell::Repository measures = data().table(QStringLiteral("mesure"));
    // What is copied from the source must not be what a new row holds anyway.
    measures.update(s.measureKey, {{QStringLiteral("Note"), QStringLiteral("Marche")}, {QStringLiteral("DIAGONALE"), true}});
    const shell::Row source = *measures.find(s.measureKey);

    shell::TfmMosaiq mosaic(w().display().mesures(), QStringLiteral("Mosaïque"), &w(), &data());
    int created = 0;
    mosaic.sequenceCreated = [&](int key) { created = key; };
    mosaic.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mosaic));
    ASSERT_TRUE(mosaic.gbSequences->isVisible());
    EXPECT_FALSE(mosaic.B_Sequence->isEnabled()) << "nothing chosen yet";
    ASSERT_GE(mosaic.paging().grid, 4);

    // Ctrl + drag on the left foot from image 4 back to image 2; a plain click still sets phases.
    QTest::mousePress(mosaic.pbMosaic, Qt::LeftButton, Qt::ControlModifier, centre(mosaic, 0, 3));
    QTest::mouseMove(mosaic.pbMosaic, centre(mosaic, 0, 2));
    QTest::mouseMove(mosaic.pbMosaic, centre(mosaic, 0, 1));
    QTest::mouseRelease(mosaic.pbMosaic, Qt::LeftButton, Qt::ControlModifier, centre(mosaic, 0, 1));
    EXPECT_EQ(mosaic.lSpans[0]->text(), QStringLiteral("2-4"));
    EXPECT_EQ(mosaic.lSpans[1]->text(), QString());
    ASSERT_TRUE(mosaic.B_Sequence->isEnabled());
    int32_t t[4] = {};
    KVGetTimeDyn(s.key, 1, &t[0], &t[1], &t[2], &t[3]);
    EXPECT_LT(t[1], 1) << "choosing images sets no phase";

    // The chosen cells are outlined in yellow over the engine's picture, the others in silver.
    const QImage grid = mosaic.pbMosaic->grab().toImage();
    const int g = mosaic.paging().grid;
    const int middle = mosaic.pbMosaic->height() / (2 * g);
    EXPECT_EQ(grid.pixelColor(int(std::nearbyint(2.0 * mosaic.pbMosaic->width() / g)), middle), QColor(Qt::yellow));
    EXPECT_EQ(grid.pixelColor(0, middle), QColor(192, 192, 192));
    snapshot("mosaic-sequence-chosen");

    const int rows = measures.count();
    EXPECT_EQ(createSequence(mosaic, false), QStringLiteral("Confirmez la création d'une phase intermédiaire"));
    EXPECT_EQ(measures.count(), rows) << "cancelled";
    EXPECT_EQ(created, 0);

    createSequence(mosaic, true);
    ASSERT_EQ(measures.count(), rows + 1);
    ASSERT_GT(created, 0);
    const shell::Row row = *measures.find(created);
    const int key = row.value(QStringLiteral("FK_Dat")).toInt();
    ASSERT_GT(key, s.key);
    EXPECT_EQ(KVNbImg(key), 3) << "images 2 to 4 of each foot";
    EXPECT_EQ(row.value(QStringLiteral("NbImage")).toInt(), 3) << "counted per foot like every measure row";
    EXPECT_EQ(row.value(QStringLiteral("Duree")).toInt(), KVGetTime(key, 3));
    EXPECT_EQ(row.value(QStringLiteral("FK_Exa")).toInt(), data().current().examination());
    EXPECT_EQ(row.value(QStringLiteral("FK_USE")).toInt(), data().current().user());
    EXPECT_TRUE(row.value(QStringLiteral("Heure")).toTime().isValid());
    EXPECT_EQ(row.value(QStringLiteral("Note")).toString(),
              QStringLiteral("Marche\nExtrait de %1 : Img 2 à 4")
                  .arg(source.value(QStringLiteral("Heure")).toTime().toString(QStringLiteral("HH:mm:ss"))));
    EXPECT_TRUE(row.value(QStringLiteral("DIAGONALE")).toBool());
    EXPECT_EQ(row.value(QStringLiteral("Type")).toString(), QStringLiteral("D"));
    EXPECT_EQ(row.value(QStringLiteral("Frequence")).toDouble(), source.value(QStringLiteral("Frequence")).toDouble());
    EXPECT_TRUE(row.value(QStringLiteral("POST_SEQ")).toBool());

    mosaic.accept();
}

} // namespace
