/*
 * Backs every guarded export: loads the engine before a body runs, logs what the body throws, and
 * hands text out through caller-owned buffers.
 */
#include "engine/exports/ExportGuard.h"

#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"

#include <cstring>

namespace karvel {

void logFailedExport(const char *name, const char *what)
{
    engineLog(QStringLiteral("%1 failed: %2").arg(QLatin1String(name), QString::fromLocal8Bit(what)));
}

void ensureEngineLoaded() { engine(); }

int32_t copyText(const QString &text, char *out, int32_t size)
{
    const QByteArray bytes = text.toUtf8();
    if (out && size > 0) {
        // One byte is kept for the NUL: "abcdef" with size 4 writes "abc" and still returns 6.
        const size_t n = std::min<size_t>(size_t(bytes.size()), size_t(size) - 1);
        std::memcpy(out, bytes.constData(), n);
        out[n] = '\0';
    }
    return int32_t(bytes.size());
}

} // namespace karvel
