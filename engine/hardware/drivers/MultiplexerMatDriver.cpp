/*
 * Drives the mat through the vendor library's mux entries. Opening tests the mat and loads the
 * sensor filters, but images come only while plate.measuring is set, so a caller starts measuring
 * before it reads and stops afterwards. A setting may skip that stop and leave the mat measuring
 * for the next start. One private reader serves both the cleaned images and the raw ones behind
 * the ghost table.
 */
#include "engine/hardware/drivers/MultiplexerMatDriver.h"

#include "engine/frame/Engine.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/VendorLibrary.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <set>

namespace karvel {

using namespace std::chrono_literals;

bool MultiplexerMatDriver::open(Plate &plate)
{
    if (!plate.open) {
        if (!vendorLibraryBound() || !vendorEntries().muxTest || vendorEntries().muxTest() != 0)
            return false;
    }
    m_filters = loadSensorFilters(plate);
    plate.scanRate = plate.capabilities().scanRate;
    plate.open = true;
    return true;
}

void MultiplexerMatDriver::close(Plate &plate)
{
    // Passing true stops the mat even when the setting keeps it measuring. It must come before
    // plate.open is cleared, because stopMeasuring refuses a closed plate.
    if (plate.measuring)
        stopMeasuring(plate, true);
    plate.open = false;
}

void MultiplexerMatDriver::readImage(const Plate &plate, std::span<uint8_t> image, bool clean)
{
    const VendorEntries &v = vendorEntries();
    std::fill(image.begin(), image.end(), uint8_t(0));
    int32_t ready = 0;
    v.muxGetPictures(&ready);
    // With no picture ready, the image stays blank from the fill above.
    if (ready <= 0)
        return;
    const auto mask = positionerMask(plate.capabilities().positionerMask ? engine().settings.positioner : 0);
    const std::set<int> hidden(mask.begin(), mask.end());
    int32_t largest = 0;
    for (int r = 8; r <= 55; ++r) {
        for (int c = 8; c <= 55; ++c) {
            // Rows and columns 8 to 55 are the central part of the library's grid, with columns
            // mirrored: r = 9, c = 10 fills cell 1 * 48 + 2 = 50 from library column 53.
            const int cell = (r - 8) * 48 + (c - 8);
            if (hidden.count(cell))
                continue;
            MuxValue value;
            v.muxGetWert(0, r, 63 - c, &value);
            image[size_t(cell)] = value.value;
            largest = std::max(largest, value.reading);
        }
    }
    if (!clean)
        return;
    // The test uses the strongest reading, not the byte stored in the image, and masked cells do
    // not count: a largest reading of 9 blanks the image, 10 keeps it.
    if (largest < 10)
        std::fill(image.begin(), image.end(), uint8_t(0));
    cleanMultiplexerFrame(image, m_filters, plate.ghosts);
}

int MultiplexerMatDriver::readImages(Plate &plate, int count, std::span<uint8_t> out)
{
    if (!plate.open)
        return -1;
    if (!plate.measuring)
        return -3;
    for (int k = 0; k < count; ++k)
        readImage(plate, out.subspan(size_t(k) * plate.cellsPerImage, plate.cellsPerImage), true);
    return 1;
}

int MultiplexerMatDriver::scanSpeed(Plate &plate)
{
    if (!plate.open || startMeasuring(plate) != 1)
        return 0;
    clock().sleepFor(30ms);
    const int speed = timedScanSpeed(plate);
    stopMeasuring(plate, engine().settings.stopAcquiContinue);
    return speed;
}

int MultiplexerMatDriver::startMeasuring(Plate &plate)
{
    if (plate.measuring)
        return 1;
    if (!plate.open || !vendorLibraryBound())
        return -1;
    const VendorEntries &v = vendorEntries();
    if (v.muxOpen() != 0)
        return -3;
    v.muxSetPictures(0);
    plate.measuring = true;
    v.muxMeasure();
    return 1;
}

int MultiplexerMatDriver::stopMeasuring(Plate &plate, bool stopAcquiContinue)
{
    // Answers 1 with plate.measuring still set, so the next startMeasuring returns at once without
    // opening the mat again.
    if (!stopAcquiContinue)
        return 1;
    if (!plate.open || !vendorLibraryBound())
        return -1;
    if (!plate.measuring)
        return -3;
    plate.measuring = false;
    vendorEntries().muxClose();
    return 1;
}

int MultiplexerMatDriver::buildGhostTable(Plate &plate)
{
    if (startMeasuring(plate) != 1)
        return KV_PLATE_NO_SUCH_MODE;
    std::vector<uint8_t> maximum(plate.cellsPerImage, 0), image(plate.cellsPerImage);
    for (int k = 0; k < 10; ++k) {
        if (k > 0)
            clock().sleepFor(100ms);
        QCoreApplication::processEvents();
        readImage(plate, image, false);
        // Each cell keeps its highest value of the ten images, so a cell loaded in just one of
        // them can still enter the list.
        for (size_t i = 0; i < image.size(); ++i)
            maximum[i] = std::max(maximum[i], image[i]);
    }
    stopMeasuring(plate, engine().settings.stopAcquiContinue);
    if (m_filters.useColumn())
        columnFilter(maximum, 48, 48);
    if (m_filters.useDiagonal())
        diagonalFilter(maximum);
    QStringList cells;
    // Cells are written by index, row * 48 + column, so row 1, column 2 appears as 50.
    for (size_t i = 0; i < maximum.size(); ++i)
        if (maximum[i] != 0)
            cells << QString::number(i);
    platform::IniFile ini(karvelIniPath());
    ini.writeString(QStringLiteral("lxm4848s"), QStringLiteral("GhostTable"), cells.join(u','));
    ini.save();
    return int(cells.size());
}

} // namespace karvel
