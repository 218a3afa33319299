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
//
// With walkway modules it is the walkway instead (its memory map, rate configuration and the
// block protocol of Walkway.md): a recording started by the engine scans the patient walking
// one pass over it, and each request for the block sizes hands over the images scanned since
// the last block.
class SimulatedUsbPlate final : public UsbLink
{
public:
    struct Faults
    {
        bool absentOnFirstCount = false;
        int failRequest = 0;      // the k-th control request (from 1) is refused; 0 none
        int shortReads = 0;       // how many bulk reads deliver half of what they are asked
        int vanishAfterFrames = -1; // the device disappears once this many frames were read
        int corruptBlock = 0;     // the k-th walkway block (from 1) arrives damaged; 0 none
    };

    explicit SimulatedUsbPlate(int gridSize = 48, uint32_t seed = 1, int walkwayModules = 0);

    Faults faults;
    // The plate's memory: configuration at 0, alive byte at 1, diagonal corrections at 16; on
    // the walkway modules at 1, configuration value at 3, voltage tables at 16, option at 32.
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
    bool walkway() const { return m_modules > 0; }
    void configureWalkway(uint32_t index);
    void startRecording(int images);
    int64_t imagesRecorded() const;
    bool latchBlock();
    int readPending(std::vector<uint8_t> &pending, size_t &read, std::span<uint8_t> buffer);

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
    // Walking: the current step, and whether the engine has asked for the next one (a pause in
    // its reads between two recordings): one step a recording.
    double m_stepLanding = -1.0;
    int m_stepFoot = 2;
    double m_lastWalkRead = -1.0;
    bool m_nextStepDue = false;
    // The walkway: its recording, and the block handed over and not yet read away.
    int m_modules = 0;
    bool m_recording = false;
    int m_recordImages = 0;
    int64_t m_stoppedAt = 0;
    int m_blocks = 0;
    std::vector<uint8_t> m_info, m_data;
    uint32_t m_infoSize = 0;
    size_t m_infoRead = 0, m_dataRead = 0;
};

} // namespace karvel
