#pragma once

#include "platform/AliasRegistry.h"

#include <QString>

#include <optional>
#include <ostream>

// The database engines every storage test runs on. SQLite always; PostgreSQL when the test
// command started a server and named its socket folder in SOLEVA_TEST_PGHOST.
enum class Backend { SQLite, PostgreSQL };

const char *backendName(Backend backend);
inline void PrintTo(Backend backend, std::ostream *os) { *os << backendName(backend); }

// Failed comparisons of texts show the texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

// The test command sets SOLEVA_TEST_REQUIRE_PG: there a missing server fails the test instead
// of skipping it.
bool postgresRequired();

#define SKIP_WITHOUT_DATABASE(scratch)                                                            \
    if (!(scratch).location()) {                                                                  \
        if (postgresRequired())                                                                   \
            FAIL() << qPrintable((scratch).skipReason());                                         \
        else                                                                                      \
            GTEST_SKIP() << qPrintable((scratch).skipReason());                                   \
    }

// A new, empty database of that engine for one test, dropped when the object goes.
class ScratchDatabase
{
public:
    explicit ScratchDatabase(Backend backend);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    // Empty when the engine is not available here; the test then skips.
    const std::optional<platform::AliasLocation> &location() const { return m_location; }
    QString skipReason() const { return m_skipReason; }

private:
    Backend m_backend;
    std::optional<platform::AliasLocation> m_location;
    QString m_skipReason;
    QString m_folder;
};

// Registers `location` under `alias` in the home folder's Soleva.INI and keeps it there
// (CreateAlias off), so that start-up opens it as it is.
void useAlias(const QString &alias, const platform::AliasLocation &location);
