#pragma once

#include "engine/compute/PressureResults.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace karvel {

// A walking track: C columns along the walk (the walker goes towards increasing columns) by R
// rows across it, row 0 at the top; the upper half carries the left foot, the lower half the
// right foot. The stream holds the N recorded images and then the global image (index N).
struct WalkwayInput
{
    const uint8_t *images = nullptr;
    int columns = 0;
    int rows = 0;
    int recordedImages = 0;      // N
    double periodMs = 0.0;       // T, 0 when the frequency is unknown
    double pitchX = 0.0;         // mm
    double pitchY = 0.0;         // mm
    double weight = 0.0;         // kg
    int threshold = 0;           // raw value at or below which a cell is empty
    double pressureFactor = 1.0; // kP, g/cm² to the pressure unit

    int cells() const { return columns * rows; }
    ImageGrid image(int index) const
    {
        return {images + static_cast<std::ptrdiff_t>(index) * cells(), columns, rows};
    }
};

// A diagnostic: its fixed text (translated where it is logged) and the values that follow it.
struct WalkNote
{
    const char *text;
    QString detail;
};
using WalkNotes = std::vector<WalkNote>;

constexpr int kMaxFootprints = 4;
constexpr int kWalkValueCount = 54;
enum WalkFoot : uint8_t { WalkFootUndecided = 0, WalkFootLeft = 1, WalkFootRight = 2 };

// One footprint zone of one image. Pressures are in the pressure unit, the force in newtons.
struct WalkZone
{
    int32_t count = 0;  // sensors with a value
    int64_t total = 0;  // raw values
    uint8_t maxValue = 0;
    int32_t surface = 0; // cm²
    double meanPressure = 0.0;
    double maxPressure = 0.0;
    double force = 0.0;
    ResultPoint centre;
};

struct WalkImage
{
    bool valid = false;
    ResultPoint centre;
    ResultPoint maximum;
    uint8_t maxValue = 0;
    int64_t total = 0;
    double meanPressure = 0.0;
    double maxPressure = 0.0;
    int32_t surface = 0;
    std::array<WalkZone, kMaxFootprints> zones{};
};

// The footprint's axis: row = slope x column + offset, and its angle in degrees.
struct FootAxis
{
    bool valid = false;
    double slope = 0.0;
    double offset = 0.0;
    double angle = 0.0;
};

struct Footprint
{
    int start = -1;      // b: first column (heel side)
    int end = -1;        // t: last column + 1
    int top = -1;        // first row with contact
    int bottom = -1;     // last row with contact
    int firstImage = -1; // s: heel contact
    int endImage = -1;   // e: one past the toe-off image
    uint8_t foot = WalkFootUndecided;
    FootAxis axis;
};

// The walking-track analysis of one pass.
struct WalkResults
{
    int32_t key = -1; // the acquisition analysed
    int threshold = 0; // and the threshold and pressure unit it was analysed with
    double pressureFactor = 1.0;
    double peakForce = 1.0;
    int32_t loadReference = 1;
    double unitPressure = 0.0;
    std::vector<WalkImage> images; // recorded images, then the global image
    uint8_t firstFoot = WalkFootUndecided;
    int count = 0;
    std::array<Footprint, kMaxFootprints> footprints{};
    std::array<double, kWalkValueCount> values{}; // the gait values by their documented index
    WalkNotes log; // diagnostics for the engine log

    // The zone (footprint index) a column belongs to.
    int zoneOf(int column) const;
};

// The whole analysis: footprints, first foot, contact times, per-image results, gait values
// and foot angles.
WalkResults analyseWalkway(const WalkwayInput &input);

// Footprints of the global image alone (no times, no sides when the column runs decided them).
struct FootprintSearch
{
    int count = 0;
    std::array<Footprint, kMaxFootprints> footprints{};
    uint8_t firstFoot = WalkFootUndecided;
    bool byColumnRuns = false;
    WalkNotes log;
};
FootprintSearch findFootprints(const ImageGrid &global, int threshold);

// The foot angle of a footprint on the global image; invalid when it cannot be measured.
FootAxis footAxis(const ImageGrid &global, const Footprint &footprint, int threshold);

// The pressure (pressure unit) of a raw cell value above the threshold, on the pass's load
// reference.
double walkCellPressure(const WalkResults &results, int value, double pressureFactor);

// Newtons from a mean pressure in g/cm² over a surface in cm².
inline double forceNewtons(double pressureGcm2, double surfaceCm2) { return pressureGcm2 * surfaceCm2 * 0.00980665; }

// One record of the per-image lists read by the program (KVResultOV).
struct WalkRecord
{
    float surface = 0.f;
    float maxPressure = 0.f;
    float meanPressure = 0.f;
    float total = 0.f;
    float reserved = 0.f;
    float last = 0.f;
};

// Selector of the lists: see KVResultOV in karvel.h. -1 fewer than 2 footprints, -2 a footprint
// index outside the count; otherwise the values (records flattened to 6 values each).
struct WalkList
{
    int32_t result = 1;
    std::vector<float> values;
};
WalkList walkList(const WalkResults &results, int selector, int footprint);

// The 64 x 64 window of a footprint, turned so that the walk goes up: window cell (row r,
// column c) of the track becomes (63 - c, r). Columns past the track read as 0.
constexpr int kFootWindow = 64;
int footWindowFirstColumn(const Footprint &footprint);
std::vector<uint8_t> footWindow(const ImageGrid &image, const Footprint &footprint);

} // namespace karvel
