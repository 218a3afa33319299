#include "app/shell/main/Units.h"

namespace shell {

Units Units::forSystem(int system)
{
    switch (system) {
    case 1:
        return {QStringLiteral("in²"), QStringLiteral("in"), QStringLiteral("in²"), QStringLiteral("in/s"),
                QStringLiteral("lb"), QStringLiteral("ft"), QStringLiteral("x10in"), QStringLiteral("1/in")};
    case 2:
        return {QStringLiteral("cm²"), QStringLiteral("mm"), QStringLiteral("mm²"), QStringLiteral("mm/s"),
                QStringLiteral("lb"), QStringLiteral("in"), QStringLiteral("cm"), QStringLiteral("1/mm")};
    default:
        return {QStringLiteral("cm²"), QStringLiteral("mm"), QStringLiteral("mm²"), QStringLiteral("mm/s"),
                QStringLiteral("Kg"), QStringLiteral("cm"), QStringLiteral("cm"), QStringLiteral("1/mm")};
    }
}

} // namespace shell
