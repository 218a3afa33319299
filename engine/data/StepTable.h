#pragma once

#include <QByteArray>
#include <QSqlDatabase>

#include <cstdint>
#include <optional>

namespace karvel {

// The temporary steps of the step-by-step dynamic acquisition, in the workstation's own
// database: one foot's images per row, emptied at every start-up.
namespace StepTable {

struct Step
{
    int imageCount = 0;
    int foot = 0; // 1 left, 2 right
    QByteArray images;
};

// The new row's key, or -1.
int32_t save(const QSqlDatabase &db, const QByteArray &images, int imageCount, int foot);
std::optional<Step> load(const QSqlDatabase &db, int32_t key);
bool setFoot(const QSqlDatabase &db, int32_t key, int foot);
bool remove(const QSqlDatabase &db, int32_t key);
bool clear(const QSqlDatabase &db);

} // namespace StepTable

} // namespace karvel
