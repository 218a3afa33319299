// The temporary step table, on a workstation database of the test's own.

#include "engine/data/StepTable.h"
#include "engine/frame/EngineTables.h"
#include "tests/support/TestHome.h"

#include <gtest/gtest.h>

namespace {

using namespace karvel;

// Follows one row from save to removal with a second row beside it, so that a change reaching
// beyond its own key shows up.
TEST(StepTable, RowsAreStoredTurnedAndRemovedOneByOneAndAllAtStartUp)
{
    QString error;
    ASSERT_TRUE(EngineTables::openWorkstation(TestHome::instance().file(QStringLiteral("steps.sqlite")), &error))
        << qPrintable(error);
    const QSqlDatabase db = EngineTables::workstation();
    const QByteArray images(3 * 4, '\x07');
    const int32_t first = StepTable::save(db, images, 3, 1);
    const int32_t second = StepTable::save(db, QByteArray(4, '\x09'), 1, 1);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);

    const auto step = StepTable::load(db, first);
    // The lines below go through step, so an empty result has to end the test here.
    ASSERT_TRUE(step);
    EXPECT_EQ(step->imageCount, 3);
    EXPECT_EQ(step->foot, 1);
    EXPECT_EQ(step->images, images);

    EXPECT_TRUE(StepTable::setFoot(db, first, 2));
    EXPECT_EQ(StepTable::load(db, first)->foot, 2);
    EXPECT_EQ(StepTable::load(db, second)->foot, 1) << "the other row untouched";
    EXPECT_TRUE(StepTable::remove(db, first));
    EXPECT_FALSE(StepTable::load(db, first));
    // An UPDATE that matches no row is not an SQL error, so setFoot has to tell that case apart
    // and return false.
    EXPECT_FALSE(StepTable::setFoot(db, first, 1)) << "no such row any more";
    EXPECT_TRUE(StepTable::load(db, second));

    ASSERT_TRUE(StepTable::clear(db));
    EXPECT_FALSE(StepTable::load(db, second));
    // The workstation connection is shared through EngineTables, so it is closed here to keep this
    // database from later tests.
    EngineTables::closeAll();
}

} // namespace
