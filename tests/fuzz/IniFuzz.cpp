// A settings file as a person or another program left it: read, written back, read again.

#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

// Nearly any bytes are accepted as settings; the one firm demand is that a value written and saved
// is found by a fresh reader.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The process id keeps fuzzing processes running side by side from overwriting each other's
    // file.
    static const QString folder = QDir::tempPath() + QStringLiteral("/soleva-ini-fuzz-%1").arg(QCoreApplication::applicationPid());
    static const bool made = QDir().mkpath(folder);
    (void)made;
    const QString path = folder + QStringLiteral("/KARVEL.INI");
    {
        // The inner block destroys the QFile, which flushes and closes it before IniFile reads the
        // path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    platform::IniFile ini(path);
    for (const char *section : {"Main", "PLATE", "PlatePosturo", "Alias KVBASE"}) {
        const QString s = QString::fromLatin1(section);
        ini.readString(s, QStringLiteral("NAME"));
        ini.readInt(s, QStringLiteral("Language"), 12);
        ini.readBool(s, QStringLiteral("CreateAlias"), true);
    }
    ini.writeString(QStringLiteral("Main"), QStringLiteral("LastUser"), QStringLiteral("1"));
    ini.removeSection(QStringLiteral("PLATE"));
    ini.save();
    // A second object has to take LastUser from the disk, not from the first one's memory.
    platform::IniFile again(path);
    if (again.readInt(QStringLiteral("Main"), QStringLiteral("LastUser"), 0) != 1)
        __builtin_trap();
    return 0;
}
