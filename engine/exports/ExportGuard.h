#pragma once

#include <QString>

#include <cstdint>
#include <exception>

namespace karvel {

void logFailedExport(const char *name, const char *what);
// The library-load steps run before the first export does anything.
void ensureEngineLoaded();

// Runs the body of an export: an exception becomes the export's failure value and a log line,
// never a crash in the program.
template <typename R, typename Body>
R guarded(const char *name, R failure, Body &&body) noexcept
{
    try {
        ensureEngineLoaded();
        return body();
    } catch (const std::exception &error) {
        logFailedExport(name, error.what());
    } catch (...) {
        logFailedExport(name, "unknown exception");
    }
    return failure;
}

template <typename Body>
void guardedVoid(const char *name, Body &&body) noexcept
{
    guarded(name, 0, [&] {
        body();
        return 0;
    });
}

// Writes `text` as UTF-8 into the caller's buffer: at most `size` bytes including the NUL.
// Returns the full length in bytes, as snprintf does.
int32_t copyText(const QString &text, char *out, int32_t size);

} // namespace karvel
