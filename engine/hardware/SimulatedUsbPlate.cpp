/*
 * Answers the engine's USB calls from the clock: the number of images scanned follows from the
 * time since m_start, and an image is drawn only when it is handed over. A single plate delivers
 * frames through bulk reads that wait for each frame's time. A walkway needs a fixed order
 * instead: start a recording, ask for the block sizes, read both pipes dry, then ask again. In
 * both modes m_next is the first image not yet handed over. Once a fault makes the device vanish
 * it stays gone, and every transfer fails.
 */
#include "engine/hardware/SimulatedUsbPlate.h"

#include "engine/hardware/WalkwayBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace karvel {

namespace {

constexpr int kQueueFrames = 8; // frames the device holds before it overwrites the oldest
constexpr double kStepPause = 0.3; // between the end of a step and the next one asked for
// Seconds from the walk frame that calls for a step to its landing.
constexpr double kStepDelay = 0.25;
// Seconds between steps when the reads run on without a pause.
constexpr double kStepRest = 2.0;
constexpr double kReadGap = 0.2; // reads further apart than this end a recording

// The ASCII value of each character is the grid size itself ('@' is 64, '0' is 48), so a size not
// listed reads as 48.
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

SimulatedUsbPlate::SimulatedUsbPlate(int gridSize, uint32_t seed, int walkwayModules)
    : m_grid(gridSize), m_patient(seed), m_modules(std::max(0, walkwayModules))
{
    // A module count of zero or less makes a single plate; the two kinds lay out their memory
    // differently.
    if (walkway()) {
        scanRate = 100.0;
        memory[1] = uint8_t(m_modules);
        memory[3] = 12; // configuration value
        const uint8_t voltages[16] = {17, 17, 17, 17, 200, 200, 200, 200, 15, 15, 15, 15, 210, 210, 210, 210};
        std::memcpy(memory.data() + 16, voltages, sizeof voltages);
        memory[32] = 1; // walkway option
        return;
    }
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
    // The fault hides the device from the first count only; open() does not look at it.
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
    // Frame numbers and times restart at each opening, but the counts of requests and delivered
    // frames that trigger faults run on.
    m_start = clock().now();
    m_next = 0;
    return true;
}

void SimulatedUsbPlate::close() { m_open = false; }

bool SimulatedUsbPlate::requestAllowed()
{
    // Both directions share this count, and refused requests are counted too, so failRequest = 3
    // refuses the third control request of either kind.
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
        // The voltage travels in the high byte of the value: 0xC800 stores 200.
        memory[r.code == 0x80 ? 1 : 2] = uint8_t(r.value >> 8);
        writes.push_back(r);
        return true;
    case 0x83:
        writes.push_back(r);
        if (walkway())
            configureWalkway(r.index);
        return true;
    case 0x84:
        if (walkway() && r.index != 0 && r.value > 0) {
            startRecording(int(r.value));
        } else if (walkway() && r.value == 1 && r.index == 0) {
            // The count must be taken before the flag drops, since imagesRecorded() returns
            // m_stoppedAt from then on. Images not yet fetched can still be read as blocks after
            // the stop.
            m_stoppedAt = imagesRecorded();
            m_recording = false;
        }
        return true; // single plates: the next frame is delivered on the data pipe
    default:
        return false;
    }
}

bool SimulatedUsbPlate::controlIn(std::span<const uint8_t, 12> block, std::span<uint8_t> answer)
{
    if (!requestAllowed())
        return false;
    const UsbRequest r = UsbRequest::parse(block);
    // Bytes a request does not set, such as those past the version's eight, read as zero.
    std::fill(answer.begin(), answer.end(), uint8_t(0));
    switch (r.code) {
    case 1:
        std::memcpy(answer.data(), version.data(), std::min(answer.size(), version.size()));
        return true;
    case 3: {
        if (answer.size() < 4)
            return false;
        const double elapsed = std::chrono::duration<double>(clock().now() - m_start).count();
        const auto acquired = walkway() ? imagesRecorded() : int64_t(elapsed * scanRate);
        // 0 is a walkway not recording, 2 means images are waiting, 1 means none yet. The count
        // follows with its low byte first, modulo 65536: 300 gives 44, 1.
        answer[0] = walkway() && !m_recording ? 0 : acquired > m_next ? 2 : 1;
        answer[2] = uint8_t(acquired);
        answer[3] = uint8_t(acquired >> 8);
        return true;
    }
    case 4:
        if (r.index + answer.size() > memory.size())
            return false;
        std::memcpy(answer.data(), memory.data() + r.index, answer.size());
        return true;
    case 5: {
        // With nothing new to hand over the request still succeeds, with both sizes zero.
        if (!walkway() || answer.size() < 8 || !latchBlock())
            return false;
        const auto dataSize = uint32_t(m_data.size());
        for (int i = 0; i < 4; ++i) {
            answer[size_t(i)] = uint8_t(m_infoSize >> (8 * i));
            answer[size_t(4 + i)] = uint8_t(dataSize >> (8 * i));
        }
        return true;
    }
    default:
        return false;
    }
}

int SimulatedUsbPlate::bulkRead(int pipe, std::span<uint8_t> buffer)
{
    if (walkway() && m_open && present() && (pipe == 0 || pipe == 1))
        return pipe == 1 ? readPending(m_info, m_infoRead, buffer) : readPending(m_data, m_dataRead, buffer);
    if (!m_open || !present() || pipe != 0)
        return -1;
    const size_t frameBytes = size_t(m_grid) * m_grid;
    size_t frames = buffer.size() / frameBytes;
    // A short read delivers half the whole frames, so four become two. A single-frame read has
    // none left and returns half its bytes as zeros, without using up a frame.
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
    // With 30 frames scanned and m_next at 10, frames 10 to 21 are lost: 12 are counted as dropped
    // and reading goes on at 22.
    if (scanned - m_next > kQueueFrames) {
        m_dropped += scanned - kQueueFrames - m_next;
        m_next = scanned - kQueueFrames;
    }

    // Decided by the size asked for, not by the frames left after a short read, so that fault
    // cannot turn a walk into standing.
    const bool walk = buffer.size() >= 2 * frameBytes;
    if (walk) {
        const double now = frameTime(m_next);
        if (m_lastWalkRead >= 0 && elapsed - m_lastWalkRead > kReadGap)
            m_nextStepDue = true;
        m_lastWalkRead = elapsed;
        // Asked again (a pause in the reads), the patient steps soon; read on without a pause, as
        // a series of steps is, the patient comes back after a walk round.
        const double rest = m_nextStepDue ? kStepPause : kStepRest;
        // A step landing at 0.25 s ends at 0.95 s; the next is called from 1.25 s after a pause in
        // the reads, or from 2.95 s without one. The test is made once a read, at its first
        // frame's time.
        if (m_stepLanding < 0 || now >= m_stepLanding + sim::SimulatedPatient::kStepSeconds + rest) {
            m_stepFoot = 3 - m_stepFoot;
            m_stepLanding = now + kStepDelay;
            m_nextStepDue = false;
        }
    }

    for (size_t k = 0; k < frames; ++k) {
        if (faults.vanishAfterFrames >= 0 && m_delivered >= faults.vanishAfterFrames) {
            m_vanished = true;
            return -1;
        }
        const int64_t index = m_next++;
        // Waiting here makes a read last until its final frame has been scanned, as frame times
        // lie one period apart.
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
        // The frame number, low byte first, wraps at 65536. Dropped frames show as a jump in it.
        frame[1] = uint8_t(index);
        frame[2] = uint8_t(index >> 8);
        ++m_delivered;
    }
    return int(frames * frameBytes);
}

void SimulatedUsbPlate::configureWalkway(uint32_t index)
{
    const uint32_t code = index & 0xFF;
    const uint32_t rate = (index >> 8) & 0xFF;
    // A rate byte of 200 says that the low byte holds a code: index 0xC8A8 has code 168 and sets
    // 50 images a second.
    if (rate != 200) {
        scanRate = rate > 0 ? rate : 100.0; // older software: the rate itself
        return;
    }
    switch (code) {
    case 40: scanRate = 200; break;
    case 168: scanRate = 50; break;
    case 232: scanRate = 40; break;
    default: scanRate = 100; break;
    }
}

void SimulatedUsbPlate::startRecording(int images)
{
    // Also throws away any block not read to its end, so the first size request can latch a new
    // one.
    m_recording = true;
    m_recordImages = images;
    m_start = clock().now();
    m_next = 0;
    m_info.clear();
    m_data.clear();
    m_infoSize = 0;
    m_infoRead = m_dataRead = 0;
}

int64_t SimulatedUsbPlate::imagesRecorded() const
{
    if (!m_recording)
        return m_stoppedAt;
    const double elapsed = std::chrono::duration<double>(clock().now() - m_start).count();
    // Stops at the number of images asked for, however long the engine waits.
    return std::min<int64_t>(m_recordImages, int64_t(elapsed * scanRate));
}

// The images scanned since the last block become the next one, unless the last one is still
// being read.
bool SimulatedUsbPlate::latchBlock()
{
    // The same sizes are reported again until both pipes are read to their end, the info pipe's
    // padding included.
    if (m_infoRead < m_info.size() || m_dataRead < m_data.size())
        return true;
    const int count = int(std::min<int64_t>(imagesRecorded() - m_next, walkway::maxImagesPerBlock(m_modules)));
    m_info.clear();
    m_data.clear();
    m_infoSize = 0;
    m_infoRead = m_dataRead = 0;
    if (count <= 0)
        return true;
    // The device goes before a block that would pass the limit, never partway through one.
    if (faults.vanishAfterFrames >= 0 && m_delivered + count > faults.vanishAfterFrames) {
        m_vanished = true;
        return false;
    }
    const int columns = m_modules * walkway::kModuleSide;
    const size_t cells = size_t(columns) * walkway::kModuleSide;
    std::vector<uint8_t> images(size_t(count) * cells);
    std::vector<uint32_t> times(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        const double t = double(m_next + k) / scanRate;
        // Microseconds into the recording: image 3 at 100 a second is stamped 30000.
        times[size_t(k)] = uint32_t(std::lround(t * 1e6));
        m_patient.walkwayPass(t, columns, walkway::kModuleSide, std::span(images).subspan(size_t(k) * cells, cells));
    }
    walkway::EncodedBlock block = walkway::encodeBlock(m_modules, uint16_t(m_next), times, images);
    // Only blocks that hold images are counted. The exclusive-or is sure to change the byte, and
    // the block keeps its size.
    if (++m_blocks == faults.corruptBlock)
        block.data[block.data.size() / 2] ^= 0x5A;
    // Taken before the padding, so the engine learns the true length: 300 bytes are reported as
    // 300 but sent as 512.
    m_infoSize = uint32_t(block.info.size());
    block.info.resize((block.info.size() + 255) / 256 * 256, 0); // the pipe carries whole 256-byte packets
    m_info = std::move(block.info);
    m_data = std::move(block.data);
    m_next += count;
    m_delivered += count;
    return true;
}

int SimulatedUsbPlate::readPending(std::vector<uint8_t> &pending, size_t &read, std::span<uint8_t> buffer)
{
    // Returns 0 once the block is used up. A short read moves on only by what it delivered, so the
    // rest comes with the next read and nothing is lost.
    size_t n = std::min(buffer.size(), pending.size() - read);
    if (faults.shortReads > 0) {
        --faults.shortReads;
        n /= 2;
    }
    std::copy_n(pending.begin() + ptrdiff_t(read), n, buffer.begin());
    read += n;
    return int(n);
}

} // namespace karvel
