/*
 * Holds the engine's single Clock in a function static that starts as a steady_clock wrapper, and
 * lets setClock() exchange it.
 */
#include "engine/hardware/Clock.h"

#include <thread>

namespace karvel {

namespace {

class SteadyClock final : public Clock
{
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    void sleepUntil(TimePoint deadline) override { std::this_thread::sleep_until(deadline); }
};

std::unique_ptr<Clock> &current()
{
    static std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>();
    return clock;
}

} // namespace

int64_t Clock::msSince(TimePoint start) const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(now() - start).count();
}

Clock &clock() { return *current(); }

std::unique_ptr<Clock> setClock(std::unique_ptr<Clock> clock)
{
    // After the swap the parameter holds the former clock; destroying it invalidates references
    // obtained earlier from clock().
    std::swap(current(), clock);
    return clock;
}

} // namespace karvel
