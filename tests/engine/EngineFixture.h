#pragma once

#include "engine/frame/Engine.h"
#include "engine/frame/UserPrompt.h"
#include "engine/include/karvel.h"
#include "tests/support/TestHome.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

// Answers the engine's message boxes from a script and keeps what they said, and under which
// titles.
class ScriptedPrompt final : public karvel::UserPrompt
{
public:
    QStringList shown;
    QStringList titles;
    std::function<bool(int askCount)> answer = [](int) { return true; };

    using karvel::UserPrompt::askOkCancel;
    using karvel::UserPrompt::warn;
    void warn(const QString &title, const QString &text) override
    {
        shown << text;
        titles << title;
    }
    bool askOkCancel(const QString &title, const QString &text) override
    {
        warn(title, text);
        return answer(int(shown.size()));
    }
};

// A started-up engine is shut down after every test; message boxes are scripted.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto prompt = std::make_unique<ScriptedPrompt>();
        m_prompt = prompt.get();
        m_previous = karvel::setUserPrompt(std::move(prompt));
        TestHome::instance().writeDefaultSettings();
    }

    void TearDown() override
    {
        karvel::engine().idle = true;
        KVExit();
        karvel::setUserPrompt(std::move(m_previous));
    }

    ScriptedPrompt &prompt() { return *m_prompt; }
    const TestHome &home() { return TestHome::instance(); }

private:
    ScriptedPrompt *m_prompt = nullptr;
    std::unique_ptr<karvel::UserPrompt> m_previous;
};
