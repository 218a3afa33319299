#include "engine/frame/Affinity.h"

#include <QDir>

#include <sched.h>
#include <unistd.h>

namespace karvel {

uint64_t restrictedAffinity(uint64_t systemMask)
{
    if (systemMask == 3)
        return 1;
    if (systemMask == 15)
        return 3;
    return systemMask;
}

void restrictProcessAffinity()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return;
    uint64_t mask = 0;
    for (int cpu = 0; cpu < 64; ++cpu) {
        if (CPU_ISSET(cpu, &set))
            mask |= uint64_t(1) << cpu;
    }
    // A machine with more than 64 processors is never one of the two restricted cases.
    if (CPU_COUNT(&set) > 4)
        return;
    const uint64_t wanted = restrictedAffinity(mask);
    if (wanted == mask)
        return;
    cpu_set_t restricted;
    CPU_ZERO(&restricted);
    for (int cpu = 0; cpu < 64; ++cpu) {
        if (wanted & (uint64_t(1) << cpu))
            CPU_SET(cpu, &restricted);
    }
    // sched_setaffinity acts on one thread: apply it to every thread of the process.
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks)
        sched_setaffinity(pid_t(task.toInt()), sizeof restricted, &restricted);
}

} // namespace karvel
