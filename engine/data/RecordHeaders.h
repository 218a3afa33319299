#pragma once

#include <QSqlDatabase>

#include <cstdint>
#include <optional>

namespace karvel {

// What the record queries read straight from a stored acquisition, without loading its images.
struct DataHeader
{
    int kind = 0;
    int imageCount = 0;    // NbImages
    int cellsPerImage = 0; // DimImage
    int frequency = 0;
};

struct PosturoHeader
{
    int kind = 0;
    int durationMs = 0;
    int frequency = 0;
};

// Nothing when there is no such record, or when the database cannot be read: `error` then holds
// its text.
std::optional<DataHeader> readDataHeader(const QSqlDatabase &db, int32_t id, QString *error);
std::optional<PosturoHeader> readPosturoHeader(const QSqlDatabase &db, int32_t id, QString *error);

} // namespace karvel
