#include "engine/hardware/SimulatedUsbPlate.h"

#include <algorithm>
#include <cstring>

namespace karvel {

namespace {

constexpr int kQueueFrames = 8; // frames the device holds before it overwrites the oldest
constexpr double kStepPause = 0.3; // between the end of a step and the next one
constexpr double kStepDelay = 0.25;

uint8_t gridCode(int size)
{
    switch (size) {
    case 64: return '@';
    case 40: return '(';
    case 32: return ' ';
    default: return '0';
    }
}

} // namespace

SimulatedUsbPlate::SimulatedUsbPlate(int gridSize, uint32_t seed) : m_grid(gridSize), m_patient(seed)
{
    memory[0] = gridCode(gridSize);
    memory[1] = 200; // electrode voltage
    memory[2] = 17;  // offset voltage
    memory[3] = 3;   // configuration value: the noise byte
    const uint8_t diagonal[5] = {255, 255, 255, 255, 255};
    std::memcpy(memory.data() + 16, diagonal, 5);
}

bool SimulatedUsbPlate::present() const { return !m_vanished; }

int SimulatedUsbPlate::count()
{
    ++m_counts;
    if (faults.absentOnFirstCount && m_counts == 1)
        return 0;
    return present() ? 1 : 0;
}

bool SimulatedUsbPlate::open()
{
    if (!present())
        return false;
    m_open = true;
    m_start = clock().now();
    m_next = 0;
    return true;
}

void SimulatedUsbPlate::close() { m_open = false; }

bool SimulatedUsbPlate::requestAllowed()
{
    ++m_requests;
    return m_open && present() && m_requests != faults.failRequest;
}

bool SimulatedUsbPlate::controlOut(std::span<const uint8_t, 12> block)
{
    if (!requestAllowed())
        return false;
    const UsbRequest r = UsbRequest::parse(block);
    switch (r.code) {
    case 0x80:
    case 0x81:
        memory[r.code == 0x80 ? 1 : 2] = uint8_t(r.value >> 8);
        writes.push_back(r);
        return true;
    case 0x83:
        writes.push_back(r);
        return true;
    case 0x84:
        return true; // value 0: the next frame is delivered on the data pipe
    default:
        return false;
    }
}

bool SimulatedUsbPlate::controlIn(std::span<const uint8_t, 12> block, std::span<uint8_t> answer)
{
    if (!requestAllowed())
        return false;
    const UsbRequest r = UsbRequest::parse(block);
    std::fill(answer.begin(), answer.end(), uint8_t(0));
    switch (r.code) {
    case 1:
        std::memcpy(answer.data(), version.data(), std::min(answer.size(), version.size()));
        return true;
    case 3: {
        if (answer.size() < 4)
            return false;
        const double elapsed = std::chrono::duration<double>(clock().now() - m_start).count();
        const auto acquired = int64_t(elapsed * scanRate);
        answer[0] = acquired > m_next ? 2 : 1;
        answer[2] = uint8_t(acquired);
        answer[3] = uint8_t(acquired >> 8);
        return true;
    }
    case 4:
        if (r.index + answer.size() > memory.size())
            return false;
        std::memcpy(answer.data(), memory.data() + r.index, answer.size());
        return true;
    default:
        return false;
    }
}

int SimulatedUsbPlate::bulkRead(int pipe, std::span<uint8_t> buffer)
{
    if (!m_open || !present() || pipe != 0)
        return -1;
    const size_t frameBytes = size_t(m_grid) * m_grid;
    size_t frames = buffer.size() / frameBytes;
    if (faults.shortReads > 0) {
        --faults.shortReads;
        frames /= 2;
        std::fill(buffer.begin(), buffer.end(), uint8_t(0));
        if (frames == 0)
            return int(buffer.size() / 2);
    }

    // Frames scanned while nobody read them are lost once the queue is full.
    const double elapsed = std::chrono::duration<double>(clock().now() - m_start).count();
    const int64_t scanned = int64_t(elapsed * scanRate);
    if (scanned - m_next > kQueueFrames) {
        m_dropped += scanned - kQueueFrames - m_next;
        m_next = scanned - kQueueFrames;
    }

    const bool walk = buffer.size() >= 2 * frameBytes;
    if (walk) {
        const double now = frameTime(m_next);
        if (m_stepLanding < 0 || now >= m_stepLanding + sim::SimulatedPatient::kStepSeconds + kStepPause) {
            m_stepFoot = 3 - m_stepFoot;
            m_stepLanding = now + kStepDelay;
        }
    }

    for (size_t k = 0; k < frames; ++k) {
        if (faults.vanishAfterFrames >= 0 && m_delivered >= faults.vanishAfterFrames) {
            m_vanished = true;
            return -1;
        }
        const int64_t index = m_next++;
        clock().sleepUntil(m_start + std::chrono::duration_cast<Clock::Duration>(
                                         std::chrono::duration<double>(frameTime(index))));
        std::span<uint8_t> frame = buffer.subspan(k * frameBytes, frameBytes);
        if (walk)
            m_patient.step((frameTime(index) - m_stepLanding) / sim::SimulatedPatient::kStepSeconds, m_stepFoot,
                           m_grid, m_grid, frame);
        else
            m_patient.standing(frameTime(index), m_grid, m_grid, frame);
        // The first three bytes of a frame carry the device's status.
        frame[0] = 2;
        frame[1] = uint8_t(index);
        frame[2] = uint8_t(index >> 8);
        ++m_delivered;
    }
    return int(frames * frameBytes);
}

} // namespace karvel
