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

/* Results several exports share; each export's comment says which it gives. */
enum {
    KV_DONE = 1,
    KV_NOT_DONE = 0,             /* nothing was done or found */
    KV_FAILED = -1,              /* could not be done; the export's comment says when */
    KV_ACQUISITION_RUNNING = -3  /* refused: an acquisition is being made into the current one */
};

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

/* Foot selectors. A dynamic acquisition holds foot 1 (left) in its first half. */
enum {
    KV_FOOT_ALL = 0,
    KV_FOOT_LEFT = 1,
    KV_FOOT_RIGHT = 2
};

/* Platform numbers: KVGetPlateAcq, KVGetPlateMeasure. KARVEL.INI [PLATE] NAME gives the same
   platforms by these names. Only 7, 8, 9, 11, 12 and 14 can be opened; acquisitions made on the
   others still load and draw. */
enum {
    KV_PLATFORM_QOR38 = 1,
    KV_PLATFORM_QOR19 = 2,
    KV_PLATFORM_PODO = 3,
    KV_PLATFORM_PODOPCI = 4,
    KV_PLATFORM_QOR38PCI = 5,
    KV_PLATFORM_QOR19PCI = 6,
    KV_PLATFORM_LXM4848S = 7,    /* multiplexer mat, 48 x 48, through its vendor library */
    KV_PLATFORM_ZEL40 = 8,       /* plate on an interface box, 40 x 40, through its vendor library */
    KV_PLATFORM_ZGT48LXM = 9,    /* direct-USB plate, 48 x 48 */
    KV_PLATFORM_TRACK64 = 10,
    KV_PLATFORM_ZGT40PCB = 11,   /* direct-USB plate, 40 x 40 */
    KV_PLATFORM_ORVANE = 12,     /* walkway: a row of 64 x 64 modules over USB */
    KV_PLATFORM_TRACK128 = 13,
    KV_PLATFORM_ZGT64PCB = 14    /* direct-USB plate, 64 x 64 */
};

/* KVInit flags. */
enum {
    KV_INIT_DYNAMIC_DIALOG = 1 << 0,
    KV_INIT_POSTURO_DIALOG = 1 << 1,
    KV_INIT_POSTURO_PLATE_MODE = 1 << 2,
    KV_INIT_OPEN_POSTURO_PLATE = 1 << 10,
    KV_INIT_BATCH = 1 << 11,        /* nobody watches the calling program's windows: the engine's
                                       messages go to standard error with their default answer */
    KV_INIT_NO_PLATE = 1 << 12      /* the plate stays closed (its description is still read): the
                                       calling program only reads and draws stored recordings, and
                                       the program that measures keeps the plate */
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

/* KVExit results. */
enum {
    KV_EXIT_OK = 1,
    KV_EXIT_BUSY = -1               /* an acquisition runs, or waits in one of the engine's dialogs */
};

/* Draw kinds: KVDraw, KVSaveToFile, KVCopyToClipBoard. The program's view buttons carry them. */
enum {
    KV_DRAW_SENSORS = 0,            /* sensor cells with a fixed overlay set (squares, centres) */
    KV_DRAW_NORMAL = 1,             /* "Normal": sensor cells with the chosen draw options */
    KV_DRAW_ISOPRESSURE = 2,        /* "Isopression": three iso-pressure zones */
    KV_DRAW_PRESSURE_CENTRES = 3,   /* "Centres de pression": iso-pressure contour and overlays */
    KV_DRAW_PERCENT = 4,            /* each sensor in percent of the image maximum */
    KV_DRAW_PRESSURE_TIME = 5,      /* "Durée x Pression" */
    KV_DRAW_CONTACT_TIME = 6,       /* "Durée de contact" */
    KV_DRAW_LATERAL_MEDIAL = 7      /* "Latérale / Médiale" */
};

/* Draw options: KVConfig(code, value) and KVSetConfiguration codes 1..28; a value is taken as a
   byte, non-zero is on. The three resolution codes share one factor: the last call wins and 0
   switches it off. (default) marks the options on at start. */
enum {
    KV_OPT_FIRST = 1,
    KV_OPT_RESOLUTION_2 = 1,        /* sensor grid doubled once before drawing */
    KV_OPT_RESOLUTION_4 = 2,        /* twice */
    KV_OPT_SQUARES = 3,             /* cells drawn as squares, otherwise circles */
    KV_OPT_FILLED = 4,              /* filled cells of the lateral/medial map */
    KV_OPT_CENTRE_ICON = 5,         /* icon at the centre of pressure of both feet (default) */
    KV_OPT_LEFT_CENTRE_ICON = 6,    /* icon at the centre of pressure of foot 1 (default) */
    KV_OPT_RIGHT_CENTRE_ICON = 7,   /* icon at the centre of pressure of foot 2 (default) */
    KV_OPT_MAXIMUM_ICON = 8,        /* icon at the maximum (default) */
    KV_OPT_GAIT_LINE = 9,           /* path of the centre of pressure through the images (default) */
    KV_OPT_LEFT_PATH = 10,          /* path of the centre of pressure of foot 1 (default) */
    KV_OPT_RIGHT_PATH = 11,         /* path of the centre of pressure of foot 2 (default) */
    KV_OPT_MAXIMA_LINE = 12,        /* path of the maximum through the images (default) */
    KV_OPT_ISO_NUMBERS = 13,        /* iso-pressure zone numbers */
    KV_OPT_ISO_CONTOUR = 14,        /* iso-pressure contour */
    KV_OPT_CAPTION = 15,            /* image number and time */
    KV_OPT_OVERLAYS = 16,           /* every overlay at all (default) */
    KV_OPT_AXES = 17,
    KV_OPT_GLOBAL_UNDERLAY = 18,    /* the global image drawn behind the current one */
    KV_OPT_CELL_OUTLINES = 19,      /* cell outlines in palette slot 34 */
    KV_OPT_MEASURES = 20,           /* the measuring tool's measures (default) */
    KV_OPT_JOINED_POINTS = 21,      /* centre-of-pressure points joined by lines, else dots (default) */
    KV_OPT_HEEL_LINES = 22,         /* heel lines and ruler */
    KV_OPT_GUIDE_LINES = 23,        /* 15-degree guide lines */
    KV_OPT_FORE_REAR_SHARES = 24,   /* forefoot and rearfoot load percentages */
    KV_OPT_RESOLUTION_8 = 25,       /* three times */
    KV_OPT_POSTURO_SERIES = 26,     /* centre-of-pressure series of the posturography views (default) */
    KV_OPT_GAIT_PHASES = 27,        /* gait phases of a dynamic recording */
    KV_OPT_GREY_LEVELS = 28,        /* grey levels in saved images */
    KV_OPT_LAST = 28
};

/* KVConfig results, and KVSetConfiguration's for every code it knows. */
enum {
    KV_CONFIG_OK = 1,
    KV_CONFIG_UNKNOWN_CODE = -1
};

/* KVSetConfiguration / KVGetConfiguration codes beyond the draw options. */
enum {
    KV_CONF_LANGUAGE = 38,          /* set: the dictionary language number itself */
    KV_CONF_VERSION = 39,           /* get: KV_VERSION_NUMBER */
    KV_CONF_FILTER = 40,            /* the display threshold (raw value) of the current plate family */
    KV_CONF_WALK_ZOOM = 41,         /* set: zoom of the walking-track drawing, 100..500 %, else 100 */
    KV_CONF_DRAW_OFFSET = 42,       /* set: drawing offset, x in the high 16 bits, y in the low 16 */
    KV_CONF_USB_VERSION_1 = 45,     /* get: FPGA version of the open USB plate, major x 100 + minor */
    KV_CONF_USB_VERSION_2 = 46,     /* get: its software version; both -1 without such a plate */
    KV_CONF_PLATE_CAPABILITIES = 47 /* get: the KV_CAP_ bits of the configured plate */
};

/* What a plate can do: KVGetPlateCapabilities and KV_CONF_PLATE_CAPABILITIES, as bits. */
enum {
    KV_CAP_ACQUISITION = 1 << 0,        /* the engine can open it and record on it */
    KV_CAP_WALKWAY = 1 << 1,            /* a walkway: KVCreate records a pass, stored as a walking track */
    KV_CAP_STEP_RECORDING = 1 << 2,     /* KVCreateStepDyn records steps on it */
    KV_CAP_CONTINUOUS_MODE = 1 << 3,    /* KVStartAcqContinue and KVStopAcqContinue apply */
    KV_CAP_GHOST_TABLE = 1 << 4,        /* KVBuildGhostList applies */
    KV_CAP_USB_VERSIONS = 1 << 5,       /* KV_CONF_USB_VERSION_1 and _2 answer while it is open */
    KV_CAP_POSTURO_HALF_TURN = 1 << 6,  /* its posturography acquisitions turn by half turns */
    KV_CAP_POSTURO_PLATE_MODE = 1 << 7  /* KV_CONF_PLATE_CAPABILITIES only: the engine was started
                                           with KV_INIT_POSTURO_PLATE_MODE */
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

/* KVCheckDBVersion results. */
enum {
    KV_DB_OK = 1,
    KV_DB_NO_ALIAS = -1,            /* the alias is not registered */
    KV_DB_NO_VERSION_TABLE = -2,
    KV_DB_NO_DATA_VERSION = -3,     /* no "Data" row in the version table */
    KV_DB_TOO_OLD = -4,             /* the "Data" version is below the one required */
    KV_DB_TABLE_MISSING = -5,       /* a table the version table lists is missing */
    KV_DB_CANNOT_OPEN = -6,         /* the database is there but does not open or read (damaged,
                                       locked, unreadable); KVGetLastError says why */
    KV_DB_NOT_FOUND = -7            /* an SQLite alias names a missing folder, or a missing or empty
                                       file: a database is created only in the home folder's own
                                       DATA folder on a first start */
};

/* Acquisition load results, shared by every function that names an acquisition. While an
   acquisition is being made, loads answer KV_ACQUISITION_RUNNING (-3, as KV_LOAD_READ_ERROR).
   KV_LOAD_READ_ERROR also answers a record the database cannot read and a record whose header,
   plate or check does not hold together; KVGetLastError says which. */
enum {
    KV_LOAD_NO_RECORD = -1,
    KV_LOAD_PLATE_UNKNOWN = -2,
    KV_LOAD_READ_ERROR = -3,
    KV_LOAD_NO_IMAGE_DATA = -4,
    KV_LOAD_POSTURO_MISSING = -5
};

/* KVLoadDataPost results. */
enum {
    KV_POSTURO_LOADED = 0,
    KV_POSTURO_WILD_VALUES = -2     /* a sample lies outside the plate */
};

/* Results of the pressure results (KVResult ... KVGetCgCoord) and of KVGetValue. */
enum {
    KV_RESULT_OK = 1,
    KV_RESULT_NOT_LOADED = -1,      /* the acquisition cannot be loaded, or has no data */
    KV_RESULT_NONE = -2,            /* no results for that image (nothing loaded on it) */
    KV_RESULT_NO_ZONES = -3,        /* KVResultZoneExt: a kind without zones */
    KV_RESULT_NO_SUCH_ZONE = -4,    /* KVResultZoneExt: a zone outside 1..12 */
    KV_RESULT_IMAGE_REFUSED = -5    /* the image number is outside the acquisition (the user is told) */
};

/* Results of KVDraw and KVDrawMulti. */
enum {
    KV_DRAWN = 1,
    KV_DRAW_OUTSIDE_PASS = 0,       /* KVDraw on a walkway: image 0 or past the global image */
    KV_DRAW_NOT_LOADED = -1,        /* the acquisition cannot be loaded (the window is cleared) */
    KV_DRAW_NO_TARGET = -2,         /* KVInitDraw has not named a window */
    KV_DRAW_ONE_IMAGE = -3,         /* KVDrawMulti: a static acquisition has one image */
    KV_DRAW_IMAGE_REFUSED = -5      /* the image number or range is refused */
};

/* KVDrawStepDyn results (a byte). */
enum {
    KV_STEP_DRAWN = 1,
    KV_STEP_DRAW_FAILED = 253,
    KV_STEP_NO_TARGET = 254,
    KV_STEP_NOT_FOUND = 255
};

/* KVModifyStepDyn actions. */
enum {
    KV_STEP_DELETE = 0,
    KV_STEP_LEFT_TO_RIGHT = 1,      /* a left step becomes right; a right one stays */
    KV_STEP_RIGHT_TO_LEFT = 2,
    KV_STEP_LOAD = 3,               /* the step becomes the current acquisition */
    KV_STEP_ASSEMBLE = 4,           /* two steps stored as one dynamic acquisition */
    KV_STEP_STORE_TRACK = 5         /* the step stored as a walking track */
};

/* KVCreateStepDyn and KVModifyStepDyn failure. */
enum {
    KV_STEP_FAILED = -1
};

/* Results of the posturography plate's exports (KVInitPlate, KVTestPFVide,
   KVReadCoefCalibration, KVStartAcquiCG). */
enum {
    KV_POSTURO_PLATE_OK = 1,
    KV_POSTURO_PLATE_LOADED = 2,        /* someone stands on it: its offsets exceed the limit */
    KV_POSTURO_PLATE_NOT_DETECTED = -2, /* the engine was not told its port */
    KV_POSTURO_PLATE_NOT_OPEN = -3,     /* the port cannot be opened or went away; also while a
                                           recording uses it */
    KV_POSTURO_PLATE_OVERFLOW = -4,     /* a reply longer than 255 bytes */
    KV_POSTURO_PLATE_NO_REPLY = -5,     /* no reply, or one too short */
    KV_POSTURO_PLATE_BAD_REPLY = -6,    /* a reply that does not say what it must */
    KV_POSTURO_PLATE_NO_INI = -8,       /* KVInitPlate: KARVEL.INI is missing */
    KV_POSTURO_PLATE_BAD_COMMAND = -10  /* the plate answered "BADCOM" twice */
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

/* KVPause results. */
enum {
    KV_PAUSED = 1,
    KV_NOT_PAUSED = 0
};

/* KVSetParamAcq refusal. */
enum {
    KV_PARAM_REFUSED = -1
};

/* Results of the plate modes: KVStartAcqContinue, KVStopAcqContinue, KVBuildGhostList. */
enum {
    KV_PLATE_NO_SUCH_MODE = -1,   /* the configured plate has no such mode, or it is not started */
    KV_PLATE_FAULT = -6           /* the plate cannot start */
};

/* KVSaveToFile and KVDrawMultiSave results besides KV_DONE and KV_NOT_DONE. */
enum {
    KV_PICTURE_NOT_WRITTEN = -1   /* the picture was drawn but its file cannot be written */
};

/* Results of the walking-track exports (KVResultOV, KVGetSummaryOVCalculation, KVGetCgCoordOV). */
enum {
    KV_WALK_OK = 1,
    KV_WALK_NOT_ANALYSED = -1,      /* not loaded, not a walkway, fewer than 2 footprints (KVResultOV),
                                       or KVGetCgCoordOV: an image past the global one or without result */
    KV_WALK_NO_SUCH_FOOTPRINT = -2, /* a footprint index not below the footprint count (or without the
                                       next footprint a comparison needs) */
    KV_WALK_NO_CENTRE = -3          /* KVGetCgCoordOV: the footprint's zone has no centre in that image */
};

/* Results of the walkway drawings (KVDrawWalkOV, KVDrawOVFoot, KVDisplayOVPhases). */
enum {
    KV_WALK_DRAWN = 0,
    KV_WALK_DRAW_NOT_LOADED = -1,   /* the pass cannot be loaded; KVDisplayOVPhases also: a mode other
                                       than KV_WALK_TO_WINDOW and KV_WALK_TO_FILE */
    KV_WALK_DRAW_NO_TARGET = -2,    /* no window or an empty rectangle to draw on (KVInitDraw for
                                       KVDrawWalkOV and KVDrawOVFoot, the arguments for KVDisplayOVPhases) */
    KV_WALK_DRAW_NOT_WALKWAY = -3,  /* the acquisition is not a walkway pass */
    KV_WALK_DRAW_NOT_WRITTEN = -4,  /* drawn, but its file cannot be written */
    KV_WALK_DRAW_REFUSED = -5       /* KVDrawOVFoot: a footprint index, image number or export mode
                                       outside the pass, or kind 7 without a gait line to split the
                                       footprint with (logged); nothing is drawn */
};

/* Where KVDrawOVFoot and KVDisplayOVPhases put their drawing. Files are new BMP files in a folder
   private to the process, removed when it ends: KVGetPictureFile names the last one. */
enum {
    KV_WALK_TO_WINDOW = 0,
    KV_WALK_TO_FILE = 1,            /* KVDrawOVFoot: 400 x 400 pixels with print colours */
    KV_WALK_TO_CLIPBOARD = 2,       /* KVDrawOVFoot only: as KV_WALK_TO_FILE, onto the clipboard */
    KV_WALK_TO_PRINT_FILE = 3       /* KVDrawOVFoot only: as KV_WALK_TO_FILE */
};

/* KVResultOV selectors; 1..N name one recorded image, N + 1 the global image, and any other value
   (0) is the pass list. */
enum {
    KV_WALK_PASS = 0,               /* per recorded image, then the global image as the last record:
                                       footprint k's zone with the next zone of the same foot: surfaces,
                                       image maximum, mean pressures, 2 x image total, reserved, force in
                                       % of the peak force */
    KV_WALK_CONTACT = -1,           /* per image s_k .. e_k - 1: zone surface, image maximum, zone mean,
                                       image total, reserved, zone force (N) */
    KV_WALK_DIFFERENCES = -2,       /* per image s_k .. e_k - 1: left minus right footprint of k and k + 1 */
    KV_WALK_GAIT_VALUES = -3,       /* 18 values: times (ms) 26 27 29 30 32 33 35 36 38 39 41 42, lengths (mm)
                                       44 45 47 48, foot angles 50 and 51 x 100; left foot first in each pair */
    KV_WALK_SPEED = -4,             /* speed (m/s) x 100 and cadence (steps/min) x 100, rounded */
    KV_WALK_RATIOS = -5             /* as KV_WALK_DIFFERENCES with left / right (0 for a divisor 0), then with
                                       2 images or more a record of the ratio sums / (count - 1) */
};

/* KVExportMatrixDyn results besides KV_DONE. */
enum {
    KV_EXPORT_FAILED = -1,        /* no stored acquisition, or a file cannot be written */
    KV_EXPORT_KIND_REFUSED = -2   /* a kind without matrix export */
};

/* Results of the posturography results (KVResultPost ... KVGraphPost). */
enum {
    KV_POST_OK = 1,
    KV_POST_NO_RECORDING = -1,    /* a key of 0, a key no slot holds, or an acquisition that cannot be loaded */
    KV_POST_REFUSED = -2,         /* an argument outside its range; nothing changes */
    KV_POST_NOT_FILTERED = -3,    /* KVSetFilterPost: a recording's frequency has no filter; it stays raw */
    KV_POST_WRONG_KIND = -5       /* an acquisition without the images the function reads */
};

/* Origin references of the posturography results ("Référentiel"): y is measured from there. */
enum {
    KV_REF_TRIANGLE_CENTRE = 0,   /* "Centre du Triangle", the platform's own centre */
    KV_REF_CENTRE_OF_FORCES = 1,  /* "Centre Stat. des Forces" for the recording's shoe size */
    KV_REF_MALLEOLAR_AXIS = 2,    /* "Axe Inter-Malléolaire" */
    KV_REF_POLYGON_CENTRE = 3,    /* "Centre du Polygone" */
    KV_REF_PLATE_CENTRE = 4       /* "Centre Plate Forme": the pressure plate's centre */
};

/* KVSetFilterPost filters: 21-tap filters for recordings of 5, 10, 20 or 40 samples a second. */
enum {
    KV_FILTER_NONE = 0,
    KV_FILTER_LOW_PASS = 1,
    KV_FILTER_HIGH_PASS = 2
};

/* KVSetParamFFT: what a spectrum holds, and its window. */
enum {
    KV_FFT_AMPLITUDE = 0,
    KV_FFT_POWER = 1,             /* in the length unit squared */
    KV_FFT_REAL_PART = 2,
    KV_FFT_IMAGINARY_PART = 3
};
enum {
    KV_FFT_WINDOW_NATURAL = 0,
    KV_FFT_WINDOW_TRIANGLE = 1,
    KV_FFT_WINDOW_BLACKMAN = 2,
    KV_FFT_WINDOW_BELL = 3,       /* "Cloche": cosine tapers over the first and last tenth */
    KV_FFT_WINDOW_SINE = 4,
    KV_FFT_WINDOW_COSINE = 5,
    KV_FFT_WINDOW_PARZEN = 6,
    KV_FFT_WINDOW_HAMMING = 7,    /* the program's usual choice, and the engine's at start */
    KV_FFT_WINDOW_HANNING = 8
};

/* Results of KVDrawCG and KVDrawMultiCG. */
enum {
    KV_TRACE_DRAWN = 1,
    KV_TRACE_NOT_LOADED = -1,     /* the acquisition cannot be loaded (the window is cleared) */
    KV_TRACE_NO_TARGET = -2,      /* KVInitDraw has not named a window */
    KV_TRACE_REFUSED = -4,        /* an array is NULL, the reference unknown or the scale outside
                                     0.01 .. 100; nothing changes */
    KV_TRACE_SAMPLE_REFUSED = -5  /* KVDrawCG: no such image or sample */
};

/* Where KVDrawCG (on the posturography plate) and KVDrawMultiCG put their drawing. */
enum {
    KV_TRACE_TO_WINDOW = 0,
    KV_TRACE_TO_FILE = 1,          /* a new BMP file in the engine's private folder: KVGetPictureFile */
    KV_TRACE_TO_CLIPBOARD = 2,
    KV_TRACE_TO_FILE_TRUE_SCALE = 3 /* written as KV_TRACE_TO_FILE; no true-scale page is made of it */
};

/* KVSetOutilsDraw switches of the trace views. */
enum {
    KV_TRACE_ELLIPSE = 1 << 0,     /* the 90 % ellipse of each trace */
    KV_TRACE_GRID = 1 << 1,
    KV_TRACE_POINTS = 1 << 2,      /* kept for the program; no drawing reads it */
    KV_TRACE_AXES = 1 << 3,        /* through the origin reference, graduated */
    KV_TRACE_MAIN_AXIS = 1 << 4,   /* of the ellipse */
    KV_TRACE_FEET = 1 << 5,        /* posturography plate: the foot pictures; coupled recordings:
                                      KVDrawMultiCG's traces wait for the next KVDraw, under which
                                      they are drawn */
    KV_TRACE_LOAD_CELLS = 1 << 6,
    KV_TRACE_NORM = 1 << 7         /* the norm's rectangle of mean positions */
};

/* Results of KVPostComp. */
enum {
    KV_COMPARISON_CLOSED = 1,
    KV_COMPARISON_REFUSED = -1     /* a record is not a posturography on the pressure plate, or cannot
                                      be loaded; nothing is shown */
};

/* KVGraphPost graphs, with the values each stream receives for n samples in the window. */
enum {
    KV_GRAPH_STABILOGRAM = 0,       /* n: x, and y from the origin (length unit) */
    KV_GRAPH_HISTOGRAMS = 1,        /* 961: samples per mm from -480 to 480 mm, x and y (the end bins
                                       take what lies beyond) */
    KV_GRAPH_POLAR = 2,             /* 37: samples per 10-degree sector around the mean point from
                                       -180 to 180 degrees, as x and y of a vector that long */
    KV_GRAPH_SPECTRA = 3,           /* n/2: bins 0, F/n, 2F/n ... of x and of y, by KVSetParamFFT */
    KV_GRAPH_AUTOCORRELATION = 4,   /* h = n/2 to nearest: lags 0 .. h - 1 of x and of y */
    KV_GRAPH_CROSS_CORRELATION = 5, /* n rounded down to even, stream 1 only: lags -(n/2 - 1) .. 0
                                       (x delayed on y), then 0 .. n/2 - 1 (y delayed on x) */
    KV_GRAPH_CENTRED_HISTOGRAMS = 6 /* 961: as KV_GRAPH_HISTOGRAMS, about the mean point */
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
    float surface;      /* in the surface unit */
    float maxPressure;
    float meanPressure;
    float reserved1;
    float contactMs;    /* time the zone has carried load so far */
    float reserved2;
} TZoneValues;

/* Posturography records. Positions are in the length unit from the plate centre (KVResultPost)
   or from the origin reference (KVCalculPost), x to the right and y forwards; areas in the
   length unit squared (mm², in²); velocities in length units per second. */
typedef struct TPostResults {
    float pathLength;
    float ellipseArea;       /* the ellipse inscribed in the range rectangle */
    float velocityNorm;      /* of the two mean velocities */
    float meanVelocityX;
    float speedVarianceX;    /* length units² per second² */
    float sdX;
    float rangeX;
    float meanVelocityY;
    float speedVarianceY;
    float sdY;
    float rangeY;
    float meanX;
    float meanY;
    float firstX;
    float firstY;
    float rectangleArea;     /* of the range rectangle */
    float rmsCircleArea;     /* the circle of the quadratic-mean distance from the mean point */
    float envelopeArea;      /* the farthest point of every 3 degrees around the mean point */
    float maxX;
    float maxY;
    float minX;
    float minY;
    float sdX2;              /* sdX again */
    float sdY2;
} TPostResults;

typedef struct TPostIndices {
    float pathLength;
    float ellipseArea;       /* the 90 % ellipse; above 100 000 mm² it reads 1000 mm² */
    float meanVelocity;      /* path length over the window's duration */
    float reserved1[8];
    float meanX;
    float meanY;
    float reserved2[5];
    float maxX;
    float maxY;
    float minX;
    float minY;
    float sdX;
    float sdY;
    float vfy;               /* speed deviation less its expected value at the mean y */
    float lfs;               /* path length over its expected value for the ellipse area; no unit */
    float speedDeviation;    /* of the speeds between successive samples */
    float ellipseAxis1;      /* the major semi-axis */
    float ellipseAxis2;
    float ellipseOrientation; /* of the major axis from x, radians, 0..pi */
    float correlationXY;
    float pathLengthX;
    float pathLengthY;
    float meanApAngle;       /* degrees */
    float referenceAngle;    /* degrees: the centre of forces seen from the malleolar axis */
    float meanLateralAngle;  /* degrees */
} TPostIndices;

typedef struct TPostPair {
    float x;
    float y;
} TPostPair;

typedef struct TPostSpectrum {
    TPostPair bandRatio1;        /* % of 0.04..0.6 Hz found in 0.16..0.24 Hz (Hamming window) */
    TPostPair bandRatio2;        /* % found in 0.26..0.34 Hz */
    TPostPair peakFrequency[10]; /* Hz, lowest first; 0 past the last peak */
    TPostPair peakValue[10];     /* the spectrum there, in the KVSetParamFFT mode */
} TPostSpectrum;

/* ---- Start-up, configuration and units ------------------------------------------------- */

/* Starts the engine on the database `alias` with the KV_INIT_ flags; messages go to `appWindow`
   (QWidget*). A KV_INIT_ result; after KV_INIT_PLATE_NOT_FOUND the engine runs without a plate. */
KV_API int32_t KVInit(int32_t reserved, void *appWindow, const char *alias, int32_t flags);
/* Releases what KVInit made: KV_EXIT_OK, or KV_EXIT_BUSY (nothing changes). */
KV_API int32_t KVExit(void);
/* The engine version ("5.80", the locale's decimal separator); the text's length. */
KV_API int32_t KVGetVersion(char *text, int32_t size);
/* Switches the engine's texts to a Windows primary language id and rebuilds the unit labels;
   always true. */
KV_API bool KVTranslate(int32_t languageId);
/* Sets draw option `code` (KV_OPT_..., low 16 bits): KV_CONFIG_OK or KV_CONFIG_UNKNOWN_CODE. */
KV_API int32_t KVConfig(int32_t code, int32_t value);
/* A draw option (as KVConfig) or a settable KV_CONF_ code: KV_CONFIG_OK or
   KV_CONFIG_UNKNOWN_CODE. A new filter reloads the current acquisition with it. */
KV_API int32_t KVSetConfiguration(int32_t code, int32_t value);
/* The value of a readable KV_CONF_ code; KV_CONFIG_UNKNOWN_CODE for any other code. */
KV_API int32_t KVGetConfiguration(int32_t code);
/* KVSetConfiguration(KV_CONF_FILTER, value). */
KV_API void KVSetFilter(int32_t reserved, uint8_t value);
/* Both give the current display threshold. */
KV_API uint8_t KVGetFilter(void);
KV_API uint8_t KVGetUsbFilter(void);
/* Keeps a copy of the resolution factor and options 3..17 for KVRestoreConfig; 1. */
KV_API uint8_t KVSaveConfig(void);
KV_API void KVRestoreConfig(void);
/* Reads the three posture constants of KARVEL.INI [POSTURO] again (the origin references and
   sway angles of the posturography results use them). */
KV_API void KVConfigConstPost(void);
/* Writes the frequencies, units, last user and filters back to KARVEL.INI. */
KV_API void KVSaveIni(void);
/* Pressure unit 0 g/cm², 1 kPa, 2 psi; measurement system 0 metric, 1 imperial. Setting only
   stores the number: KVTranslate or KV_CONF_LANGUAGE rebuilds the labels. */
KV_API int32_t KVGetUnitPressure(void);
KV_API void KVSetUnitPressure(int32_t unit);
KV_API int32_t KVGetMesureSystem(void);
KV_API void KVSetMesureSystem(int32_t system);
/* printf formats of a pressure, a surface and a path length in the current units; the length. */
KV_API int32_t KVGetPressureFormat(char *text, int32_t size);
KV_API int32_t KVGetSurfFormat(char *text, int32_t size);
KV_API int32_t KVGetPathFieldFormat(char *text, int32_t size);
/* The foot positioner on the plate: 0 none, 1 or 2 (the sensors it hides read nothing). */
KV_API void KVSetPositioneur(int32_t kind);
/* A user number the engine keeps for the program and KVSaveIni writes. */
KV_API void KVSetLastUser(int32_t id);
KV_API int32_t KVGetLastUser(void);
/* Whether the database of `alias` fits: a KV_DB_ result. `requiredVersion` is in tenths;
   `createAlias` registers the alias on the home folder's DATA folder first. */
KV_API int8_t KVCheckDBVersion(const char *alias, bool createAlias, int32_t requiredVersion);
/* Why the last database check, start, record query or acquisition load failed, as the database
   or the check said it (with the database's path); the text's length, 0 before any failure. */
KV_API int32_t KVGetLastError(char *text, int32_t size);

/* ---- Record queries -------------------------------------------------------------------- */

/* These read the record without loading it; KV_LOAD_NO_RECORD (-1) when there is none,
   KV_LOAD_READ_ERROR (-3) when the database cannot be read (0 for KVGetFreq either way). In
   posturography-plate mode the keys name posturography recordings. */
/* Cells per image. */
KV_API int32_t KVSize(int32_t id);
/* Images; for a dynamic acquisition those of one foot. */
KV_API int32_t KVNbImg(int32_t id);
/* The KV_KIND_ of the record. */
KV_API int32_t KVType(int32_t id);
/* Images per second. */
KV_API int16_t KVGetFreq(int32_t id);
/* Seconds recorded; 0 for a static acquisition. */
KV_API double KVGetDuree(int32_t id);
/* The three gait phases in percent (the third makes the sum 100); KV_DONE. */
KV_API int32_t KVSetPhasePas(int32_t first, int32_t second, int32_t third);
/* Milliseconds between two images; KV_FAILED when the acquisition cannot be loaded. */
KV_API double KVGetDelaiImage(int32_t id);
/* Milliseconds from the start to `image` (clamped to the image count); 0 for a static
   acquisition, KV_FAILED when it cannot be loaded. */
KV_API int32_t KVGetTime(int32_t id, int32_t image);
/* Translates `image` with the foot selector (dynamic: above N names the foot's maximum image,
   foot 2 adds N) and returns the translated 1-based number; *address receives the image's first
   cell, owned by the engine and valid until the current acquisition changes. KV_FAILED when the
   acquisition cannot be loaded. */
KV_API int32_t KVGetMatrix(int32_t id, int16_t image, uint8_t foot, const uint8_t **address);

/* ---- Stored acquisitions -------------------------------------------------------------- */

/* Loads `id` as the current acquisition; copies NbImages x DimImage bytes of images into
   `buffer` when not NULL (for a dynamic acquisition that is 2 x KVNbImg images). Returns the
   image count or a KV_LOAD_... error. */
KV_API int32_t KVLoadData(int32_t id, uint8_t *buffer);
/* Makes the channel recording `id` the main one, checks it and copies its samples (duration x
   frequency samples of 2 or, coupled, 8 floats) into `buffer`: KV_POSTURO_LOADED or
   KV_POSTURO_WILD_VALUES. */
KV_API int32_t KVLoadDataPost(int32_t id, uint8_t *buffer);
/* One key per channel slot (4, or 8 in posturography-plate mode); 0 empties the slot. KV_DONE,
   or KV_FAILED when `keys` is NULL or a recording cannot be loaded. */
KV_API int32_t KVLoadMultiPost(const int32_t *keys);
/* Writes the current acquisition's images back to its record: KV_DONE, or KV_FAILED without a
   stored acquisition or when the write fails. */
KV_API int32_t KVSaveModif(void);
/* Phase marker `index` (1..4) of a foot of `id`, stored at once; false when the acquisition
   cannot be loaded, the index is refused or the write fails. */
KV_API bool KVSetTimeDyn(int32_t id, uint8_t foot, int32_t index, int32_t value);
/* The four phase markers of a foot; false when the acquisition cannot be loaded. */
KV_API bool KVGetTimeDyn(int32_t id, uint8_t foot, int32_t *m1, int32_t *m2, int32_t *m3, int32_t *m4);
/* Deletes the record (and the posturography part of a coupled one): KV_DONE, or KV_FAILED when
   it is not found or cannot be deleted. */
KV_API int32_t KVDelete(int32_t id);

/* ---- Processing of the current acquisition --------------------------------------------- */

/* Foot selector 0 all images, 1 the first half (left foot), 2 the second half. Direction 0 left,
   1 up, 2 right, 3 down. A refused move answers KV_DONE and changes nothing; KV_FAILED without
   data; KV_ACQUISITION_RUNNING while an acquisition runs (as for the turns and
   KVManageGlobalFoot). */
KV_API int32_t KVMove(int32_t foot, int32_t direction);
/* Quarter turns of a square grid (posturography on KV_PLATFORM_TRACK128 turns by half):
   KV_DONE; KV_NOT_DONE on any other grid; KV_FAILED without data. */
KV_API int32_t KVRotateLeft(int32_t foot);
KV_API int32_t KVRotateRight(int32_t foot);
/* Centres the foot's images on the plate: KV_DONE, or KV_FAILED when `id` cannot be loaded. */
KV_API int32_t KVCenter(int32_t id, int32_t foot);
/* Reloads the current acquisition keeping only one foot (1 or 2), centred, with its share of
   the weight; any other value only reloads. KV_DONE, or KV_FAILED when it cannot be reloaded. */
KV_API int32_t KVRecupOneFoot(int32_t foot);
/* Mode 1 splits the feet into their halves and centres each; another mode reloads the record.
   KV_DONE, KV_FAILED without data, KV_ACQUISITION_RUNNING. */
KV_API int32_t KVManageGlobalFoot(int32_t mode);
/* A time window (0-based image numbers within each foot) stored as a new record: its key, or
   KV_FAILED without data or for a window outside the recording. */
KV_API int32_t KVCreateIntermediateSeq(int32_t leftFrom, int32_t leftTo, int32_t rightFrom,
                                       int32_t rightTo, int32_t *count, int32_t *durationMs);
/* Pressure (pressure unit) of the sensor under the drawing-window point (x, y) of an image;
   KV_RESULT_NOT_LOADED also without a drawing target or outside the grid,
   KV_RESULT_IMAGE_REFUSED, 0 below the threshold. */
KV_API double KVGetValue(int32_t id, int16_t image, uint8_t foot, int32_t x, int32_t y);
/* Turns each foot's images by whole degrees (0: that foot stays). With `save` every recorded
   image turns and the result is stored as a new record (its key); without, only the two maximum
   images turn, for a look, and the answer is KV_FAILED (as when the acquisition cannot be
   loaded). */
KV_API int32_t KVRotateFoot(int32_t id, int32_t leftAngle, int32_t rightAngle, bool save);
/* Images to the home folder's link folder, with a picture of each: format 2 bytes (.dat), other
   values text (.txt). A walkway writes the 64 x 64 windows of its first left and first right
   footprints over their contact images, turned so that the walk goes up. KV_DONE,
   KV_EXPORT_FAILED or KV_EXPORT_KIND_REFUSED (also a walkway without a footprint of each foot). */
KV_API int32_t KVExportMatrixDyn(int32_t format);

/* ---- Pressure results ------------------------------------------------------------------ */

/* Image numbers are 1-based; on a dynamic acquisition the foot (1 or 2) selects the half and a
   number above its image count names the foot's maximum image. Results: KV_RESULT_OK,
   KV_RESULT_NOT_LOADED, KV_RESULT_IMAGE_REFUSED, KV_RESULT_NONE. Output records are zeroed
   first. */
/* Surface and pressures of the image (foot 0: the whole plate). */
KV_API int32_t KVResult(int32_t id, int16_t image, uint8_t foot, TResultValues *values);
/* Forefoot and rearfoot shares of the load, split at the middle row. */
KV_API int32_t KVResultDet(int32_t id, int16_t image, uint8_t foot, TLoadShare *front, TLoadShare *rear);
/* The same, split at `ratio` of the rows. */
KV_API int32_t KVResultRepart(int32_t id, int16_t image, uint8_t foot, float ratio, TLoadShare *front,
                              TLoadShare *rear);
/* On the current acquisition: one record per image of the foot and then its maximum image,
   written into records[0 .. capacity-1]; returns how many there are (call with capacity 0 to
   size the buffer), KV_RESULT_NOT_LOADED without data. */
KV_API int32_t KVResultZone(int32_t id, int32_t foot, int32_t firstRow, int32_t firstColumn, int32_t rowCount,
                            int32_t columnCount, TResultValues *records, int32_t capacity);
/* Lateral and medial sides of a foot's rows. */
KV_API int32_t KVResultMedial(int32_t id, int16_t image, uint8_t foot, int32_t firstRow, int32_t rowCount,
                              TSideValues *lateral, TSideValues *medial);
/* Twelve zones of the displayed foot cut by two lines row = p x column + o and four row limits.
   KV_RESULT_OK, KV_RESULT_NOT_LOADED, KV_RESULT_NO_ZONES, KV_RESULT_NO_SUCH_ZONE; *count
   receives the number of records. */
KV_API int32_t KVResultZoneExt(int32_t reserved1, int32_t reserved2, int32_t reserved3, int32_t reserved4,
                               float p1, float o1, float p2, float o2, int32_t r10, int32_t r7,
                               int32_t r4, int32_t r1, int32_t rEnd, int32_t zone,
                               TZoneValues *records, int32_t capacity, int32_t *count);
/* Centre of pressure in mm (length unit) from the plate centre, y towards the toes;
   KV_RESULT_NOT_LOADED also for a walkway. On a posturography-plate recording or a coupled
   acquisition `image` numbers a sample (from 1, unchecked) and the centre is the posturography
   plate's; KV_RESULT_NONE past the last sample. */
KV_API int32_t KVGetCgCoord(int32_t id, int16_t image, uint8_t foot, float *x, float *y);
/* Two points (x, y pairs of the arrays) of an axis of the current acquisition's global image;
   false without data or when the axis cannot be drawn. */
KV_API bool KVGetAxisPoints(uint8_t kind, int32_t *first, int32_t *second);
/* Kept for the table; always 0. */
KV_API int32_t KVGetAxisCoeff(int32_t a, int32_t b, int32_t c);

/* ---- Walking track ------------------------------------------------------------------------ */

/* A walkway pass (kind 5) is analysed when it is loaded: up to 4 footprints k = 0..3 along the
   walk, their contact images s_k (heel) and e_k (one past toe-off), the first foot and the gait
   values. Lists are floats written into values[0 .. capacity-1] (never more); *count receives how
   many the list has, records being 6 floats: surface (cm²), maximum pressure, mean pressure, image
   total, reserved, last value. */
/* A KV_WALK_ selector list of footprint k: KV_WALK_OK, KV_WALK_NOT_ANALYSED,
   KV_WALK_NO_SUCH_FOOTPRINT. A selector 1..N gives the record of zone k in that image, N + 1 in the
   global image (the footprint's whole print), last value 850. */
KV_API int32_t KVResultOV(int32_t id, int32_t selector, int32_t footprint, float *values, int32_t capacity,
                          int32_t *count);
/* The first foot (KV_FOOT_LEFT or KV_FOOT_RIGHT) and the footprint count: KV_WALK_OK, or KV_WALK_NOT_ANALYSED when the
   acquisition cannot be loaded or is not a walkway. */
KV_API int32_t KVGetSummaryOVCalculation(int32_t id, uint8_t *firstFoot, int32_t *footprints);
/* The centre of pressure of footprint k's zone in image `image` (0-based, N the global image) of
   the current walkway, in mm (length unit) from the plate centre: KV_WALK_OK,
   KV_WALK_NOT_ANALYSED, KV_WALK_NO_SUCH_FOOTPRINT, KV_WALK_NO_CENTRE. `reserved` is ignored. */
KV_API int32_t KVGetCgCoordOV(int32_t reserved, int32_t image, int32_t footprint, float *x, float *y);
/* Records a walkway pass as KVCreate does (its results), then fills the KV_WALK_PASS lists of the
   first left and the first right footprint (each at most its capacity; counts as KVResultOV). */
KV_API int32_t KVCreateWalkOV(uint8_t showDialog, double weight, float *left, int32_t leftCapacity,
                              int32_t *leftCount, float *right, int32_t rightCapacity, int32_t *rightCount);
/* Loads the stored pass `id` (its analysis refreshed when the threshold or the pressure unit
   changed) and draws its global image as sensor cells with the walkway overlays (option
   KV_OPT_OVERLAYS on) in the KVInitDraw rectangle: on the window,
   or with `toFile` 1 with print colours into a new BMP file of that size (KVGetPictureFile). The
   two reserved arguments are ignored. A KV_WALK_DRAW result. The walkway overlays of KVDraw and
   of this drawing: gait line of the walk and of each footprint (KV_OPT_GAIT_LINE), line of
   maxima, caption, maximum icon, measures, and with KV_OPT_GAIT_PHASES the footprint limits, step
   and stride lengths and foot axes with their angles. */
KV_API int32_t KVDrawWalkOV(int32_t id, int32_t reserved1, int32_t reserved2, uint8_t toFile);
/* Footprint k of pass `id` upright (the walk going up), its 64 x 64 sensors around it, in a KV_DRAW_
   kind (0 and 4 draw nothing; 7 splits it along its gait line, lateral and medial). `image` counts
   from the footprint's first contact image (1), N + 1 is the global image. `exportMode` a
   KV_WALK_TO_ target; KV_WALK_TO_WINDOW draws in the KVInitDraw rectangle. A KV_WALK_DRAW result. */
KV_API int32_t KVDrawOVFoot(int32_t id, int32_t image, int32_t footprint, int32_t kind, int32_t exportMode);
/* The phase chart of pass `id` in (left, top)-(right, bottom) of `window` (QWidget*), or with
   KV_WALK_TO_FILE into a new BMP file of that size: the contact of each footprint in the left
   or right row, the double and the single supports, with their durations in ms (".. ms" without
   a frequency). A KV_WALK_DRAW result; blank, with a log line, when the pass has no results for
   each image. */
KV_API int32_t KVDisplayOVPhases(void *window, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t id,
                                 int32_t mode);

/* ---- Posturography results ------------------------------------------------------------ */

/* Stabilometry of the centres of pressure of a pressure-plate recording (its images); y towards
   the toes. KV_POST_OK; KV_POST_NO_RECORDING for a negative id or when it cannot be loaded;
   KV_POST_WRONG_KIND for a posturography-plate recording. `results` is zeroed first. */
KV_API int32_t KVResultPost(int32_t id, TPostResults *results);
/* Per image of a posturography recording on the pressure plate, its step's share of the mean
   velocity (length unit per second; 0 for the first image and around an image without load),
   into values[0 .. capacity-1]. Returns the image count (call with capacity 0 to size the
   buffer), KV_POST_NO_RECORDING or KV_POST_WRONG_KIND. */
KV_API int32_t KVInstabilitePost(int32_t id, float *values, int32_t capacity);
/* The analysis window of KVCalculPost, KVGraphPost and KVDrawMultiCG, in whole seconds of each
   recording (rounded to nearest; a negative time is 0; the later time ends the window). Returns
   the window's end. */
KV_API int32_t KVCutPosturo(float start, float end);
/* Loads keys[i] afresh into slot i (4 slots, or 8 in posturography-plate mode; 0 empties one)
   and filters each recording with a KV_FILTER_ until it is loaded again. KV_POST_OK;
   KV_POST_NO_RECORDING when `keys` is NULL or a recording cannot be loaded (the drawing window
   is cleared and the later slots are left as they were); KV_POST_NOT_FILTERED when a recording's
   frequency has no such filter; KV_POST_REFUSED for another filter (nothing changes). */
KV_API int32_t KVSetFilterPost(const int32_t *keys, int32_t filter);
/* The KV_FFT_ mode and window of the spectra and their peaks: KV_POST_OK, or KV_POST_REFUSED
   (nothing changes). */
KV_API int32_t KVSetParamFFT(uint8_t mode, uint8_t window);
/* Indices and spectral values of the analysis window of the slot holding `key`, y from the
   KV_REF_ origin. KV_POST_OK (all 0 for an empty window); KV_POST_NO_RECORDING for a key no slot
   holds; KV_POST_REFUSED for an unknown reference. Both records are zeroed first. */
KV_API int32_t KVCalculPost(int32_t key, int32_t reference, TPostIndices *indices, TPostSpectrum *spectrum);
/* The series of a KV_GRAPH_ graph of that window into first[] and second[], each at most
   `capacity` values (either may be NULL). Returns how many values a stream has (call with
   capacity 0 to size the buffers), or KVCalculPost's failures. */
KV_API int32_t KVGraphPost(int32_t key, int32_t graph, int32_t reference, float *first, float *second,
                           int32_t capacity);

/* ---- Drawing ---------------------------------------------------------------------------- */

/* The window (QWidget*) and rectangle later drawings go to. */
KV_API void KVInitDraw(void *window, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right);
/* Draws one image as a KV_DRAW_ kind: KV_DRAWN, KV_DRAW_NO_TARGET, KV_DRAW_NOT_LOADED,
   KV_DRAW_IMAGE_REFUSED, KV_DRAW_OUTSIDE_PASS. */
KV_API int32_t KVDraw(int32_t id, int16_t image, uint8_t foot, int32_t kind);
/* Images first..last (1-based) as a grid: KV_DRAWN, KV_DRAW_ONE_IMAGE, KV_DRAW_NO_TARGET,
   KV_DRAW_NOT_LOADED, KV_DRAW_IMAGE_REFUSED (the range). */
KV_API int32_t KVDrawMulti(int32_t id, int32_t first, int32_t last);
/* The grid with print colours into a BMP file, or onto the clipboard when fileName is NULL:
   KV_DONE, KV_NOT_DONE for an acquisition or range refused, KV_PICTURE_NOT_WRITTEN. */
KV_API int32_t KVDrawMultiSave(int32_t id, int32_t first, int32_t last, int32_t height, int32_t width,
                               const char *fileName);
/* One image with print colours into a file (.bmp: BMP, .png: PNG, otherwise JPEG), optionally as
   an A4 page at true scale: KV_DONE, KV_NOT_DONE for an acquisition or image refused,
   KV_PICTURE_NOT_WRITTEN. The displayed acquisition is untouched. */
KV_API int32_t KVSaveToFile(int32_t id, int16_t image, uint8_t foot, int32_t kind, int32_t left, int32_t top,
                            int32_t right, int32_t bottom, const char *fileName, bool trueScale);
/* The same drawing onto the clipboard; KV_DONE or KV_NOT_DONE. */
KV_API int32_t KVCopyToClipBoard(int32_t id, int16_t image, uint8_t foot, int32_t kind, int32_t left,
                                 int32_t top, int32_t right, int32_t bottom);
/* The global image of step `step` of the temporary step table, which becomes the current
   acquisition: mode 1 as KV_DRAW_SENSORS without overlays, 2 into a new BMP file of the engine's
   private folder (KVGetPictureFile) on white, others KV_DRAW_NORMAL with overlays. A KV_STEP_ drawing result. */
KV_API uint8_t KVDrawStepDyn(int32_t mode, int32_t step);
/* The path of the last picture file the engine wrote (KV_TRACE_TO_FILE, KVDrawStepDyn 2,
   KV_WALK_TO_FILE), into the caller's buffer as text out; 0 when none was written. The file
   lives in a folder private to the process and removed when it ends: the caller reads it, copies
   it or deletes it. */
KV_API int32_t KVGetPictureFile(char *text, int32_t size);
/* Iso-pressure percentages of the image maximum; KVIsoGetPc also returns the third. */
KV_API void KVIsoSetPc(uint8_t p1, uint8_t p2, uint8_t p3);
KV_API uint8_t KVIsoGetPc(uint8_t *p1, uint8_t *p2, uint8_t *p3);
/* The KV_TRACE_ switches of the posturography views, the height ratio of the ratio line and
   two pictures loaded from files (kept only when they exist; NULL first keeps both). */
KV_API void KVSetOutilsDraw(int32_t switches, double heightRatio, const char *leftPicture,
                            const char *rightPicture);

/* ---- Posturography drawing -------------------------------------------------------------- */

/* Trace views: the path of the centre of pressure in mm, on a drawing of the posturography
   platform (or, for coupled recordings, of the pressure plate), with what the KV_TRACE_
   switches of KVSetOutilsDraw add. Both keep the offset (dx, dy pixels), the scale, the KV_REF_
   origin and the frame for the image drawings that follow. */
/* Loads `id` (a posturography recording in posturography-plate mode) and makes sample
   `image` (from 1) the frame; on the posturography plate the trace up to it is drawn at once to
   the KV_TRACE_TO_ output. A KV_TRACE_ result. */
KV_API int32_t KVDrawCG(int32_t id, int16_t image, int16_t dx, int16_t dy, float scale, uint8_t reference,
                        uint8_t exportMode);
/* The analysis windows of the slots superimposed, one entry per slot (4, or 8 in
   posturography-plate mode) in each array: up to sample frames[i], path in colours[i] and
   ellipse in toolColours[i] (Windows colours; a slot whose colour is below 1 is not drawn),
   with norm normKeys[i] (NULL: none). The arrays are copied: they may go once the call returns.
   Drawn at once to the KV_TRACE_TO_ output, or, for coupled recordings with KV_TRACE_FEET, under
   the next KVDraw of `id`. Palette and options stay as they were. A KV_TRACE_ result. */
KV_API int32_t KVDrawMultiCG(const int16_t *frames, const uint32_t *colours, const uint32_t *toolColours,
                             const int32_t *normKeys, int32_t id, int16_t dx, int16_t dy, float scale,
                             uint8_t reference, uint8_t exportMode);
/* The engine's window setting two posturographies on the pressure plate side by side, eyes
   closed then open, with their values and Romberg quotients; modal. Its print button sends
   KV_MSG_PRINT_REQUEST (wParam 8) to the program's window and waits for the answer. A
   KV_COMPARISON_ result. */
KV_API int32_t KVPostComp(const char *closedCaption, const char *openCaption, int32_t closedId, int32_t openId);

/* ---- Measuring tool -------------------------------------------------------------------- */

/* The "Mesures" window measures on the drawn image with the mouse of the program's window:
   KVMesureInit names that window (QWidget*), KVMesureSet forwards a click and answers the points
   still to give, KVMesureMove forwards a move. Finished measures are drawn over every image with
   KV_OPT_MEASURES; KV_MSG_MEASURES_CHANGED tells the program they changed. KVMesureShow opens
   the window (`reset` clears the measures), KVMesureHide closes it, KVMesureClear clears them. */
KV_API void KVMesureInit(void *window, int32_t value);
KV_API void KVMesureShow(bool reset);
KV_API void KVMesureHide(void);
KV_API void KVMesureClear(void);
KV_API uint16_t KVMesureSet(uint16_t x, uint16_t y);
KV_API void KVMesureMove(uint16_t x, uint16_t y);

/* ---- Colours -------------------------------------------------------------------------- */

/* Colours are Windows colour integers: red in the low byte, then green, then blue. Slots 0..39;
   other slots are ignored. KVInitColors restores the default table; KVSetColor answers the slot. */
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

/* The KV_PLATFORM_ number of the configured plate, and of the current acquisition's plate. */
KV_API int32_t KVGetPlateAcq(void);
KV_API int32_t KVGetPlateMeasure(void);
/* The KV_CAP_ bits of a KV_PLATFORM_ number (for instance KVGetPlateMeasure()); 0 for a number
   that names no platform. */
KV_API int32_t KVGetPlateCapabilities(int32_t platform);

/* ---- Acquisition ---------------------------------------------------------------------- */

/* Kinds 0 static, 1 dynamic, 2 posturography on the pressure plate, 3 single image (a walkway
   records a pass whatever the kind): the new key or a KV_CREATE_... result. `videoResult`
   receives 1 when video was recorded; 200 on entry with kind 2 keeps only the maximum image,
   stored as a static acquisition. */
KV_API int32_t KVCreate(uint8_t kind, double weight, uint16_t *videoResult, uint8_t noDialog, int32_t videoAllowed);
/* A coupled acquisition: the live image (blank with `withoutPressure`) until KVValidate, then
   `duration` ms of the pressure plate and the posturography plate together at `frequency` (5,
   10, 20 or 40 Hz); images are kept at 5 per second, and one sample of 8 floats per instant goes
   to the posturography record named by the acquisition's VP. `situation` is the protocol's
   situation string (its first digit: 0 eyes open, 1 closed); "TEST" records without storing and
   answers KV_CREATE_DIALOG_CANCELLED. The new key or a KV_CREATE_ result. */
KV_API int32_t KVCreateCouplage(int32_t duration, int32_t frequency, const char *codeType, const char *situation,
                                uint8_t patientKind, uint16_t shoeSize, uint16_t height, double weight,
                                int32_t withoutPressure);
/* The posturography plate alone: once KVValidate is called, `duration` ms at `frequency`, stored
   as a posturography record (2 floats a sample) whose key is the result; KV_CREATE_NO_WINDOW,
   KV_CREATE_BUSY, KV_CREATE_CANCELLED, or KV_CREATE_NO_DATA (nothing recorded, a trial run,
   or a recording stopped with "Annuler"; "Terminer" keeps what was recorded). */
KV_API int32_t KVCreateWinPost(int32_t duration, int32_t frequency, const char *codeType, const char *situation,
                               uint8_t patientKind, uint16_t shoeSize, int32_t height);
/* Toggles the pause of the live loops: KV_PAUSED or KV_NOT_PAUSED. */
KV_API int32_t KVPause(void);
/* Stops the live image or the recording under way. */
KV_API void KVCancel(void);
/* Takes the live image: the acquisition goes on. */
KV_API void KVValidate(void);
/* The parameters the next acquisition without dialog uses: kind 1 or 5 the dynamic ones, kind 2
   the posturography ones (averaging 10). KV_DONE, or KV_PARAM_REFUSED when the dialog would
   refuse them (nothing changes). */
KV_API int32_t KVSetParamAcq(uint8_t kind, int32_t duration, int32_t frequency);
/* One foot's step into the temporary step table: its key, KV_STEP_FAILED when the dialog is
   cancelled or the plate cannot record steps. `foot` receives 1 left or 2 right; `values`
   receives three reals per image of the step (loaded surface, mean pressure, force), at most
   `capacity` images. */
KV_API int32_t KVCreateStepDyn(uint8_t first, double weight, uint8_t *foot, double *values, int32_t capacity,
                               uint8_t noDialog);
/* A KV_STEP_ action on `step` (and `second` to assemble): KV_DONE, or the key of what
   KV_STEP_ASSEMBLE and KV_STEP_STORE_TRACK store; KV_STEP_FAILED when the step table is closed
   or a step is not found; KV_ACQUISITION_RUNNING. */
KV_API int32_t KVModifyStepDyn(int32_t action, int32_t step, int32_t second);
/* Images per second the plate delivers; 0 when it cannot be measured (also while an acquisition
   runs). */
KV_API int32_t KVScanSpeed(void);
/* Continuous measuring of the multiplexer mat: KV_DONE; KV_PLATE_NO_SUCH_MODE another plate;
   KV_PLATE_FAULT the mat cannot start; KV_ACQUISITION_RUNNING. */
KV_API int32_t KVStartAcqContinue(void);
/* KV_DONE; KV_PLATE_NO_SUCH_MODE another plate or a mat not measuring; KV_ACQUISITION_RUNNING. */
KV_API int32_t KVStopAcqContinue(void);
/* The last image of a foot of the current dynamic acquisition with a loaded cell; KV_FAILED not
   dynamic or another foot. */
KV_API int32_t KVGetLastValidImgDyn(int32_t foot);
/* Milliseconds per image of each foot of the last dynamic acquisition: KV_DONE, or KV_FAILED when
   unknown. */
KV_API int32_t KVGetDureeImgDyn(int32_t *left, int32_t *right);
/* Builds the ghost table of the multiplexer mat: the number of ghost cells, KV_PLATE_NO_SUCH_MODE
   on other plates, when the mat cannot start or while an acquisition runs. */
KV_API int32_t KVBuildGhostList(void);
/* Kept for the table; always KV_FAILED. */
KV_API int32_t KVScanCouplageSpeed(int32_t reserved);

/* ---- Live views ----------------------------------------------------------------------- */

/* Modal windows over the program's window showing the centre of pressure on the pressure plate
   as it moves, with visual and sound alarms; nothing is stored. KVElectroPosturo plots the
   antero-posterior and lateral displacements (cm) of the last `points` readings; KVLive draws
   the path over the plate. Both answer 1 when closed with "Quitter" (then
   KV_MSG_WINDOW_CLOSED is posted), KV_ACQUISITION_RUNNING while an acquisition runs, 0 in a
   program without windows. */
KV_API int32_t KVElectroPosturo(uint16_t points);
KV_API int32_t KVLive(int32_t reserved);

/* ---- Posturography plate ------------------------------------------------------------- */

/* KARVEL.INI [PlatePosturo]: TypePlate 1 (serial, 19200 baud) or 2 (USB adapter, 57600),
   PortComm n and PortDevice (by default /dev/ttyS<n-1> or /dev/ttyUSB<n-1>; "simulator" is a
   simulated plate); the calibration in CCalibration0..2 (x 1000) and Offset0..2. */
/* Opens the plate on its port again and initialises it: from its memory and a measure of its
   offsets, or with `fromIni` from KARVEL.INI. KV_POSTURO_PLATE_OK or a negative result. */
KV_API int32_t KVInitPlate(uint8_t fromIni);
/* Reads the coefficients of the left, right and front cells from the plate's memory into
   coefficients[0..2] and keeps them in KARVEL.INI; KV_POSTURO_PLATE_OK or a negative result
   (coefficients[] then receives the ones in use). */
KV_API int32_t KVReadCoefCalibration(float *coefficients);
/* Measures the offsets of the empty plate and keeps them: KV_POSTURO_PLATE_OK,
   KV_POSTURO_PLATE_LOADED, or a negative result (nothing kept). */
KV_API int32_t KVTestPFVide(void);
/* The plate streams at 20 Hz for KVReadCG until KVStopAcquiCG: KV_POSTURO_PLATE_OK or a
   negative result. */
KV_API int32_t KVStartAcquiCG(void);
/* The centre of pressure (mm, y to the front) and total load of the next record: KV_DONE, or
   KV_FAILED when none came. */
KV_API int32_t KVReadCG(float *x, float *y, float *load);
/* Stops the stream; KV_DONE. */
KV_API int32_t KVStopAcquiCG(void);
/* While a posturography-plate recording runs: the load and the antero-posterior and
   medio-lateral sway angles (degrees) of its last sample; KV_DONE. */
KV_API int32_t KVGetInfoAcqui(float *load, float *angleAP, float *angleML);
/* One live image of the pressure plate (80 kg): the centre of pressure (column, row, 0-based)
   and the row of the centre of each half; KV_DONE, or KV_FAILED when no image was read. */
KV_API int32_t KVReadPodoCG(float *x, float *y, float *left, float *right);
/* One live image of the pressure plate: the share of its load (%) on the left and on the right
   foot, split as the results split the feet; both 0 without load. KV_DONE, or KV_FAILED when no
   image was read or the plate is recording. */
KV_API int32_t KVReadPodoLoad(float *left, float *right);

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
