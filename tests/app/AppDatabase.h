/*
 * Gives each parameterised test a new scratch database on the engine its parameter names, with a
 * data module opened on it. SetUp() creates the database before the module, and TearDown()
 * releases them the other way round. A suite derived from the fixture runs on both engines through
 * INSTANTIATE_ON_BOTH_BACKENDS.
 */
#pragma once

#include "app/shell/data/DataModule.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <memory>

// A data module opened on a new scratch database of the test's engine.
class AppDatabaseTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        // Without a location data stays null, and table() must not be called.
        if (!scratch->location())
            return;
        QString error;
        data = std::make_unique<shell::TF_Data>();
        ASSERT_TRUE(data->open(*scratch->location(), shell::StartupSettings{}, &error)) << qPrintable(error);
    }
    void TearDown() override
    {
        // The module goes first, as it works on the scratch database.
        data.reset();
        scratch.reset();
    }

    shell::Repository table(const char *name) const { return data->table(QLatin1String(name)); }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<shell::TF_Data> data;
};

#define INSTANTIATE_ON_BOTH_BACKENDS(Suite)                                                        \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::Values(Backend::SQLite, Backend::PostgreSQL), \
                             [](const auto &info) { return std::string(backendName(info.param)); })
