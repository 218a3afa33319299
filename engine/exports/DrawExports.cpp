// Drawing pressure images on the program's windows, into files and onto the clipboard.

#include "engine/data/CurrentAcquisition.h"
#include "engine/display/DisplayState.h"
#include "engine/display/DrawTarget.h"
#include "engine/display/MeasuringTool.h"
#include "engine/display/Palette.h"
#include "engine/display/PictureFiles.h"
#include "engine/display/PressureRendering.h"
#include "engine/display/TrueScalePage.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/Engine.h"
#include "engine/frame/UserPrompt.h"
#include "engine/hardware/Acquire.h"
#include "engine/include/karvel.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

using namespace karvel;

namespace {

// Axes style of a drawing: standing views and single recordings 1, dynamic recordings 0.
int axesStyleFor(const Acquisition &acq) { return acq.kind == KV_KIND_DYNAMIC ? 0 : 1; }

// One image of `acq` as the program numbers it; nothing when the number is refused.
std::optional<DrawRequest> requestFor(const Acquisition &acq, int image, int foot, int kind, const char *function)
{
    // The check takes its number by a variable of its own, and a refusal leaves the caller with no
    // request at all.
    int checked = image;
    if (!checkImageNumber(acq, checked, function))
        return std::nullopt;
    DrawRequest request;
    request.kind = kind;
    // The translated number counts from 1, the request's index from 0.
    request.imageIndex = translateImageNumber(acq, image, foot) - 1;
    request.foot = foot == 2 ? 2 : 1;
    request.axesStyle = axesStyleFor(acq);
    return request;
}

// The rows and columns of the grid of `count` images; a walkway grid is three times taller
// than wide and still holds every image.
QSize gridShape(int count, bool walkway)
{
    if (!walkway) {
        // The smallest square that holds them all: 10 images need ceil(3.16) = 4, so a 4 x 4 grid
        // with 6 cells left empty.
        const int g = int(std::ceil(std::sqrt(double(count))));
        return {g, g};
    }
    // For 40 images, ceil(sqrt(120)) gives 11 rows. A third of that is 3 columns, which hold only
    // 33, so the second term, 40 / 11 rounded up, raises it to 4.
    const int rows = int(std::ceil(std::sqrt(3.0 * count)));
    const int columns = std::max(rows / 3, (count + rows - 1) / rows);
    return {columns, rows};
}

// The options of a grid of images: captions and axes on, icons, foot paths and maxima off.
DrawOptions gridOptions(DrawOptions o)
{
    // `o` is a copy, so the caller's options do not change. Options not named in this function
    // keep the value they came with; the global underlay is one of them.
    o.set(KV_OPT_CAPTION, 1);
    o.set(KV_OPT_MEASURES, 0);
    o.set(KV_OPT_AXES, 1);
    for (int code : {KV_OPT_CENTRE_ICON, KV_OPT_LEFT_CENTRE_ICON, KV_OPT_RIGHT_CENTRE_ICON, KV_OPT_MAXIMUM_ICON,
                     KV_OPT_LEFT_PATH, KV_OPT_RIGHT_PATH, KV_OPT_MAXIMA_LINE})
        o.set(code, 0);
    o.set(KV_OPT_GAIT_LINE, 1);
    return o;
}

QImage renderGrid(Acquisition &acq, int first, int last, QSize size)
{
    QImage buffer(size, QImage::Format_RGB32);
    buffer.fill(palette().colour(kBackground));
    const int count = last - first + 1;
    const QSize shape = gridShape(count, acq.kind == KV_KIND_WALKWAY);
    const double cellWidth = double(size.width()) / shape.width();
    const double cellHeight = double(size.height()) / shape.height();
    // One foot serves the whole grid, chosen from its first image: with 40 images, a grid starting
    // at 20 takes foot 1 and one starting at 21 takes foot 2.
    const int foot = first <= acq.imageCount / 2 ? 1 : 2;
    RenderSettings settings = currentRenderSettings(acq, 1, foot);
    settings.options = gridOptions(settings.options);
    settings.tickMarks = false;
    settings.captionCount = false;
    QPainter painter(&buffer);
    for (int n = 0; n < count; ++n) {
        const int column = n % shape.width();
        const int row = n / shape.width();
        // Positions come from the product, not from a running sum, so rounding does not build up
        // along a row. QRect includes both corners, hence the - 1. With 1000 pixels for 3 columns
        // the cells cover 0-332, 333-665 and 667-999, and column 666 keeps the background colour.
        const int left = int(std::nearbyint(column * cellWidth));
        const int top = int(std::nearbyint(row * cellHeight));
        const QRect cell(QPoint(left, top), QPoint(int(std::nearbyint(cellWidth + left)) - 1,
                                                   int(std::nearbyint(cellHeight + top)) - 1));
        DrawRequest request;
        request.kind = KV_DRAW_NORMAL;
        // `first` counts from 1: a grid starting at image 5 begins with index 4.
        request.imageIndex = first - 1 + n;
        request.foot = foot;
        request.axesStyle = 3;
        painter.drawImage(cell.topLeft(), renderPressureImage(acq, request, cell, settings));
    }
    return buffer;
}

bool saveImage(const QImage &image, const QString &file)
{
    // Any suffix other than bmp or png, or none at all, gives JPEG data under the name as passed.
    const QString suffix = QFileInfo(file).suffix().toLower();
    return image.save(file, suffix == QLatin1String("bmp") ? "BMP" : suffix == QLatin1String("png") ? "PNG" : "JPG");
}

QRect rectFromEdges(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Width and height are narrowed to 16 bits. A difference of 40000 becomes -25536, which makes
    // the rectangle empty, and KVSaveToFile and KVCopyToClipBoard refuse that.
    return QRect(left, top, int16_t(right - left), int16_t(bottom - top));
}

} // namespace

extern "C" {

// The edges arrive as top, left, bottom, right, while rectFromEdges wants left, top, right,
// bottom. Must be called before the drawing functions that deliver to the target, which refuse to
// work until one is set.
void KVInitDraw(void *window, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right)
{
    guardedVoid("KVInitDraw", [&] {
        // During shutdown the former target is left as it was.
        if (QCoreApplication::closingDown())
            return;
        DrawTarget &target = drawTarget();
        target.window = static_cast<QWidget *>(window);
        // A window and a direct painter are alternatives, so choosing the window drops the
        // painter.
        target.directPainter = nullptr;
        target.rect = rectFromEdges(left, top, right, bottom);
        engine().drawingWindow = target.window.data();
        displayState().pendingTrace.reset();
        // The measuring tool follows the new rectangle, except when there is no tool or the engine
        // was started in posturography plate mode.
        if (TfmToolMes *tool = measuringTool(); tool && !(engine().initFlags & KV_INIT_POSTURO_PLATE_MODE))
            tool->setDrawingRect(target.rect);
    });
}

int32_t KVDraw(int32_t id, int16_t image, uint8_t foot, int32_t kind)
{
    return guarded("KVDraw", int32_t(KV_DRAW_NOT_LOADED), [&]() -> int32_t {
        const DrawTarget &target = drawTarget();
        if (!target.isSet())
            return KV_DRAW_NO_TARGET;
        // Makes the acquisition current. When that fails the target is cleared, so the picture of
        // another acquisition does not stay under this id.
        if (useAcquisition(id) < 0) {
            clearDrawTarget(target);
            return KV_DRAW_NOT_LOADED;
        }
        Acquisition &acq = currentAcquisition();
        // Kinds above the walkway are reported as drawn although nothing is painted.
        if (acq.kind > KV_KIND_WALKWAY)
            return KV_DRAWN;
        // One number past the recorded images is allowed, for the global image: a pass of 40
        // accepts 1 to 41.
        if (acq.kind == KV_KIND_WALKWAY && (image <= 0 || image > acq.imageCount + 1))
            return KV_DRAW_OUTSIDE_PASS;
        const auto request = requestFor(acq, image, foot, kind, "KVDraw");
        if (!request)
            return KV_DRAW_IMAGE_REFUSED;
        // Foot and image are stored on the acquisition before the settings are derived from it.
        acq.currentFoot = uint8_t(request->foot);
        acq.currentImage = uint16_t(request->imageIndex);
        const RenderSettings settings = currentRenderSettings(acq, kind, request->foot);
        deliverToTarget(target, renderPressureImage(acq, *request, target.rect, settings));
        // Takes effect after this picture and lasts: later drawings find tick marks and measures
        // switched on.
        if (kind == KV_DRAW_SENSORS) {
            displayState().tickMarks = true;
            engine().drawOptions.set(KV_OPT_MEASURES, 1);
        }
        return KV_DRAWN;
    });
}

int32_t KVDrawMulti(int32_t id, int32_t first, int32_t last)
{
    return guarded("KVDrawMulti", int32_t(KV_DRAW_NOT_LOADED), [&]() -> int32_t {
        const DrawTarget &target = drawTarget();
        if (!target.isSet())
            return KV_DRAW_NO_TARGET;
        if (useAcquisition(id) < 0)
            return KV_DRAW_NOT_LOADED;
        Acquisition &acq = currentAcquisition();
        if (oneImageKind(acq.kind))
            return KV_DRAW_ONE_IMAGE;
        // Numbers count from 1, and a grid needs at least two images: 3 to 3 is refused, 3 to 4 is
        // drawn.
        if (first < 1 || last > acq.imageCount || last - first < 1)
            return KV_DRAW_IMAGE_REFUSED;
        deliverToTarget(target, renderGrid(acq, first, last, target.rect.size()));
        return KV_DRAWN;
    });
}

// Takes height before width, unlike the QSize built from them.
int32_t KVDrawMultiSave(int32_t id, int32_t first, int32_t last, int32_t height, int32_t width, const char *fileName)
{
    return guarded("KVDrawMultiSave", int32_t(KV_NOT_DONE), [&]() -> int32_t {
        if (useAcquisition(id) < 0 || width <= 0 || height <= 0)
            return KV_NOT_DONE;
        Acquisition &acq = currentAcquisition();
        if (first < 1 || last > acq.imageCount || last - first < 1)
            return KV_NOT_DONE;
        // Saved grids have a white background with black texts, axes and contours. The palette is
        // covered by the guard, while the draw options are put back by hand after rendering.
        PaletteGuard saved;
        palette().set(kBackground, windowsColour(255, 255, 255));
        for (int slot : {int(kTexts), int(kAxes), int(kIsoContour)})
            palette().set(slot, 0);
        const DrawOptions chosen = engine().drawOptions;
        // Has to be switched off here because gridOptions leaves the underlay as it finds it.
        engine().drawOptions.set(KV_OPT_GLOBAL_UNDERLAY, 0);
        const QImage grid = renderGrid(acq, first, last, QSize(width, height));
        engine().drawOptions = chosen;
        // The file is a BMP whatever its suffix. Without a name the grid goes to the clipboard,
        // and the result is KV_DONE even when there is no clipboard.
        if (fileName)
            return grid.save(QString::fromUtf8(fileName), "BMP") ? KV_DONE : KV_PICTURE_NOT_WRITTEN;
        if (QGuiApplication::clipboard())
            QGuiApplication::clipboard()->setImage(grid);
        return KV_DONE;
    });
}

int32_t KVSaveToFile(int32_t id, int16_t image, uint8_t foot, int32_t kind, int32_t left, int32_t top,
                     int32_t right, int32_t bottom, const char *fileName, bool trueScale)
{
    return guarded("KVSaveToFile", int32_t(KV_NOT_DONE), [&]() -> int32_t {
        const QRect rect = rectFromEdges(left, top, right, bottom);
        // Works on an acquisition loaded for this call, so the one the program is showing stays
        // current.
        auto working = loadSeparateAcquisition(id);
        if (!working || !fileName || rect.isEmpty())
            return KV_NOT_DONE;
        auto request = requestFor(*working, image, foot, kind, "KVSaveToFile");
        if (!request)
            return KV_NOT_DONE;
        const QImage picture =
            renderForPrint(*working, *request, rect, engine().drawOptions.isOn(KV_OPT_GREY_LEVELS));
        const QString file = QString::fromUtf8(fileName);
        bool written = saveImage(picture, file);
        // The page is built from the file just written, read back, and then replaces it under the
        // same name. The first write must therefore succeed, and a JPEG is compressed twice.
        if (written && trueScale) {
            const QSize dpi = printerResolution();
            written = saveImage(trueScalePage(QImage(file), dpi.width(), dpi.height()), file);
        }
        return written ? KV_DONE : KV_PICTURE_NOT_WRITTEN;
    });
}

int32_t KVCopyToClipBoard(int32_t id, int16_t image, uint8_t foot, int32_t kind, int32_t left, int32_t top,
                          int32_t right, int32_t bottom)
{
    return guarded("KVCopyToClipBoard", int32_t(KV_NOT_DONE), [&]() -> int32_t {
        const QRect rect = rectFromEdges(left, top, right, bottom);
        auto working = loadSeparateAcquisition(id);
        if (!working || rect.isEmpty())
            return KV_NOT_DONE;
        auto request = requestFor(*working, image, foot, kind, "KVCopyToClipBoard");
        if (!request)
            return KV_NOT_DONE;
        if (kind == KV_DRAW_PRESSURE_TIME || kind == KV_DRAW_CONTACT_TIME)
            currentAcquisition().currentFoot = uint8_t(request->foot);
        // Grey levels are always off here, whereas KVSaveToFile follows the option.
        const QImage picture = renderForPrint(*working, *request, rect, false);
        if (QGuiApplication::clipboard())
            QGuiApplication::clipboard()->setImage(picture);
        return KV_DONE;
    });
}

// Mode 1 draws the sensors without overlays, mode 2 writes a file without overlays, and any other
// mode draws the normal image with overlays. A target is needed even for the file, because its
// rectangle sets the picture's size.
uint8_t KVDrawStepDyn(int32_t mode, int32_t step)
{
    return guarded("KVDrawStepDyn", uint8_t(KV_STEP_DRAW_FAILED), [&]() -> uint8_t {
        const DrawTarget &target = drawTarget();
        if (!target.isSet())
            return KV_STEP_NO_TARGET;
        PaletteGuard saved;
        // Loading the step makes it the current acquisition, so currentAcquisition() must not be
        // read before this.
        if (modifyStep(KV_STEP_LOAD, step, 0) != KV_DONE) {
            clearDrawTarget(target);
            return KV_STEP_NOT_FOUND;
        }
        Acquisition &acq = currentAcquisition();
        // The step's global image, alone: the underlay stays off after the call.
        engine().drawOptions.set(KV_OPT_GLOBAL_UNDERLAY, 0);
        const bool toFile = mode == 2;
        DrawRequest request;
        request.kind = mode == 1 ? KV_DRAW_SENSORS : KV_DRAW_NORMAL;
        // Indexes count from 0, so imageCount is the one after the last recorded image: the global
        // image.
        request.imageIndex = acq.imageCount;
        request.axesStyle = 0;
        request.forFile = toFile;
        // Taken after the underlay has been switched off; the two options below are changed in
        // this copy only.
        RenderSettings settings = currentRenderSettings(acq, request.kind, 1);
        settings.options.set(KV_OPT_OVERLAYS, mode == 1 || toFile ? 0 : 1);
        settings.options.set(KV_OPT_MEASURES, 0);
        try {
            // Only the file gets a white background; on screen the palette's own colour stays.
            if (toFile)
                palette().set(kBackground, windowsColour(255, 255, 255));
            const QImage picture = renderPressureImage(acq, request, target.rect, settings);
            if (toFile)
                savePrivatePicture(picture, QStringLiteral("_system.bmp"));
            else
                deliverToTarget(target, picture);
        } catch (const std::exception &) {
            userPrompt().warn(QStringLiteral("Draw Error : \n\rId %1\n\rnb img %2\n\r").arg(step).arg(acq.imageCount));
            return KV_STEP_DRAW_FAILED;
        }
        return KV_STEP_DRAWN;
    });
}

int32_t KVGetPictureFile(char *text, int32_t size)
{
    return guarded("KVGetPictureFile", int32_t(0), [&] { return copyText(lastPicturePath(), text, size); });
}

void KVIsoSetPc(uint8_t p1, uint8_t p2, uint8_t p3)
{
    guardedVoid("KVIsoSetPc", [&] {
        // The three percentages are stored as given, with no check of their range or order.
        int *iso = engine().settings.isoPercent;
        iso[0] = p1;
        iso[1] = p2;
        iso[2] = p3;
    });
}

uint8_t KVIsoGetPc(uint8_t *p1, uint8_t *p2, uint8_t *p3)
{
    return guarded("KVIsoGetPc", uint8_t(0), [&] {
        const int *iso = engine().settings.isoPercent;
        if (p1)
            *p1 = uint8_t(iso[0]);
        if (p2)
            *p2 = uint8_t(iso[1]);
        if (p3)
            *p3 = uint8_t(iso[2]);
        // The third percentage is also the return value, so a caller can pass three null pointers
        // and still read it.
        return uint8_t(iso[2]);
    });
}

void KVSetOutilsDraw(int32_t switches, double heightRatio, const char *leftPicture, const char *rightPicture)
{
    guardedVoid("KVSetOutilsDraw", [&] {
        DisplayState &d = displayState();
        // Only the low byte is kept: 0x103 becomes 0x03.
        d.posturoSwitches = uint8_t(switches & 0xFF);
        d.heightRatio = heightRatio;
        // A null left picture leaves both pictures as they are, so the right one cannot be changed
        // alone.
        if (!leftPicture)
            return;
        auto loadIfThere = [](const char *file) {
            const QString path = QString::fromUtf8(file ? file : "");
            // A path that does not exist gives a null image, which replaces the former picture.
            return QFileInfo::exists(path) ? QImage(path) : QImage();
        };
        d.leftPicture = loadIfThere(leftPicture);
        d.rightPicture = loadIfThere(rightPicture);
    });
}

} // extern "C"
