#pragma once

#include "engine/include/karvel.h"

#include <QByteArray>
#include <QString>

// Reads a text the engine writes into a caller's buffer: asks for the length, then reads it.
template <typename... Args>
QString engineText(int32_t (*query)(Args..., char *, int32_t), Args... args)
{
    const int32_t length = query(args..., nullptr, 0);
    if (length <= 0)
        return {};
    QByteArray buffer(length + 1, '\0');
    query(args..., buffer.data(), int32_t(buffer.size()));
    return QString::fromUtf8(buffer.constData(), length);
}
