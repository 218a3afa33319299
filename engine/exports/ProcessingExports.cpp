// Reworking the current acquisition's images: moves, turns, centring, one foot, time windows
// and matrix exports.

#include "engine/data/AcquisitionStore.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/data/ImageProcessing.h"
#include "engine/data/MatrixExport.h"
#include "engine/display/DrawTarget.h"
#include "engine/display/PressureRendering.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/EngineTables.h"
#include "engine/include/karvel.h"
#include "platform/HomeFolder.h"

#include <QDir>
#include <QFile>

#include <cmath>

using namespace karvel;

namespace {

// Read afresh at each use, so a change of the engine's filter counts from the next operation on.
uint8_t threshold() { return engine().currentFilter; }

// Turns as the program asks: quarter turns, except on posturography acquisitions of the plates
// that turn them by half (a mirror for the Japanese dictionary).
int32_t turn(int32_t foot, bool clockwise)
{
    if (acquisitionRunning())
        return KV_ACQUISITION_RUNNING;
    Acquisition &acq = currentAcquisition();
    if (!acq.hasData)
        return KV_FAILED;
    // The foot number only selects which images are turned; the same range then serves whichever
    // of the three transformations applies.
    const ImageRange range = imageRange(acq, foot);
    // The direction plays no part in this branch: a half turn ends in the same place either way
    // and a mirror has none. KVRotateLeft and KVRotateRight therefore give the same image on these
    // plates.
    if (acq.kind == KV_KIND_POSTURO_PLATE && acq.plate.capabilities().posturoHalfTurn) {
        if (engine().dictionaryLanguage == 7)
            mirrorLeftRight(acq, range);
        else
            turnHalf(acq, range);
    } else if (!turnQuarter(acq, range, clockwise)) {
        return KV_NOT_DONE; // a quarter turn needs a square grid
    }
    // The derived data still describes the old orientation until this runs. A refused quarter turn
    // has already left above.
    refreshDerivedData(acq);
    return KV_DONE;
}

// True only if the file opened and took every byte. Truncate drops the tail of a longer earlier
// file. The folder must exist already, which is why KVExportMatrixDyn creates it first.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" {

int32_t KVMove(int32_t foot, int32_t direction)
{
    return guarded("KVMove", int32_t(KV_FAILED), [&]() -> int32_t {
        if (acquisitionRunning())
            return KV_ACQUISITION_RUNNING;
        Acquisition &acq = currentAcquisition();
        if (!acq.hasData)
            return KV_FAILED;
        // Checked before the cast to Direction, which would accept any number. A direction outside
        // 0 to 3 moves nothing and still counts as done.
        if (direction < 0 || direction > 3)
            return KV_DONE;
        // When moveImages returns false the refresh is skipped, and the caller still gets KV_DONE.
        if (moveImages(acq, imageRange(acq, foot), Direction(direction), threshold()))
            refreshDerivedData(acq);
        return KV_DONE;
    });
}

// Shares turn() with KVRotateRight, so both refuse a running acquisition and a quarter turn on a
// grid that is not square; the flag is their one difference.
int32_t KVRotateLeft(int32_t foot)
{
    return guarded("KVRotateLeft", int32_t(KV_FAILED), [&] { return turn(foot, false); });
}

int32_t KVRotateRight(int32_t foot)
{
    return guarded("KVRotateRight", int32_t(KV_FAILED), [&] { return turn(foot, true); });
}

// Works on the acquisition with this id, which becomes the current one. The centred images stay in
// memory: storing them takes a call to KVSaveModif.
int32_t KVCenter(int32_t id, int32_t foot)
{
    return guarded("KVCenter", int32_t(KV_FAILED), [&]() -> int32_t {
        if (useAcquisition(id) < 0)
            return KV_FAILED;
        Acquisition &acq = currentAcquisition();
        centreBoth(acq, foot, threshold());
        refreshDerivedData(acq);
        return KV_DONE;
    });
}

int32_t KVRecupOneFoot(int32_t foot)
{
    return guarded("KVRecupOneFoot", int32_t(KV_FAILED), [&]() -> int32_t {
        Acquisition &acq = currentAcquisition();
        // Starts again from the stored images, because an earlier call may have cleared the half
        // that is wanted now. Asking for foot 1 and then foot 2 would otherwise find foot 2
        // already gone.
        if (reloadAcquisition(acq.key) < 0)
            return KV_FAILED;
        if (foot == 1 || foot == 2) {
            // Must be measured before clearOtherHalf runs, since it compares the load of this half
            // with the whole plate. It is taken on the last recorded image.
            const double share = halfPlateLoadShare(acq, acq.imageCount - 1, foot, threshold());
            // A dynamic acquisition keeps separate images for each foot, so only those of this
            // foot are cleared; other kinds show both feet in the same images and take the full
            // range.
            const ImageRange range = imageRange(acq, acq.kind == KV_KIND_DYNAMIC ? foot : 0);
            clearOtherHalf(acq, range, foot);
            // The maximum images would still show the cleared half if they were not rebuilt here,
            // before the centring.
            rebuildMaximumImages(acq);
            centreHorizontally(acq, 0, threshold());
            centreVertically(acq, 0, threshold());
            // The share is a percentage: an 80 kg patient with 45 % on this foot is left with 36
            // kg. The refresh comes afterwards so that it works with the new weight.
            acq.weight *= share / 100.0;
            refreshDerivedData(acq);
        }
        // Recorded for other values too, where the reload alone has brought back both feet. The
        // twelve zones and the axis points later choose their foot from this field.
        acq.currentFoot = uint8_t(foot);
        return KV_DONE;
    });
}

// Mode 1 isolates each foot in its own images and centres it; any other mode undoes this by
// reloading the stored acquisition, which also drops other changes not yet saved.
int32_t KVManageGlobalFoot(int32_t mode)
{
    return guarded("KVManageGlobalFoot", int32_t(KV_FAILED), [&]() -> int32_t {
        if (acquisitionRunning())
            return KV_ACQUISITION_RUNNING;
        Acquisition &acq = currentAcquisition();
        if (mode != 1)
            return reloadAcquisition(acq.key) < 0 ? KV_FAILED : KV_DONE;
        if (!acq.hasData)
            return KV_FAILED;
        // Each foot goes through the same order: clear the other half, rebuild the maximum images,
        // centre. The derived data is refreshed once, when both feet are finished.
        for (int foot : {1, 2}) {
            clearOtherHalf(acq, imageRange(acq, foot), foot);
            rebuildMaximumImages(acq);
            centreBoth(acq, foot, threshold());
        }
        refreshDerivedData(acq);
        return KV_DONE;
    });
}

int32_t KVRotateFoot(int32_t id, int32_t leftAngle, int32_t rightAngle, bool save)
{
    return guarded("KVRotateFoot", int32_t(KV_FAILED), [&]() -> int32_t {
        if (useAcquisition(id) < 0)
            return KV_FAILED;
        Acquisition &acq = currentAcquisition();
        const int columns = acq.plate.columns;
        // The test keeps a plate without columns from dividing by zero. A grid of 2304 cells in 48
        // columns has 48 rows.
        const int rows = columns > 0 ? acq.cellsPerImage / columns : 0;
        const int angles[2] = {leftAngle, rightAngle};
        for (int foot = 1; foot <= 2; ++foot) {
            // An angle of 0 leaves the foot's images exactly as they are, so one foot can be
            // turned alone.
            if (angles[foot - 1] == 0)
                continue;
            // With the save flag every recorded image of the foot turns, else only its summary.
            const ImageRange range = save ? imageRange(acq, foot) : ImageRange{acq.imageCount + foot - 1, 1};
            // Positions count from 0 and the summaries lie just behind the recorded images: with
            // 40 recorded images and no save, foot 1 turns image 40 and foot 2 image 41.
            for (int i = range.first; i < range.first + range.count; ++i)
                rotateImage(acq.image(i), columns, rows, angles[foot - 1], threshold());
        }
        // Without the save flag the recorded images are unchanged, so only the results are
        // recomputed and nothing is written to the database.
        if (!save) {
            recomputeResults(acq);
            return KV_FAILED;
        }
        // The scale is settled first, so that the derived data and the saved record both rest on
        // the final cell values.
        normaliseTo255(acq);
        refreshDerivedData(acq);
        return AcquisitionStore::savePressure(EngineTables::shared(), acq);
    });
}

// Builds a separate sequence from one window of images per foot and saves it; the current
// acquisition is read but not changed.
int32_t KVCreateIntermediateSeq(int32_t leftFrom, int32_t leftTo, int32_t rightFrom, int32_t rightTo,
                                int32_t *count, int32_t *durationMs)
{
    return guarded("KVCreateIntermediateSeq", int32_t(KV_FAILED), [&]() -> int32_t {
        const Acquisition &acq = currentAcquisition();
        if (!acq.hasData)
            return KV_FAILED;
        auto sequence = intermediateSequence(acq, leftFrom, leftTo, rightFrom, rightTo);
        // A refused window leaves before either output is written.
        if (!sequence)
            return KV_FAILED;
        if (count)
            *count = sequence->imageCount;
        // Counts one full interval per image: 50 images at 20 ms give 1000 ms. Both outputs are
        // set before the save, so they are filled even if it fails.
        if (durationMs)
            *durationMs = int32_t(sequence->imageCount * sequence->msPerImage);
        return AcquisitionStore::savePressure(EngineTables::shared(), *sequence);
    });
}

// The point is in the coordinates of the draw target, so a target must have been set first.
// Refusals come back through the same double as the pressures.
double KVGetValue(int32_t id, int16_t image, uint8_t foot, int32_t x, int32_t y)
{
    return guarded("KVGetValue", double(KV_RESULT_NOT_LOADED), [&]() -> double {
        const DrawTarget &target = drawTarget();
        if (!target.isSet() || useAcquisition(id) < 0)
            return KV_RESULT_NOT_LOADED;
        const Acquisition &acq = currentAcquisition();
        int checked = image;
        if (!checkImageNumber(acq, checked, "KVGetValue"))
            return KV_RESULT_IMAGE_REFUSED;
        // Translated image numbers count from 1 and positions in the stream from 0, hence the
        // subtraction. The last argument converts the pressure to the user's unit.
        return pressureUnderPoint(acq, translateImageNumber(acq, image, foot) - 1, target.rect, QPoint(x, y), threshold(),
                                  engine().units.pressureFactor);
    });
}

// Works in three stages: gather the images of every file, write the matrices, then draw the
// pictures. A refused kind is thus found before anything is written.
int32_t KVExportMatrixDyn(int32_t format)
{
    return guarded("KVExportMatrixDyn", int32_t(KV_EXPORT_FAILED), [&]() -> int32_t {
        const Acquisition &acq = currentAcquisition();
        // Only an acquisition with a positive key is exported.
        if (acq.key <= 0)
            return KV_EXPORT_FAILED;
        // Each file with its images and the image its picture shows: the still image, a foot's
        // maximum image; a walkway's footprint windows with no picture of their own.
        struct File { const char *name; MatrixImages images; int columns; int firstNumber; int pictureImage; int foot; };
        std::vector<File> files;
        // File numbering counts from 1: a range starting at position 40 has 41 as its first
        // number.
        auto range = [&](const char *name, ImageRange r, int pictureImage, int foot) {
            files.push_back({name, matrixImages(acq, r), acq.plate.columns, r.first + 1, pictureImage, foot});
        };
        // Declared outside the switch because the walkway windows filled inside it must live until
        // the files are written.
        std::array<std::vector<std::vector<uint8_t>>, 2> windows;
        switch (acq.kind) {
        case KV_KIND_STATIC:
        case KV_KIND_SINGLE_IMAGE: range("St", imageRange(acq, 0), 0, 1); break;
        case KV_KIND_POSTURO_PLATE: range("Pos", imageRange(acq, 0), acq.imageCount, 1); break;
        case KV_KIND_DYNAMIC:
            // The two maximum images follow the recorded ones: with 80 recorded images, the left
            // picture shows position 80 and the right one 81.
            range("DynLF", imageRange(acq, 1), acq.imageCount, 1);
            range("DynRF", imageRange(acq, 2), acq.imageCount + 1, 2);
            break;
        case KV_KIND_WALKWAY: {
            const WalkwayInput in = walkwayInput(acq);
            for (uint8_t foot : {WalkFootLeft, WalkFootRight}) {
                const Footprint *print = nullptr;
                // Stops at the first footprint of this foot; later steps of the same foot are not
                // exported.
                for (int k = 0; k < acq.walk.count && !print; ++k)
                    if (acq.walk.footprints[k].foot == foot)
                        print = &acq.walk.footprints[k];
                // Both feet are required: if either has no usable footprint, the whole export is
                // refused.
                if (!print || print->firstImage < 0 || !in.images)
                    return KV_EXPORT_KIND_REFUSED;
                auto &own = windows[foot - 1];
                MatrixImages images;
                // The end is exclusive: a footprint from 12 to 15 gives images 12, 13 and 14. The
                // maximum turns an end before the start into an empty loop.
                for (int i = print->firstImage; i < std::max(print->endImage, print->firstImage); ++i)
                    own.push_back(footWindow(in.image(i), *print));
                for (const auto &window : own)
                    images.push_back(window);
                files.push_back({foot == WalkFootLeft ? "DynLF" : "DynRF", std::move(images), kFootWindow,
                                 print->firstImage + 1, -1, foot});
            }
            break;
        }
        default: return KV_EXPORT_KIND_REFUSED;
        }
        // The file names are fixed, so each export replaces the previous files of the same name
        // and format in this folder.
        const QString folder = platform::homePath(QStringLiteral("link"));
        QDir().mkpath(folder);
        // Format 2 writes raw bytes to .dat files; any other value writes text.
        const bool bytes = format == 2;
        for (const File &file : files) {
            const QString path = folder + u'/' + QLatin1String(file.name) + (bytes ? QStringLiteral(".dat") : QStringLiteral(".txt"));
            debugOutput(QStringLiteral("export ") + path);
            const QByteArray content = bytes ? matrixBytes(file.images, threshold())
                                             : matrixText(file.images, file.columns, threshold(), file.firstNumber);
            // The first failed write ends the export. Files written before it stay on the disk,
            // and no picture is drawn.
            if (!writeFile(path, content))
                return KV_EXPORT_FAILED;
        }
        Acquisition &drawn = currentAcquisition();
        for (const File &file : files) {
            // Walkway files carry -1 here and are skipped.
            if (file.pictureImage < 0)
                continue;
            DrawRequest request;
            request.imageIndex = file.pictureImage;
            request.foot = file.foot;
            request.axesStyle = acq.kind == KV_KIND_DYNAMIC ? 0 : 1;
            renderForPrint(drawn, request, QRect(0, 0, 400, 400), false)
                .save(folder + u'/' + QLatin1String(file.name) + QStringLiteral(".bmp"), "BMP");
        }
        // Reached once every matrix file is written; the code speaks for those files, not for the
        // pictures.
        return KV_DONE;
    });
}

} // extern "C"
