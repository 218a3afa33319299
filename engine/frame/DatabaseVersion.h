#pragma once

#include <QString>

#include <cstdint>

namespace karvel {

// Checks that the database behind `alias` holds the version table, a version of at least
// `requiredVersion` tenths and every table it lists (results as KVCheckDBVersion documents).
// With `createAlias` the alias is first registered anew on the home folder's DATA folder.
int8_t checkDatabaseVersion(const QString &alias, bool createAlias, int32_t requiredVersion);

} // namespace karvel
