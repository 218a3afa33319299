#pragma once

#include <chrono>
#include <memory>

namespace karvel {

// The engine's one monotonic time source. Acquisition loops read it and wait on it; tests
// replace it so that a recording of many seconds runs in milliseconds.
class Clock
{
public:
    using Duration = std::chrono::nanoseconds;
    using TimePoint = std::chrono::time_point<std::chrono::steady_clock, Duration>;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    // Sleeps until `deadline`; returns at once when it has passed.
    virtual void sleepUntil(TimePoint deadline) = 0;

    void sleepFor(Duration d) { sleepUntil(now() + d); }
    // Whole milliseconds since `start`.
    int64_t msSince(TimePoint start) const;
};

Clock &clock();
// Replaces the clock (tests); returns the previous one.
std::unique_ptr<Clock> setClock(std::unique_ptr<Clock> clock);

} // namespace karvel
