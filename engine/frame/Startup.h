#pragma once

#include <QString>

#include <cstdint>

class QObject;

namespace karvel {

// The engine's one-time start and its counterpart; results as KVInit and KVExit document.
int32_t initialiseEngine(QObject *appWindow, const QString &alias, int32_t flags);
int32_t shutDownEngine();

// Reads KARVEL.INI into the engine (asking for the file while it is missing), opens the
// configured plate and returns 1, or -5 when the plate cannot be opened.
int32_t readIniAndOpenPlate();

// The folder of the posturography recordings' sensor logs: "Sensor" beside the database.
QString sensorFolder();

} // namespace karvel
