#pragma once

#include "engine/data/Acquisition.h"

#include <QSqlDatabase>

#include <cstdint>

namespace karvel {

// Frequency and duration of the posturography recorder, which a loaded recording takes over.
struct PosturoTiming
{
    int frequency = 0;
    int durationMs = 0;
};

// Reading and writing acquisitions in the shared database. Every value is bound.
namespace AcquisitionStore {

// Loads the pressure record `key` into `acq` (results are the caller's next step). Returns the
// image count, or KV_LOAD_NO_RECORD, KV_LOAD_PLATE_UNKNOWN, KV_LOAD_READ_ERROR (the database
// failed, or the row does not hold together: header against plate, check, stray bytes),
// KV_LOAD_NO_IMAGE_DATA, KV_LOAD_POSTURO_MISSING (a coupled record without its recording);
// `reason` says why for the read errors and missing images.
int32_t loadPressure(const QSqlDatabase &db, int32_t key, Acquisition &acq, PosturoTiming &timing,
                     bool posturoPlateMode, QString *reason);

// Loads a posturography recording as the main samples (slot -1) or into channel slot 1..8.
// Returns the blob size, or -2 no record, -3 read error, -4 empty recording.
int32_t loadPosturo(const QSqlDatabase &db, int32_t key, Acquisition &acq, int slot,
                    PosturoTiming &timing, bool posturoPlateMode);

// Appends a record and returns its key (also stored in `acq.key`), or -1.
int32_t savePressure(const QSqlDatabase &db, Acquisition &acq);
int32_t savePosturo(const QSqlDatabase &db, Acquisition &acq, const PosturoTiming &timing,
                    bool posturoPlateMode);

// Rewrites the images and header of the acquisition's record, compressed again exactly when
// the record was. False when the record is gone.
bool rewrite(const QSqlDatabase &db, const Acquisition &acq);
bool writeMarkers(const QSqlDatabase &db, int32_t key, const std::array<int32_t, 8> &markers);

// Deletes a pressure record and, unless the keys name posturography-plate recordings, the
// recording its VP names. -1 when there is no such record, else 1.
int32_t remove(const QSqlDatabase &db, int32_t key, bool posturoPlateMode);

} // namespace AcquisitionStore

} // namespace karvel
