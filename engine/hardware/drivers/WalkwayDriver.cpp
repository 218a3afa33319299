/*
 * Opens the walkway, derives its geometry from the module count, then runs passes in which the
 * device records and the caller polls for blocks. The setup read at opening configures each pass,
 * and its module count is needed again to decode the blocks, so open must succeed before a pass
 * starts. A pass goes through startPass, repeated poll calls and stopPass, sharing the two block
 * buffers.
 */
#include "engine/hardware/drivers/WalkwayDriver.h"

#include "engine/frame/EngineLog.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/UsbPlate.h"

#include <chrono>

namespace karvel {

// Both pipes, the voltage tables, then the module count that makes the walkway's length.
bool WalkwayDriver::open(Plate &plate)
{
    using namespace std::chrono_literals;
    if (plate.open && linkOpen())
        return true;
    UsbLink &usb = link(plate);
    Clock &c = clock();
    std::array<uint8_t, 4> config{}, option{};
    bool ok = Walkway::open(usb) == 1;
    if (ok) {
        c.sleepFor(200ms);
        m_setup.voltages = Walkway::readVoltages(usb);
        c.sleepFor(200ms);
        ok = UsbPlate::readMemory(usb, 0, config);
    }
    // Without a module count there is no geometry; more modules than 16-bit images hold are refused.
    if (ok && (config[1] < 1 || config[1] > walkway::kMaxModules)) {
        engineLog(QStringLiteral("walkway: %1 modules reported").arg(config[1]));
        ok = false;
    }
    if (!ok) {
        usb.close();
        return false;
    }
    m_setup.modules = config[1];
    m_setup.configurationValue = config[3];
    // Three modules make 192 columns by 64 rows, 12288 cells; sixteen would make 65536, one more
    // than uint16_t holds.
    plate.columns = uint16_t(config[1] * walkway::kModuleSide);
    plate.rows = walkway::kModuleSide;
    plate.cellsPerImage = uint16_t(config[1] * walkway::kModuleCells);
    c.sleepFor(200ms);
    // A failed read of the option leaves it off but does not fail the open.
    plate.walkwayOption = UsbPlate::readMemory(usb, 32, option) && option[0] == 1;
    plate.open = true;
    return true;
}

bool WalkwayDriver::startPass(int images, int frequency)
{
    UsbLink &usb = *plateDevice().usb;
    // The acquisition is started only once the parameters are accepted.
    return Walkway::setParameters(usb, m_setup, images, frequency, 1, frequency) == 1
           && Walkway::startAcquisition(usb, images) == 1;
}

WalkwayDriver::Poll WalkwayDriver::poll()
{
    UsbLink &usb = *plateDevice().usb;
    std::array<uint8_t, 4> status{};
    uint32_t infoSize = 0, dataSize = 0;
    if (UsbPlate::readStatus(usb, status) != 1 || Walkway::readSizes(usb, infoSize, dataSize) != 1)
        return {Poll::State::Gone, {}};
    // A zero status with no data ends the pass as a reset; a non-zero status with no data falls to
    // the next test and answers Waiting.
    if (status[0] == 0 && dataSize == 0)
        return {Poll::State::Reset, {}};
    if (dataSize == 0)
        return {};
    // After a failed transfer the device is asked whether it still answers: if so the block is
    // damaged, otherwise the device is gone.
    if (Walkway::readBlocks(usb, infoSize, dataSize, m_info, m_data) != 1)
        return {UsbPlate::alive(usb) ? Poll::State::Damaged : Poll::State::Gone, {}};
    auto block = walkway::decodeBlock(m_info, m_data, m_setup.modules);
    if (!block)
        return {Poll::State::Damaged, {}};
    return {Poll::State::Block, std::move(block)};
}

void WalkwayDriver::stopPass()
{
    Walkway::stopAcquisition(*plateDevice().usb);
    // Emptied so that no bytes of this pass are left for the next one.
    m_info = {};
    m_data = {};
}

} // namespace karvel
