/*
 * Supplies the drivers' shared fallbacks: a refusal to build a ghost table, and a scan speed
 * measured by reading single images against the clock.
 */
#include "engine/hardware/PlateDriver.h"

#include "engine/hardware/Clock.h"
#include "engine/include/karvel.h"

#include <QCoreApplication>

#include <chrono>
#include <vector>

namespace karvel {

int PlateDriver::buildGhostTable(Plate &) { return KV_PLATE_NO_SUCH_MODE; }

int PlateDriver::timedScanSpeed(Plate &plate)
{
    using namespace std::chrono_literals;
    std::vector<uint8_t> image(plate.cellsPerImage);
    Clock &c = clock();
    const Clock::TimePoint start = c.now();
    int count = 0;
    while (c.now() - start < 500ms) {
        // Any negative answer ends the count, so a plate that fails at once gives 0; 30 images
        // read in time give 60.
        if (readImages(plate, 1, image) < 0)
            break;
        ++count;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return 2 * count;
}

} // namespace karvel
