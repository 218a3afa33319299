// The interface box's driver.

#include "tests/engine/hardware/HardwareFixture.h"

using namespace karvel;

namespace {

class InterfaceBoxDriverTest : public HardwareTest
{
};

// The box library is told to answer busy, and the number of calls it receives shows that the
// driver initialises once and does not keep retrying.
TEST_F(InterfaceBoxDriverTest, TheInterfaceBoxIsInitialisedAgainOnceWhenBusy)
{
    configure(QStringLiteral("ZEL40"));
    ASSERT_EQ(start(), KV_INIT_OK);
    std::vector<uint8_t> image(1600);
    standin("dllbouchon", "busy", 2);
    // Starting the engine has already made calls, so the test counts the difference.
    const int before = standin("dllbouchon", "calls", 0);
    EXPECT_EQ(plateDriver().readImages(engine().plate, 1, image), 1);
    EXPECT_EQ(standin("dllbouchon", "calls", 0) - before, 3) << "read, init, read: no loop";
    standin("dllbouchon", "reset", 0);
}

} // namespace
