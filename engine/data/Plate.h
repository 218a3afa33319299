#pragma once

#include "engine/data/PlatformTraits.h"

#include <QPointF>
#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <vector>

namespace karvel {

// A ghost cell (a sensor that reads without load) with the indexes of its right, left, upper
// and lower neighbours; -1 for a neighbour that is absent or itself a ghost.
struct GhostCell
{
    int32_t cell = 0;
    int32_t right = -1;
    int32_t left = -1;
    int32_t up = -1;
    int32_t down = -1;
    bool operator==(const GhostCell &) const = default;
};

// One pressure plate: a grid of sensors, each read as one byte per image, row after row.
struct Plate
{
    uint32_t platform = 0;
    QString name;
    uint8_t spare = 0;
    uint16_t columns = 0; // cells along X
    uint16_t rows = 0;    // cells along Y
    float pitchX = 0.f;   // mm
    float pitchY = 0.f;   // mm
    uint16_t cellsPerImage = 0;
    std::vector<GhostCell> ghosts;
    uint8_t noiseByte = 2;
    bool measuring = false;
    bool open = false;
    int32_t scanRate = 100;
    bool walkwayOption = false;
    bool normaliseImages = true;

    const PlatformCapabilities &capabilities() const { return capabilitiesOf(int(platform)); }

    // The copy an acquisition keeps: the device state (ghost list, measuring, walkway option)
    // stays with the current plate.
    Plate copyForAcquisition() const;
};

// Fills `plate` from the plates table by name; false when the name is not there.
bool loadPlateByName(const QSqlDatabase &db, const QString &name, Plate &plate);

// Fills `plate` from the plates table by platform number, for an acquisition made on it: a
// number outside the platforms fails. A walkway acquisition of whole modules keeps its own cell
// count and its column count follows from it.
bool loadPlateByNumber(const QSqlDatabase &db, int number, int cellsPerImage, Plate &plate);

// Centimetres from the plate centre, Y upward, of the centre of a grid cell.
QPointF gridToCentimetres(const Plate &plate, double column, double row);

} // namespace karvel
