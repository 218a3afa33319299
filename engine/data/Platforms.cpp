/*
 * Converts platform names to numbers and back by position in one array, and tells which numbers
 * have a read path. Number n is entry n - 1, so reordering the names would renumber the platforms.
 */
#include "engine/data/Platforms.h"

#include <array>

namespace karvel {

namespace {

constexpr std::array<const char *, 14> kNames = {
    "QOR38", "QOR19", "PODO", "PODOPCI", "QOR38PCI", "QOR19PCI", "LXM4848S",
    "ZEL40", "ZGT48LXM", "TRACK64", "ZGT40PCB", "ORVANE", "TRACK128", "ZGT64PCB",
};

} // namespace

int platformNumber(const QString &name)
{
    const QString upper = name.trimmed().toUpper();
    for (size_t i = 0; i < kNames.size(); ++i) {
        // The names in the array must be in capitals, because just the argument is converted.
        if (upper == QLatin1String(kNames[i]))
            return int(i) + 1;
    }
    return -1;
}

QString platformName(int number)
{
    if (number < 1 || number > int(kNames.size()))
        return {};
    return QString::fromLatin1(kNames[size_t(number - 1)]);
}

bool isOpenablePlatform(int number)
{
    switch (number) {
    case 7: case 8: case 9: case 11: case 12: case 14:
        return true;
    default:
        return false;
    }
}

} // namespace karvel
