#pragma once

#include "engine/hardware/Clock.h"
#include "engine/hardware/SimulatedPatient.h"
#include "engine/hardware/UsbLink.h"

#include <array>
#include <cstdint>
#include <vector>

namespace karvel {

// A single direct-USB plate in the process: it answers the version, status, memory, voltage,
// configuration and acquisition requests as the device does, and scans the simulated patient
// at its scan rate into a small frame queue that bulk reads of the data pipe empty.
//
// The patient stands while the engine reads one frame at a time (live image, static and
// posturography recordings); a read of several frames at once is a walk: the patient steps,
// left and right in turn, each step landing 250 ms after a walk read that comes 300 ms or more
// after the previous step ended.
class SimulatedUsbPlate final : public UsbLink
{
public:
    struct Faults
    {
        bool absentOnFirstCount = false;
        int failRequest = 0;      // the k-th control request (from 1) is refused; 0 none
        int shortReads = 0;       // how many bulk reads deliver half of what they are asked
        int vanishAfterFrames = -1; // the device disappears once this many frames were read
    };

    explicit SimulatedUsbPlate(int gridSize = 48, uint32_t seed = 1);

    Faults faults;
    // The plate's memory: configuration at 0, alive byte at 1, diagonal corrections at 16.
    std::array<uint8_t, 64> memory{};
    std::array<uint8_t, 8> version{1, 1, 2, 1, 10, 2, 0, 0};
    double scanRate = 220.0;

    // What the plate saw: configuration and voltage writes as (request, value, index).
    std::vector<UsbRequest> writes;
    int64_t framesDelivered() const { return m_delivered; }
    int64_t framesDropped() const { return m_dropped; }

    int count() override;
    bool open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    bool controlOut(std::span<const uint8_t, 12> block) override;
    bool controlIn(std::span<const uint8_t, 12> block, std::span<uint8_t> answer) override;
    int bulkRead(int pipe, std::span<uint8_t> buffer) override;

private:
    bool present() const;
    bool requestAllowed();
    void scanFrame(int64_t index, std::span<uint8_t> frame);
    double frameTime(int64_t index) const { return double(index + 1) / scanRate; }

    int m_grid;
    sim::SimulatedPatient m_patient;
    bool m_open = false;
    bool m_vanished = false;
    int m_counts = 0;
    int m_requests = 0;
    Clock::TimePoint m_start{};
    int64_t m_next = 0; // next frame of the queue
    int64_t m_delivered = 0;
    int64_t m_dropped = 0;
    // Walking: the current step.
    double m_stepLanding = -1.0;
    int m_stepFoot = 2;
};

} // namespace karvel
