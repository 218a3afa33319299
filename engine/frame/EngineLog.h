#pragma once

#include <QString>

namespace karvel {

// _karvel.log in the home folder: recreated with its first line at library load, then one bare
// line per event, appended only while the file exists (a user who deletes it stops the log).
void recreateEngineLog(const QString &folder, const QString &firstLine);
void engineLog(const QString &line);
QString engineLogPath();

// A failure the caller should be able to name: logged, and kept as the reason KVGetLastError
// gives until the next failure.
void engineFailure(const QString &reason);
QString lastEngineFailure();
// At the start of a load: a reason from an earlier one must not be taken for its own.
void forgetEngineFailure();

// Plate and loop diagnostics that do not belong in the log file: standard error, under the
// logging category "karvel.debug".
void debugOutput(const QString &line);

} // namespace karvel
