// The posturography plate: its calibration, its readings one at a time, and the pressure plate's
// live centre for the program's balance window.

#include "engine/data/CurrentAcquisition.h"
#include "engine/exports/ExportGuard.h"
#include "engine/frame/Engine.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/PlateReading.h"
#include "engine/hardware/PosturoPlate.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

#include <chrono>
#include <optional>

using namespace karvel;

namespace {

// A recording reads the plate from its own thread meanwhile.
bool plateInUse() { return acquisitionRunning(); }

// One live image of the pressure plate as an 80 kg patient; none while it records or is closed.
std::optional<LiveCentres> readLivePodo()
{
    // The tests run left to right and stop at the first that holds, so readLiveCentres reaches the
    // plate only when it is open and no acquisition is running. Any outcome other than Done gives
    // the same empty result.
    Plate &plate = engine().plate;
    LiveCentres centres;
    if (!plate.open || plateInUse() || readLiveCentres(plate, 1, 80.0, centres) != Outcome::Done)
        return std::nullopt;
    return centres;
}

// Serves the optional outputs of the pressure plate exports: a null pointer means that the caller
// does not want this value. The value is narrowed to float whatever its own type.
template <class T>
void setIf(float *out, T value)
{
    if (out)
        *out = float(value);
}

} // namespace

extern "C" {

// The checks have an order: an absent settings file is reported even while an acquisition runs,
// and a running acquisition is refused before the plate's settings are touched.
int32_t KVInitPlate(uint8_t fromIni)
{
    return guarded("KVInitPlate", int32_t(KV_POSTURO_PLATE_NOT_OPEN), [&]() -> int32_t {
        const platform::IniFile ini(karvelIniPath());
        if (!ini.exists())
            return KV_POSTURO_PLATE_NO_INI;
        if (plateInUse())
            return KV_POSTURO_PLATE_NOT_OPEN;
        // The plate reopens by the path of its port, whatever was open before.
        PosturoPlate &plate = posturoPlate();
        // The settings must be in place before the initialisation below, which works on this same
        // shared plate object.
        plate.configure(ini);
        plate.detected = true;
        const int rc = initialisePosturoPlate(fromIni != 0);
        // Zero and negative codes reach the caller unchanged, and every positive one becomes
        // KV_POSTURO_PLATE_OK: 3 is returned as OK, -2 as -2.
        return rc <= 0 ? rc : KV_POSTURO_PLATE_OK;
    });
}

// The buffer needs room for three floats. It is filled from the calibration held in memory
// whatever the code says, so the caller must look at the code to know whether the values were just
// read from the plate.
int32_t KVReadCoefCalibration(float *coefficients)
{
    return guarded("KVReadCoefCalibration", int32_t(KV_POSTURO_PLATE_NOT_OPEN), [&]() -> int32_t {
        const int rc = plateInUse() ? KV_POSTURO_PLATE_NOT_OPEN : readPosturoCoefficients();
        if (coefficients)
            for (size_t i = 0; i < 3; ++i)
                coefficients[i] = float(posturoPlate().calibration.coefficients[i]);
        return rc;
    });
}

int32_t KVTestPFVide(void)
{
    return guarded("KVTestPFVide", int32_t(KV_POSTURO_PLATE_NOT_OPEN), []() -> int32_t {
        return plateInUse() ? int32_t(KV_POSTURO_PLATE_NOT_OPEN) : testEmptyPosturoPlate();
    });
}

int32_t KVStartAcquiCG(void)
{
    return guarded("KVStartAcquiCG", int32_t(KV_POSTURO_PLATE_NOT_OPEN), []() -> int32_t {
        return plateInUse() ? int32_t(KV_POSTURO_PLATE_NOT_OPEN) : startPosturoReadings();
    });
}

// The outputs are written only after a good reading; otherwise the caller's variables keep their
// earlier values, and the return code alone tells the two cases apart.
int32_t KVReadCG(float *x, float *y, float *load)
{
    return guarded("KVReadCG", int32_t(KV_FAILED), [&]() -> int32_t {
        // Leaves at once, without the pause that ends the other calls.
        if (plateInUse())
            return KV_FAILED;
        posturo::Centre centre;
        const int rc = readPosturoCentre(centre);
        if (rc == posturo::kOk) {
            if (x)
                *x = float(centre.x);
            if (y)
                *y = float(centre.y);
            if (load)
                *load = float(centre.load);
        }
        // The program reads in a loop: the plate gets the time to send the next record.
        karvel::clock().sleepFor(std::chrono::milliseconds(20));
        // The pause comes after failed readings too, so a polling loop makes at most about 50
        // calls a second (1000 ms / 20 ms). Every code other than kOk is reduced to KV_FAILED.
        return rc == posturo::kOk ? int32_t(KV_DONE) : int32_t(KV_FAILED);
    });
}

// Stopping while an acquisition runs does nothing, because the recording is then the one reading
// the plate; the caller gets KV_DONE in both cases.
int32_t KVStopAcquiCG(void)
{
    return guarded("KVStopAcquiCG", int32_t(KV_DONE), []() -> int32_t {
        if (!plateInUse())
            stopPosturoReadings();
        return KV_DONE;
    });
}

// Needs no test for a running acquisition: it copies the live values already held in memory and
// asks nothing of the plate.
int32_t KVGetInfoAcqui(float *load, float *angleAP, float *angleML)
{
    return guarded("KVGetInfoAcqui", int32_t(KV_DONE), [&]() -> int32_t {
        const PosturoLiveValues &values = posturoLiveValues();
        if (load)
            *load = values.load;
        if (angleAP)
            *angleAP = values.angleAP;
        if (angleML)
            *angleML = values.angleML;
        return KV_DONE;
    });
}

// The whole plate gives both coordinates, but each foot gives only its y. Nothing is written when
// no live image could be taken.
int32_t KVReadPodoCG(float *x, float *y, float *left, float *right)
{
    return guarded("KVReadPodoCG", int32_t(KV_FAILED), [&]() -> int32_t {
        const std::optional<LiveCentres> centres = readLivePodo();
        if (!centres)
            return KV_FAILED;
        setIf(x, centres->whole.x);
        setIf(y, centres->whole.y);
        setIf(left, centres->feet[0].y);
        setIf(right, centres->feet[1].y);
        return KV_DONE;
    });
}

// Takes a live image of its own, so these shares and the centres from KVReadPodoCG belong to two
// different moments.
int32_t KVReadPodoLoad(float *left, float *right)
{
    return guarded("KVReadPodoLoad", int32_t(KV_FAILED), [&]() -> int32_t {
        const std::optional<LiveCentres> centres = readLivePodo();
        if (!centres)
            return KV_FAILED;
        setIf(left, centres->loadShares[0]);
        setIf(right, centres->loadShares[1]);
        return KV_DONE;
    });
}

} // extern "C"
