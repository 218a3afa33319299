/*
 * Holds the engine's current acquisition and takes a load through its stages: the row is read from
 * the database, the maximum images are rebuilt, then the results or the walking track are computed
 * from them. useAcquisition hands over to reloadAcquisition when the wanted key is not already
 * held, while loadSeparateAcquisition runs the same stages on an object of its own. The
 * computations read the engine's threshold and unit factors at the moment of the call, so a change
 * of either leaves earlier results outdated until recomputeResults runs. The remaining functions
 * answer questions about an acquisition that is already filled.
 */
#include "engine/data/CurrentAcquisition.h"

#include "engine/compute/MedialLateral.h"
#include "engine/data/AcquisitionStore.h"
#include "engine/data/ImageProcessing.h"
#include "engine/data/PosturoSlots.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/EngineTables.h"
#include "engine/frame/Translation.h"
#include "engine/frame/UserPrompt.h"
#include "engine/include/karvel.h"

#include <cmath>

namespace karvel {

namespace {

QString imageMessage(const QStringList &parts)
{
    return parts.join(QStringLiteral("\n\r"));
}

// Both load paths come through here, so a negative result that carries a reason is recorded with
// its key in one place. The result itself is passed on unchanged.
int32_t loadLogged(int32_t key, Acquisition &acq, PosturoTiming &timing)
{
    QString reason;
    const int32_t result = AcquisitionStore::loadPressure(EngineTables::shared(), key, acq, timing,
                                                          posturoPlateMode(), &reason);
    if (result < 0 && !reason.isEmpty())
        engineFailure(QStringLiteral("acquisition %1: %2").arg(key).arg(reason));
    return result;
}

} // namespace

Acquisition &currentAcquisition() { return engine().acquisition; }

bool acquisitionRunning() { return engine().acquiring; }

int32_t reloadAcquisition(int32_t key)
{
    EngineState &e = engine();
    // Cleared before anything can return, so a failure found after this call belongs to this load
    // and not to an earlier one.
    forgetEngineFailure();
    if (acquisitionRunning())
        return KV_ACQUISITION_RUNNING; // the acquisition being made is the current one until it is stored
    Acquisition &acq = e.acquisition;
    const int32_t result = loadLogged(key, acq, e.posturoTiming);
    if (result < 0) {
        // With key -1 the key test in useAcquisition cannot match, so the next request for this
        // acquisition loads it again.
        acq.key = -1;
        return result;
    }
    // The threshold for this platform must be in place before the derived data is computed,
    // because resultsContext and walkwayInput both read currentFilter.
    e.currentFilter = e.settings.filterForPlatform(int(acq.plate.platform));
    refreshDerivedData(acq);
    return result;
}

int32_t useAcquisition(int32_t key)
{
    const Acquisition &acq = currentAcquisition();
    // The test on key >= 0 keeps a request for -1 from matching an acquisition that was reset
    // after a failed load.
    if (acq.key == key && key >= 0 && acq.hasData)
        return acq.imageCount;
    return reloadAcquisition(key);
}

std::optional<Acquisition> loadSeparateAcquisition(int32_t key)
{
    EngineState &e = engine();
    Acquisition separate;
    // A copy is handed to the load, so the timing it may write does not replace the engine's. The
    // threshold used for the results remains the engine's current one.
    PosturoTiming timing = e.posturoTiming;
    if (loadLogged(key, separate, timing) < 0)
        return std::nullopt;
    refreshDerivedData(separate);
    return separate;
}

void refreshDerivedData(Acquisition &acq)
{
    // The maximum images come first because the computations that follow read the stream with them
    // included.
    rebuildMaximumImages(acq);
    recomputeResults(acq);
}

void recomputeResults(Acquisition &acq)
{
    // Emptying the sides makes sensorSides compute them again from the new results; without this
    // it would go on returning those of the old images.
    acq.sides = {};
    acq.results = {};
    acq.walk = {};
    if (acq.kind == KV_KIND_WALKWAY) {
        analyseWalk(acq);
        return;
    }
    try {
        acq.results = CalcResults(resultsContext(acq), reinterpret_cast<const uint8_t *>(acq.images.constData()));
        acq.maxLoadImage = int16_t(acq.results.maxLoadImage);
        acq.maxLoad = acq.results.maxLoad;
    } catch (...) {
        userPrompt().warn(QStringLiteral("TAcqui.CalcResults : unknown error"));
    }
}

WalkwayInput walkwayInput(const Acquisition &acq)
{
    const EngineState &e = engine();
    WalkwayInput in;
    in.columns = acq.plate.columns;
    // The row count is derived: 4096 cells in 64 columns give 64 rows. Zero columns give 0 rows
    // instead of a division by zero.
    in.rows = acq.plate.columns > 0 ? acq.cellsPerImage / acq.plate.columns : 0;
    in.recordedImages = acq.imageCount;
    // the stream must hold the global image after the recorded ones
    if (acq.images.size() >= qsizetype(acq.imageCount + 1) * acq.cellsPerImage)
        in.images = reinterpret_cast<const uint8_t *>(acq.images.constData());
    // Milliseconds between two images, so 50 images per second give 20; an unset frequency gives
    // 0.
    in.periodMs = acq.frequency > 0.f ? 1000.0 / acq.frequency : 0.0;
    in.pitchX = acq.plate.pitchX;
    in.pitchY = acq.plate.pitchY;
    in.weight = acq.weight;
    in.threshold = e.currentFilter;
    in.pressureFactor = e.units.pressureFactor;
    return in;
}

void analyseWalk(Acquisition &acq)
{
    // Cleared before the attempt, so an exception leaves an empty analysis and not the previous
    // one.
    acq.walk = {};
    try {
        acq.walk = analyseWalkway(walkwayInput(acq));
        acq.walk.key = acq.key;
    } catch (...) {
        engineLog(QStringLiteral("TOvResults.Calculate : Exception"));
    }
    // Only the text of a note goes through translation; its detail is appended as it is.
    for (const WalkNote &note : acq.walk.log)
        engineLog(kt(note.text) + note.detail);
}

ResultsContext resultsContext(const Acquisition &acq)
{
    const EngineState &e = engine();
    ResultsContext c;
    c.kind = acq.kind;
    c.recordedImages = acq.imageCount;
    c.columns = acq.plate.columns;
    c.rows = acq.plate.columns > 0 ? acq.cellsPerImage / acq.plate.columns : 0;
    c.pitchX = acq.plate.pitchX;
    c.pitchY = acq.plate.pitchY;
    c.weight = acq.weight;
    c.threshold = e.currentFilter;
    c.pressureFactor = e.units.pressureFactor;
    c.surfaceFactor = e.units.surfaceFactor;
    c.lengthFactor = e.units.lengthFactor;
    c.frequency = acq.frequency;
    const PlatformCapabilities &plate = acq.plate.capabilities();
    c.standingMorphology = !plate.walkway;
    c.globalMorphology = plate.globalMorphology;
    return c;
}

const std::vector<uint8_t> &sensorSides(Acquisition &acq, int foot)
{
    // An empty vector means not computed yet. The sides are computed at the first request and kept
    // in the acquisition, so the returned reference lives no longer than that acquisition. Any
    // foot other than 2 is taken as foot 1.
    std::vector<uint8_t> &sides = acq.sides[foot == 2 ? 1 : 0];
    if (sides.empty())
        sides = medialLateralSides(resultsContext(acq), acq.results, foot == 2 ? 2 : 1);
    return sides;
}

double pressureUnderPoint(const Acquisition &acq, int streamIndex, const QRect &drawRect, QPoint point,
                          uint8_t threshold, double pressureFactor)
{
    const auto cells = acq.image(streamIndex);
    const int columns = acq.plate.columns;
    const int rows = columns > 0 ? acq.cellsPerImage / columns : 0;
    if (cells.empty() || rows == 0)
        return -1.0;
    const double zoom = acq.zoomPercent / 100.0;
    const double cw = double(drawRect.width()) / columns * zoom;
    const double ch = double(drawRect.height()) / rows * zoom;
    // The picture is displaced by 4 pixels for each percent of zoom above 100: nothing at 100, 200
    // pixels on both axes at 150.
    const int scroll = int(std::nearbyint((acq.zoomPercent - 100.0) * 4.0));
    // With 64 columns drawn over 640 pixels at zoom 100 a cell is 10 pixels wide, so x = 27 rounds
    // to 3 and gives column 2. Close to the edge the rounding gives 0 and the subtraction -1,
    // which the maximum brings back to 0.
    const int column = std::max(0, int(std::nearbyint((point.x() + scroll) / cw)) - 1);
    const int row = std::max(0, int(std::nearbyint((point.y() + scroll) / ch)) - 1);
    if (column >= columns || row >= rows)
        return -1.0;
    const uint8_t v = cells[size_t(row * columns + column)];
    if (v <= threshold)
        return 0.0;
    if (acq.kind == KV_KIND_WALKWAY)
        return walkCellPressure(acq.walk, v, pressureFactor);
    const auto &records = acq.results.records;
    // An image without a record, or a largest load below 1, reads as no pressure; this also keeps
    // the division below from dividing by zero.
    if (size_t(streamIndex) >= records.size() || acq.results.maxLoad < 1)
        return 0.0;
    return records[size_t(streamIndex)].unitPressure * v / acq.results.maxLoad * pressureFactor;
}

int translateImageNumber(const Acquisition &acq, int image, int foot)
{
    if (oneImageKind(acq.kind))
        return 1;
    if (acq.kind != KV_KIND_DYNAMIC)
        return image;
    // For 20 recorded images half is 10: image 3 of foot 2 becomes 13, and any number above 10
    // becomes 21 for foot 1 or 22 for foot 2.
    const int half = acq.imageCount / 2;
    if (image > half)
        return foot == 2 ? acq.imageCount + 2 : acq.imageCount + 1;
    return foot == 2 ? image + half : image;
}

bool checkImageNumber(const Acquisition &acq, int &image, const char *function)
{
    const QString name = QString::fromLatin1(function);
    if (!acq.hasData) {
        userPrompt().warn(imageMessage({QStringLiteral("Acqui not loaded : %1").arg(image),
                                        QStringLiteral("Function         :") + name,
                                        QStringLiteral("Acqui ID         :%1").arg(acq.key),
                                        QStringLiteral("Acqui Type       :%1").arg(acq.kind),
                                        QStringLiteral("Acqui NbImg      :%1").arg(acq.imageCount)}));
        return false;
    }
    // The upper limit counts the maximum images behind the recorded ones: 20 dynamic images allow
    // 1 to 22, 20 walkway images 1 to 21. An unlisted kind keeps 0, so every number is refused.
    int last = 0;
    switch (acq.kind) {
    case KV_KIND_STATIC:
    case KV_KIND_SINGLE_IMAGE: last = 1; break;
    case KV_KIND_DYNAMIC: last = acq.imageCount + 2; break;
    case KV_KIND_POSTURO_PLATE:
    case KV_KIND_COUPLED:
    case KV_KIND_WALKWAY: last = acq.imageCount + 1; break;
    case KV_KIND_POSTURO_ONLY: last = acq.imageCount; break;
    default: last = 0; break;
    }
    if (image >= 1 && image <= last)
        return true;
    userPrompt().warn(imageMessage({QStringLiteral("Invalid img nr : %1").arg(image),
                                    QStringLiteral("Function       :") + name,
                                    QStringLiteral("Acqui ID       :%1").arg(acq.key),
                                    QStringLiteral("Acqui type     :%1").arg(acq.kind),
                                    QStringLiteral("Acqui NbImg    :%1").arg(acq.imageCount)}));
    // The caller's variable is changed, so a caller that carries on after the warning works with
    // the first image. The branch for missing data leaves the number as it was.
    image = 1;
    return false;
}

} // namespace karvel
