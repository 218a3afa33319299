/*
** karvel.h: the export table of the Karvel measurement engine (libkarvel.so).
**
** Conventions shared by every function here:
**  - Results are 32-bit integers unless stated: 1 (or a positive key, count or size) is success,
**    0 means nothing was done or found, negative values are errors listed with each function.
**    No exception ever leaves the library.
**  - Text going in is UTF-8, NUL-terminated, owned by the caller.
**  - Text coming out is written into a buffer the caller owns: (text, size). The engine writes at
**    most `size` bytes including the terminating NUL and returns the full length of the text in
**    bytes, without the NUL, as snprintf does; a NULL text with size 0 asks for the length only.
**  - Nothing is freed across the boundary. An address the engine hands out (an image) stays valid
**    until the current acquisition changes; the caller never frees or writes through it.
**    Buffers the caller passes in are sized from the record queries; the engine never writes
**    past the size those queries gave.
**  - Window handles are QWidget* and device contexts are QPainter* (already active), carried as
**    void*. Messages to the program are QEvents whose type() is the message number (below);
**    see KVMessageEvent.
**  - Every function runs on the program's main thread.
*/
#ifndef KARVEL_H
#define KARVEL_H

#include <stdbool.h>
#include <stdint.h>

#if defined(KARVEL_BUILDING)
#define KV_API __attribute__((visibility("default")))
#else
#define KV_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Engine version as a number: KVGetConfiguration(KV_CONF_VERSION) returns it. */
#define KV_VERSION_NUMBER 580

/* Measure kinds: TypeAcq of a stored acquisition. */
enum {
    KV_KIND_STATIC = 0,
    KV_KIND_DYNAMIC = 1,
    KV_KIND_POSTURO_PLATE = 2,   /* posturography on the pressure plate */
    KV_KIND_SINGLE_IMAGE = 3,
    KV_KIND_COUPLED = 4,         /* pressure plate and posturography plate together */
    KV_KIND_WALKWAY = 5,
    KV_KIND_POSTURO_ONLY = 6     /* recording of the posturography plate alone */
};

/* KVInit flags. */
enum {
    KV_INIT_DYNAMIC_DIALOG = 1 << 0,
    KV_INIT_POSTURO_DIALOG = 1 << 1,
    KV_INIT_POSTURO_PLATE_MODE = 1 << 2,
    KV_INIT_OPEN_POSTURO_PLATE = 1 << 10
};

/* KVInit results. */
enum {
    KV_INIT_OK = 1,
    KV_INIT_POSTURO_LOADED = 2,     /* the posturography plate carries a load */
    KV_INIT_WRONG_PROCESS = -1,
    KV_INIT_ALREADY_DONE = -2,
    KV_INIT_EXCEPTION = -3,
    KV_INIT_PLATE_NOT_FOUND = -5,
    KV_INIT_POSTURO_FAULT = -6
};

/* KVSetConfiguration / KVGetConfiguration codes beyond the draw options 1..28. */
enum {
    KV_CONF_LANGUAGE = 38,
    KV_CONF_VERSION = 39,
    KV_CONF_FILTER = 40,
    KV_CONF_WALK_ZOOM = 41,
    KV_CONF_DRAW_OFFSET = 42,
    KV_CONF_USB_VERSION_1 = 45,
    KV_CONF_USB_VERSION_2 = 46
};

/* Messages from the engine to the program's window (QEvent types). */
enum {
    KV_MSG_PRINT_REQUEST = 0x7F11,  /* wParam 8: the comparison window asks for its printout */
    KV_MSG_MEASURES_CHANGED = 0x7F12,
    KV_MSG_VIDEO_START = 0x7F19,    /* wParam foot */
    KV_MSG_VIDEO_END = 0x7F1A,
    KV_MSG_WINDOW_CLOSED = 0x7F1D,  /* a live window or the measuring tool closed */
    KV_MSG_VIDEO_TIMING = 0x7F24    /* wParam foot, lParam start tick (ms) */
};

/* Acquisition load results, shared by every function that names an acquisition. */
enum {
    KV_LOAD_NO_RECORD = -1,
    KV_LOAD_PLATE_UNKNOWN = -2,
    KV_LOAD_READ_ERROR = -3,
    KV_LOAD_NO_IMAGE_DATA = -4,
    KV_LOAD_POSTURO_MISSING = -5
};

/* KVCreate results besides the new key. */
enum {
    KV_CREATE_DIALOG_CANCELLED = -1,
    KV_CREATE_NO_WINDOW = -2,
    KV_CREATE_BUSY = -3,          /* an acquisition is already running */
    KV_CREATE_CANCELLED = -3,     /* the user stopped the live image, or a walkway pass */
    KV_CREATE_NO_DATA = -5,       /* nothing acquired, or a recording stopped from the progress window */
    KV_CREATE_PLATE_FAULT = -6
};

/* Result records: 32-bit reals read by position. Surfaces are in the surface unit and pressures
   in the pressure unit chosen by the program (KVSetUnitPressure, KVSetMesureSystem), except
   where a function says otherwise. */
typedef struct TResultValues {
    float surface;
    float maxPressure;
    float meanPressure;
} TResultValues;

typedef struct TLoadShare {
    float surface;
    float shareOfTotal; /* % of the whole plate's load */
    float shareOfFoot;  /* % of the foot's own load */
} TLoadShare;

typedef struct TSideValues {
    float surface;
    float maxPressure;
    float meanPressure;
    float load;
} TSideValues;

typedef struct TZoneValues {
    float surface;      /* cm², whatever the surface unit */
    float maxPressure;
    float meanPressure;
    float reserved1;
    float contactMs;    /* time the zone has carried load so far */
    float reserved2;
} TZoneValues;

/* ---- Start-up, configuration and units ------------------------------------------------- */

KV_API int32_t KVInit(int32_t reserved, void *appWindow, const char *alias, int32_t flags);
KV_API int32_t KVExit(void);
KV_API int32_t KVGetVersion(char *text, int32_t size);
KV_API bool KVTranslate(int32_t languageId);
KV_API int32_t KVConfig(int32_t code, int32_t value);
KV_API int32_t KVSetConfiguration(int32_t code, int32_t value);
KV_API int32_t KVGetConfiguration(int32_t code);
KV_API void KVSetFilter(int32_t reserved, uint8_t value);
KV_API uint8_t KVGetFilter(void);
KV_API uint8_t KVGetUsbFilter(void);
KV_API uint8_t KVSaveConfig(void);
KV_API void KVRestoreConfig(void);
KV_API void KVConfigConstPost(void);
KV_API void KVSaveIni(void);
KV_API int32_t KVGetUnitPressure(void);
KV_API void KVSetUnitPressure(int32_t unit);
KV_API int32_t KVGetMesureSystem(void);
KV_API void KVSetMesureSystem(int32_t system);
KV_API int32_t KVGetPressureFormat(char *text, int32_t size);
KV_API int32_t KVGetSurfFormat(char *text, int32_t size);
KV_API int32_t KVGetPathFieldFormat(char *text, int32_t size);
KV_API void KVSetPositioneur(int32_t kind);
KV_API void KVSetLastUser(int32_t id);
KV_API int32_t KVGetLastUser(void);
/* 1 the database fits; -1 alias not found; -2 no version table; -3 no "Data" version row;
   -4 version below requiredVersion (tenths); -5 a listed table is missing. */
KV_API int8_t KVCheckDBVersion(const char *alias, bool createAlias, int32_t requiredVersion);

/* ---- Record queries -------------------------------------------------------------------- */

KV_API int32_t KVSize(int32_t id);
KV_API int32_t KVNbImg(int32_t id);
KV_API int32_t KVType(int32_t id);
KV_API int16_t KVGetFreq(int32_t id);
KV_API double KVGetDuree(int32_t id);
KV_API int32_t KVSetPhasePas(int32_t first, int32_t second, int32_t third);
/* Milliseconds between two images; -1 when the acquisition cannot be loaded. */
KV_API double KVGetDelaiImage(int32_t id);
/* Milliseconds from the start to `image` (clamped to the image count). */
KV_API int32_t KVGetTime(int32_t id, int32_t image);
/* Translates `image` with the foot selector (dynamic: above N names the foot's maximum image,
   foot 2 adds N) and returns the translated 1-based number; *address receives the image's first
   cell, owned by the engine and valid until the current acquisition changes. */
KV_API int32_t KVGetMatrix(int32_t id, int16_t image, uint8_t foot, const uint8_t **address);

/* ---- Stored acquisitions -------------------------------------------------------------- */

/* Loads `id` as the current acquisition; copies NbImages x DimImage bytes of images into
   `buffer` when not NULL (for a dynamic acquisition that is 2 x KVNbImg images). Returns the
   image count or a KV_LOAD_... error. */
KV_API int32_t KVLoadData(int32_t id, uint8_t *buffer);
/* Makes the channel recording `id` the main one, checks it and copies its samples (duration x
   frequency samples of 2 or, coupled, 8 floats) into `buffer`. 0, or -2 for wild values. */
KV_API int32_t KVLoadDataPost(int32_t id, uint8_t *buffer);
/* One key per channel slot (4, or 8 in posturography-plate mode); 0 empties the slot. */
KV_API int32_t KVLoadMultiPost(const int32_t *keys);
KV_API int32_t KVSaveModif(void);
KV_API bool KVSetTimeDyn(int32_t id, uint8_t foot, int32_t index, int32_t value);
KV_API bool KVGetTimeDyn(int32_t id, uint8_t foot, int32_t *m1, int32_t *m2, int32_t *m3, int32_t *m4);
KV_API int32_t KVDelete(int32_t id);

/* ---- Processing of the current acquisition --------------------------------------------- */

/* Foot selector 0 all images, 1 the first half (left foot), 2 the second half. Direction 0 left,
   1 up, 2 right, 3 down. A refused move answers 1 and changes nothing; -1 without data; -3 while
   an acquisition runs (as for the turns and KVManageGlobalFoot). */
KV_API int32_t KVMove(int32_t foot, int32_t direction);
/* Quarter turns of a square grid; 0 (nothing turned) on any other grid; -1 without data. */
KV_API int32_t KVRotateLeft(int32_t foot);
KV_API int32_t KVRotateRight(int32_t foot);
KV_API int32_t KVCenter(int32_t id, int32_t foot);
KV_API int32_t KVRecupOneFoot(int32_t foot);
KV_API int32_t KVManageGlobalFoot(int32_t mode);
/* A time window (0-based image numbers within each foot) stored as a new record: its key. */
KV_API int32_t KVCreateIntermediateSeq(int32_t leftFrom, int32_t leftTo, int32_t rightFrom,
                                       int32_t rightTo, int32_t *count, int32_t *durationMs);
/* Pressure (pressure unit) of the sensor under the drawing-window point (x, y) of an image;
   -1 no drawing target or outside the grid, -5 image refused, 0 below the threshold. */
KV_API double KVGetValue(int32_t id, int16_t image, uint8_t foot, int32_t x, int32_t y);
/* Turns each foot's images by whole degrees (0: that foot stays). With `save` every recorded
   image turns and the result is stored as a new record (its key); without, only the two maximum
   images turn, for a look, and the answer is -1. */
KV_API int32_t KVRotateFoot(int32_t id, int32_t leftAngle, int32_t rightAngle, bool save);
/* Images to the home folder's link folder: format 2 bytes (.dat), other values text (.txt). */
KV_API int32_t KVExportMatrixDyn(int32_t format);

/* ---- Pressure results ------------------------------------------------------------------ */

/* Image numbers are 1-based; on a dynamic acquisition the foot (1 or 2) selects the half and a
   number above its image count names the foot's maximum image. Results: 1; -1 the acquisition
   cannot be loaded; -5 the image number is refused; -2 no results for that image. Output
   records are zeroed first. */
KV_API int32_t KVResult(int32_t id, int16_t image, uint8_t foot, TResultValues *values);
KV_API int32_t KVResultDet(int32_t id, int16_t image, uint8_t foot, TLoadShare *front, TLoadShare *rear);
KV_API int32_t KVResultRepart(int32_t id, int16_t image, uint8_t foot, float ratio, TLoadShare *front,
                              TLoadShare *rear);
/* On the current acquisition: one record per image of the foot and then its maximum image,
   written into records[0 .. capacity-1]; returns how many there are (call with capacity 0 to
   size the buffer). */
KV_API int32_t KVResultZone(int32_t id, int32_t foot, int32_t firstRow, int32_t firstColumn, int32_t rowCount,
                            int32_t columnCount, TResultValues *records, int32_t capacity);
KV_API int32_t KVResultMedial(int32_t id, int16_t image, uint8_t foot, int32_t firstRow, int32_t rowCount,
                              TSideValues *lateral, TSideValues *medial);
/* Twelve zones of the displayed foot cut by two lines row = p x column + o and four row limits.
   -3 a kind without zones, -4 no such zone, 1 done; *count receives the number of records. */
KV_API int32_t KVResultZoneExt(int32_t reserved1, int32_t reserved2, int32_t reserved3, int32_t reserved4,
                               float p1, float o1, float p2, float o2, int32_t r10, int32_t r7,
                               int32_t r4, int32_t r1, int32_t rEnd, int32_t zone,
                               TZoneValues *records, int32_t capacity, int32_t *count);
/* Centre of pressure in mm (length unit) from the plate centre, y towards the toes. */
KV_API int32_t KVGetCgCoord(int32_t id, int16_t image, uint8_t foot, float *x, float *y);
/* Two points (x, y pairs of the arrays) of an axis of the current acquisition's global image. */
KV_API bool KVGetAxisPoints(uint8_t kind, int32_t *first, int32_t *second);
KV_API int32_t KVGetAxisCoeff(int32_t a, int32_t b, int32_t c);

/* ---- Drawing ---------------------------------------------------------------------------- */

/* The window (QWidget*) and rectangle later drawings go to. */
KV_API void KVInitDraw(void *window, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right);
/* Draw kinds: 0 sensor image with a fixed overlay set, 1 "Normal", 2 "Isopression",
   3 "Centres de pression", 4 percent numbers, 5 pressure x time, 6 contact time,
   7 lateral/medial. -2 no drawing target, -1 cannot load, -5 image refused, 1 drawn. */
KV_API int32_t KVDraw(int32_t id, int16_t image, uint8_t foot, int32_t kind);
/* Images first..last (1-based) as a grid. -3 static, -2 no target, -1 cannot load, -5 bad range. */
KV_API int32_t KVDrawMulti(int32_t id, int32_t first, int32_t last);
/* The grid with print colours into a BMP file, or onto the clipboard when fileName is NULL. */
KV_API int32_t KVDrawMultiSave(int32_t id, int32_t first, int32_t last, int32_t height, int32_t width,
                               const char *fileName);
/* One image with print colours into a file (.bmp: BMP, otherwise JPEG), optionally as an A4 page at
   true scale; 1 done, 0 acquisition or image refused. The displayed acquisition is untouched. */
KV_API int32_t KVSaveToFile(int32_t id, int16_t image, uint8_t foot, int32_t kind, int32_t left, int32_t top,
                            int32_t right, int32_t bottom, const char *fileName, bool trueScale);
KV_API int32_t KVCopyToClipBoard(int32_t id, int16_t image, uint8_t foot, int32_t kind, int32_t left,
                                 int32_t top, int32_t right, int32_t bottom);
/* The global image of step `step` of the temporary step table, which becomes the current
   acquisition: mode 1 as draw kind 0 without overlays, 2 into "_system.bmp" of the working
   folder on white, others kind 1 with overlays. 1 drawn, 253 drawing failed, 254 no target,
   255 no such step. */
KV_API uint8_t KVDrawStepDyn(int32_t mode, int32_t step);
/* Iso-pressure percentages of the image maximum. */
KV_API void KVIsoSetPc(uint8_t p1, uint8_t p2, uint8_t p3);
KV_API uint8_t KVIsoGetPc(uint8_t *p1, uint8_t *p2, uint8_t *p3);
KV_API void KVSetOutilsDraw(int32_t switches, double heightRatio, const char *leftPicture,
                            const char *rightPicture);

/* ---- Measuring tool -------------------------------------------------------------------- */

/* The "Mesures" window measures on the drawn image with the mouse of the program's window:
   KVMesureInit names that window (QWidget*), KVMesureSet forwards a click and answers the points
   still to give, KVMesureMove forwards a move. Finished measures are drawn over every image with
   draw option 20; KV_MSG_MEASURES_CHANGED tells the program they changed. */
KV_API void KVMesureInit(void *window, int32_t value);
KV_API void KVMesureShow(bool reset);
KV_API void KVMesureHide(void);
KV_API void KVMesureClear(void);
KV_API uint16_t KVMesureSet(uint16_t x, uint16_t y);
KV_API void KVMesureMove(uint16_t x, uint16_t y);

/* ---- Colours -------------------------------------------------------------------------- */

/* Colours are Windows colour integers: red in the low byte, then green, then blue. Slots 0..39;
   other slots are ignored. */
KV_API void KVInitColors(void);
KV_API uint8_t KVSetColor(uint8_t index, uint32_t colour);
KV_API uint32_t KVGetColor(uint8_t index);
/* The colour legend in (left, top)-(right, bottom): on an active QPainter, on a window, or in a
   BMP file of right x bottom pixels. */
KV_API void KVColorSampleDC(void *dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                            uint16_t labelStep, uint8_t transparent, uint8_t kind);
KV_API void KVColorSample(void *window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                          uint16_t labelStep, uint8_t transparent, uint8_t kind);
KV_API void KVColorSampleToFile(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                uint16_t labelStep, uint8_t transparent, uint8_t kind,
                                const char *fileName);

/* ---- Plates ---------------------------------------------------------------------------- */

KV_API int32_t KVGetPlateAcq(void);
KV_API int32_t KVGetPlateMeasure(void);

/* ---- Acquisition ---------------------------------------------------------------------- */

/* Kinds 0 static, 1 dynamic, 2 posturography on the pressure plate, 3 single image: the new key
   or a KV_CREATE_... result. `videoResult` receives 1 when video was recorded; 200 on entry with
   kind 2 keeps only the maximum image, stored as a static acquisition. */
KV_API int32_t KVCreate(uint8_t kind, double weight, uint16_t *videoResult, uint8_t noDialog, int32_t videoAllowed);
/* Toggles the pause of the live loops: 1 paused, 0 running. */
KV_API int32_t KVPause(void);
KV_API void KVCancel(void);
KV_API void KVValidate(void);
/* The parameters the next acquisition without dialog uses: kind 1 or 5 the dynamic ones, kind 2
   the posturography ones (averaging 10). 1, or -1 when the dialog would refuse them (nothing
   changes). */
KV_API int32_t KVSetParamAcq(uint8_t kind, int32_t duration, int32_t frequency);
/* One foot's step into the temporary step table: its key, -1 when the dialog is cancelled or
   the plate cannot record steps. `foot` receives 1 left or 2 right; `values` receives three
   reals per image of the step (loaded surface, mean pressure, force), at most `capacity`
   images. */
KV_API int32_t KVCreateStepDyn(uint8_t first, double weight, uint8_t *foot, double *values, int32_t capacity,
                               uint8_t noDialog);
/* Action 0 delete, 1 left to right, 2 right to left, 3 load as current, 4 assemble `step` and
   `second` into a stored dynamic acquisition (its key), 5 store `step` as a walking track (its
   key); -1 when the step table is closed or the step is not found; -3 while an acquisition runs. */
KV_API int32_t KVModifyStepDyn(int32_t action, int32_t step, int32_t second);
/* Images per second the plate delivers; 0 when it cannot be measured (also while an acquisition
   runs). */
KV_API int32_t KVScanSpeed(void);
/* Continuous measuring of the multiplexer mat: 1; -1 another plate; -6 the mat cannot start; -3
   while an acquisition runs. */
KV_API int32_t KVStartAcqContinue(void);
KV_API int32_t KVStopAcqContinue(void);
/* The last image of a foot of the current dynamic acquisition with a loaded cell; -1 not dynamic
   or another foot. */
KV_API int32_t KVGetLastValidImgDyn(int32_t foot);
/* Milliseconds per image of each foot of the last dynamic acquisition: 1, or -1 when unknown. */
KV_API int32_t KVGetDureeImgDyn(int32_t *left, int32_t *right);
/* Builds the ghost table of the multiplexer mat: the number of ghost cells, -1 on other plates,
   when the mat cannot start or while an acquisition runs. */
KV_API int32_t KVBuildGhostList(void);
KV_API int32_t KVScanCouplageSpeed(int32_t reserved);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* The event carrying an engine message, for programs built with Qt. */
#if defined(__cplusplus) && defined(QT_CORE_LIB)
#include <QEvent>

class KVMessageEvent : public QEvent
{
public:
    KVMessageEvent(int message, int32_t wParam, int32_t lParam)
        : QEvent(static_cast<QEvent::Type>(message)), m_wParam(wParam), m_lParam(lParam) {}
    int32_t wParam() const { return m_wParam; }
    int32_t lParam() const { return m_lParam; }

private:
    int32_t m_wParam;
    int32_t m_lParam;
};
#endif

#endif /* KARVEL_H */
