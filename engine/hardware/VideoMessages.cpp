/*
 * Posts the video start, timing and end messages to the application window and deletes the two
 * video files.
 */
#include "engine/hardware/VideoMessages.h"

#include "engine/frame/AppMessages.h"
#include "engine/frame/Engine.h"
#include "engine/hardware/Clock.h"
#include "engine/include/karvel.h"

#include <QFile>

#include <chrono>

namespace karvel {

namespace {

void post(int message, int32_t wParam, int32_t lParam)
{
    postToApplication(engine().appWindow, message, wParam, lParam);
}

int32_t tickCount()
{
    // The cast keeps the low 32 bits, so 4294967301 ms is posted as 5; ticks are for comparing,
    // not for telling the time.
    return int32_t(std::chrono::duration_cast<std::chrono::milliseconds>(clock().now().time_since_epoch()).count());
}

} // namespace

void postVideoStart(int foot) { post(KV_MSG_VIDEO_START, foot, 0); }

void postVideoTiming(int foot) { post(KV_MSG_VIDEO_TIMING, foot, tickCount()); }

void postVideoEnd() { post(KV_MSG_VIDEO_END, 0, 0); }

void deleteVideoFiles()
{
    // The result of remove() is ignored because a file may well be absent.
    for (const char *name : {"/_left.asf", "/_right.asf"})
        QFile::remove(engine().hostFolder + QLatin1String(name));
}

} // namespace karvel
