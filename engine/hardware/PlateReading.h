#pragma once

#include "engine/data/Acquisition.h"
#include "engine/data/Plate.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace karvel {

// The reading loops every acquisition sequence is built from: scans from the plate, images
// averaged over scans, recordings into a scan buffer resampled afterwards, one foot of a dynamic
// acquisition, and the live image. They run on the main thread and keep the user interface alive;
// KVCancel (the idle flag) stops them.

// How a read or a recording ended: Refused, the user refused a foot; Cancelled, a parameter
// dialog was cancelled before anything was read.
enum class Outcome { Done, Stopped, Refused, Cancelled, PlateFault, NoData };

// Flags the exports flip while a loop runs (the idle flag is the engine's own).
struct AcquisitionFlags
{
    bool validated = false;
    bool paused = false;
    bool finishEarly = false; // "&Terminer": a recording stops keeping what it holds
};
AcquisitionFlags &acquisitionFlags();

// The milliseconds per image of each foot of the last dynamic acquisition, -1 until measured.
std::array<int32_t, 2> &lastFootPeriods();

void processMessages();
bool stopRequested();

// The most a recording's scan buffer may take: far above any plate (a 64 x 64 plate at 220
// scans a second fills 1 GiB in 20 minutes).
inline constexpr int64_t kMaxScanBufferBytes = int64_t(1) << 30;

// The scans a foot read or a posturography recording keeps, and the resampling of them.
struct ScanBuffer
{
    int cells = 0;
    int capacity = 0; // M scans
    int held = 0;
    // Scans are written before they are read: the buffer is not cleared, so that making it
    // room for a 10-second recording costs nothing between the live image and the recording
    // (the plate's queue would overflow meanwhile).
    std::unique_ptr<uint8_t[]> bytes;

    // std::bad_alloc, with nothing allocated, beyond kMaxScanBufferBytes.
    void reset(int cellsPerScan, int capacityScans);
    uint8_t *scan(int k) { return bytes.get() + size_t(k) * size_t(cells); }
    const uint8_t *scan(int k) const { return bytes.get() + size_t(k) * size_t(cells); }
};

// `count` images taken evenly from the scans held (image k = scan round(k × held / count));
// false when no scan is held.
bool resampleScans(const ScanBuffer &scans, int count, uint8_t *out);

// The scans the plate delivers in `durationMs` (M), at most what an int counts.
int rawCapacity(const Plate &plate, int64_t durationMs);

// `count` scans into `out`; what the read's result means for a recording.
Outcome readScans(Plate &plate, int count, uint8_t *out);
// One image, the per-cell mean of `scans` scans.
Outcome readAveraged(Plate &plate, int scans, uint8_t *out);

// Fills the scan buffer for `durationMs` from the first read, `perRead` scans at a time (or one
// image averaged over `perRead` scans), never past its capacity; `pauseMs` between reads on the
// plates that do not pace themselves; the progress window counts to `progressTotal`.
Outcome recordScans(Plate &plate, ScanBuffer &scans, int perRead, int64_t durationMs, int pauseMs,
                    int progressTotal, bool averaged);

// Empties `acq` for a new recording of `imageCount` images on `plate`.
void prepareAcquisition(Acquisition &acq, const Plate &plate, int kind, int imageCount, double frequency);
void normaliseWhenAsked(Acquisition &acq);
// A finished recording: it has data, its maximum images and, with video, the mark of it (VP 1).
void completeRecording(Acquisition &acq);

// One scan as a single-image acquisition (the live image).
Outcome readSingle(Plate &plate, Acquisition &acq);

// The centres of pressure of one image of the plate, the mean of `scans` scans, whose results
// take `weight` kg: the whole plate's and each half's (invalid without load).
struct LiveCentres
{
    ResultPoint whole;
    std::array<ResultPoint, 2> feet;
    std::array<double, 2> loadShares{}; // each foot's % of the image's load
};
Outcome readLiveCentres(Plate &plate, int scans, double weight, LiveCentres &out);

// One foot of a dynamic acquisition: waits for the foot, records `durationMs`, resamples `n`
// images into `out` and, when asked, replays them and lets the user confirm the foot.
Outcome footRead(Plate &plate, Acquisition &acq, int foot, int durationMs, int frequency, int n, bool confirm,
                 bool progress, uint8_t *out);

// The live image until the user validates or stops; a plate that answered without a frame is
// read again, the window keeping the last image drawn. PlateFault, or how the last read went.
Outcome liveLoop(Plate &plate, Acquisition &acq);

// Draws image `index` of `acq` in the drawing window, as the live image and replays show it.
void drawLiveImage(Acquisition &acq, int index, int foot);

// The progress window of a recording.
void showProgress(int total);
void hideProgress();

// Tells the user why a read failed, hides the engine's windows and ends the run.
void reportReadFailure(bool outOfMemory);

// Every read of the plate for an acquisition: whatever goes wrong inside loses the acquisition
// (no data) with a message, never the program, and leaves no engine window up.
template <typename Read>
Outcome readPlatform(Read read)
{
    try {
        return read();
    } catch (const std::bad_alloc &) {
        reportReadFailure(true);
    } catch (...) {
        reportReadFailure(false);
    }
    return Outcome::NoData;
}

} // namespace karvel
