#pragma once

#include "engine/compute/PosturoIndices.h"
#include "engine/data/Acquisition.h"
#include "engine/data/AcquisitionStore.h"
#include "engine/data/Plate.h"

#include <QByteArray>
#include <QString>

namespace karvel {

// What the program asked of the next posturography recording: KVCreateCouplage for a coupled
// one, KVCreateWinPost for the posturography plate alone. It stays until asked again.
struct PosturoRequest
{
    int frequency = 10;
    int durationMs = 30000;
    bool pressureImages = true;
    QString codeType;
    QString situation;
    PosturoSubject subject;

    // A trial run: recorded and shown, never stored.
    bool trial() const { return situation == QLatin1String("TEST"); }
    // The expected sample count, round(duration x frequency).
    int expected() const;
};
PosturoRequest &posturoRequest();

// The posturography fields of the acquisition from the request: code, situation (whose first
// digit is the eyes' state), patient.
void applyPosturoRequest(Acquisition &acq, const PosturoRequest &request);

// A recording of the threads, as the main thread ends it.
struct PosturoRecording
{
    int result = 0;        // 1, or the thread's result (the user was told why)
    bool hasData = false;  // something to store
    PosturoTiming timing;  // of what was recorded
    QByteArray sensorLog;  // the raw values, when KARVEL.INI [Main] SaveSensor asks for them
    double threadCpuSeconds = 0.0; // processor time of the recording thread
};

// The posturography plate alone: its samples (x, y, 8 bytes each) into `acq`, kind 6.
// "&Terminer" ends it early keeping what it holds; "&Annuler" or a fault keeps nothing.
PosturoRecording recordPosturoPlate(Acquisition &acq, const PosturoRequest &request);

// The coupled recording: the pressure images kept at 5 per second and their maximum image, and
// one 8-value sample per instant (the pressure image's centres, then the posturography plate's
// x and y), into `acq`, kind 4. Stopped, it keeps nothing.
PosturoRecording recordCoupled(Plate &plate, Acquisition &acq, const PosturoRequest &request);

// Stores a posturography recording's sensor log beside its record ("<key>.log" in the Sensor
// folder), unless one of that name is there already.
void keepSensorLog(int32_t key, const QByteArray &log);

} // namespace karvel
