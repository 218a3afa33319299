#pragma once

#include "tests/engine/EngineFixture.h"

#include "engine/frame/EngineTables.h"
#include "tests/support/TestDatabases.h"

#include <QSqlDatabase>

#include <memory>
#include <string>

// An engine started on a scratch database of each backend, reached through its own alias.
class EngineDatabaseTest : public EngineTest, public ::testing::WithParamInterface<Backend>
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Keys start again at 1 in every scratch database: nothing of the last test may pass
        // for the acquisition a key names.
        karvel::engine().acquisition = karvel::Acquisition();
        m_scratch = std::make_unique<ScratchDatabase>(GetParam());
        SKIP_WITHOUT_DATABASE(*m_scratch);
        useAlias(QStringLiteral("KVSCRATCH"), *m_scratch->location());
        KVInit(0, nullptr, "KVSCRATCH", initFlags());
        ASSERT_TRUE(db().isOpen());
    }

    void TearDown() override
    {
        EngineTest::TearDown();
        m_scratch.reset();
    }

    // The dialogs of a pressure-plate station by default.
    virtual int32_t initFlags() const { return KV_INIT_DYNAMIC_DIALOG | KV_INIT_POSTURO_DIALOG; }

    QSqlDatabase db() const { return karvel::EngineTables::shared(); }

private:
    std::unique_ptr<ScratchDatabase> m_scratch;
};

#define ON_EVERY_BACKEND(suite)                                                                                \
    INSTANTIATE_TEST_SUITE_P(Backends, suite, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),       \
                             [](const auto &info) { return std::string(backendName(info.param)); })
