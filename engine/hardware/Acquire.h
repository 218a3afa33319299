#pragma once

#include "engine/data/Acquisition.h"
#include "engine/data/Plate.h"

#include <cstdint>

namespace karvel {

// Flags the exports flip while a loop runs (the idle flag is the engine's own).
struct AcquisitionFlags
{
    bool validated = false;
    bool paused = false;
};
AcquisitionFlags &acquisitionFlags();

// KVCreate for kinds 0 to 3: the new key or a KV_CREATE_... error.
int32_t createAcquisition(int kind, double weight, uint16_t *videoResult, bool noDialog, bool videoAllowed);

// The scans a foot read or a posturography recording keeps, and the resampling of them.
struct ScanBuffer
{
    int cells = 0;
    int capacity = 0; // M scans
    int held = 0;
    std::vector<uint8_t> bytes;

    void reset(int cellsPerScan, int capacityScans);
    uint8_t *scan(int k) { return bytes.data() + size_t(k) * size_t(cells); }
};

// `count` images taken evenly from the scans held (image k = scan round(k × held / count));
// false when no scan is held.
bool resampleScans(const ScanBuffer &scans, int count, uint8_t *out);

// One foot's step into the temporary step table (KVCreateStepDyn): the step key, or -1 (also
// while another acquisition runs).
// `values` receives, for each image of the step up to `capacity`, its loaded surface, mean
// pressure and force.
int32_t createStep(bool first, double weight, uint8_t *foot, double *values, int capacity, bool noDialog);
// Edits, loads or assembles temporary steps (KVModifyStepDyn); -3 while an acquisition runs.
int32_t modifyStep(int action, int32_t step, int32_t second);

// Scans per second the plate delivers (KVScanSpeed).
int32_t measureScanSpeed(Plate &plate);

// The images per foot of the last dynamic acquisition, measured in milliseconds.
std::array<int32_t, 2> &lastFootPeriods();

} // namespace karvel
