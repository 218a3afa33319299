#pragma once

#include <QString>

namespace shell {

// Texts of the units the engine's measurement system gives.
struct Units
{
    QString area, length, smallArea, speed, weight, height, length2, reciprocal;
    static Units forSystem(int system);
};

} // namespace shell
