#pragma once

#include "engine/data/AcquisitionStore.h"
#include "engine/include/karvel.h"

#include <QSqlDatabase>

// A stored walkway pass of three modules (192 x 64), 50 images at 100 Hz: left, right and left
// footprints of 26 columns, whose starts the analysis finds at columns 9, 59 and 109.
struct StoredWalkwayPrint
{
    int firstRow, endRow, firstColumn, firstImage, endImage;
};
constexpr StoredWalkwayPrint kStoredWalkwayPrints[] = {{10, 26, 10, 0, 20}, {38, 54, 60, 12, 32}, {10, 26, 110, 26, 46}};

inline int32_t storeWalkwayPass(const QSqlDatabase &db, float frequency = 100.f)
{
    karvel::Acquisition acq;
    acq.kind = KV_KIND_WALKWAY;
    acq.plate.platform = KV_PLATFORM_ORVANE;
    acq.plate.columns = 192;
    acq.plate.rows = 64;
    acq.plate.pitchX = acq.plate.pitchY = 8.5f;
    acq.plate.cellsPerImage = uint16_t(192 * 64);
    acq.cellsPerImage = acq.plate.cellsPerImage;
    acq.imageCount = 50;
    acq.frequency = frequency;
    acq.weight = 70.0;
    acq.resizeImages(50);
    for (const StoredWalkwayPrint &p : kStoredWalkwayPrints)
        for (int i = p.firstImage; i < p.endImage; ++i)
            for (int r = p.firstRow; r < p.endRow; ++r)
                for (int c = p.firstColumn; c < p.firstColumn + 26; ++c)
                    acq.image(i)[size_t(r * 192 + c)] = 100;
    acq.hasData = true;
    return karvel::AcquisitionStore::savePressure(db, acq);
}

// A static footprint of the 48 x 48 plate, empty: an acquisition that is no walkway.
inline int32_t storeStaticImage(const QSqlDatabase &db)
{
    karvel::Acquisition acq;
    acq.kind = KV_KIND_STATIC;
    acq.plate.platform = KV_PLATFORM_ZGT48LXM;
    acq.plate.columns = acq.plate.rows = 48;
    acq.plate.cellsPerImage = acq.cellsPerImage = 48 * 48;
    acq.imageCount = 1;
    acq.resizeImages(1);
    acq.hasData = true;
    return karvel::AcquisitionStore::savePressure(db, acq);
}
