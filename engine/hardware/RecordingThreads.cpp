/*
 * Reads the plates on a recording thread while the main thread follows the published counts. Bytes
 * from the posturography plate pass through PlateStream, which decodes them, drops the records not
 * wanted and publishes the rest as samples; the coupled loop fits its timed pressure images
 * between those reads, on the same thread. prepare() comes before start(), because it sizes the
 * buffers the loop fills. A failing loop stores its result and returns, and the finished flag is
 * raised after that, so a caller that sees the flag also sees the result.
 */
#include "engine/hardware/RecordingThreads.h"

#include "engine/hardware/Clock.h"
#include "engine/hardware/PlateReading.h"
#include "engine/hardware/PosturoPlate.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace karvel {

namespace {

// The clock is that of the calling thread, so both readings of a difference must be taken on the
// thread being measured.
double threadCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The plate is silent once a second passed without a byte: real time, as the line's own
// timeouts are, whatever clock paces the recording.
constexpr auto kSilence = std::chrono::seconds(1);
// The longest wait for the plate in one turn: a stop request is seen within it.
constexpr int kLongestWaitMs = 20;

} // namespace

RecordingThread::~RecordingThread() { stop(); }

void RecordingThread::start()
{
    // A previous run is joined before its flags are reset: assigning to a std::thread that is
    // still joinable would terminate the program.
    stop();
    m_stop.store(false);
    m_finished.store(false);
    m_result.store(kThreadOk);
    m_thread = std::thread([this] {
        const double cpuAtStart = threadCpuSeconds();
        run();
        m_cpuSeconds = threadCpuSeconds() - cpuAtStart;
        m_finished.store(true, std::memory_order_release);
    });
}

// The finished flag is raised however run() ends, a requested stop included, so read finished()
// before calling this to tell a complete recording from a stopped one. A second call finds nothing
// to join.
void RecordingThread::stop()
{
    m_stop.store(true, std::memory_order_release);
    if (m_thread.joinable())
        m_thread.join();
}

void RecordingThread::fail(int result) { m_result.store(result, std::memory_order_release); }

PlateStream::PlateStream(PosturoPlate &plate, int frequency, PublishedSamples<PlateSample> &samples)
    : m_plate(plate)
    , m_samples(samples)
    , m_keepEvery(posturo::streamedRate(plate.kind(), frequency) / std::max(1, frequency))
    , m_lastByte(std::chrono::steady_clock::now())
{
}

int PlateStream::read(int timeoutMs)
{
    uint8_t buffer[2048];
    const int n = m_plate.readStream(buffer, timeoutMs);
    if (n < 0)
        return kThreadPlateSilent;
    // An empty read is normal between records; it becomes a failure once the last byte, or the
    // construction of the stream, is more than kSilence ago.
    if (n == 0)
        return std::chrono::steady_clock::now() - m_lastByte > kSilence ? kThreadPlateSilent : kThreadOk;
    m_lastByte = std::chrono::steady_clock::now();
    m_records.clear();
    m_decoder.feed({buffer, size_t(n)}, m_records);
    if (m_decoder.malformed() > 0)
        return kThreadBadData;
    for (const posturo::RawRecord &record : m_records) {
        // Dropped records are counted too, across reads. With m_keepEvery at 2, records 2, 4 and 6
        // are kept, while 0, 1, 3 and 5 are not.
        const int index = m_received++;
        if (index < 2 || (index - 2) % m_keepEvery != 0)
            continue;
        const posturo::Centre centre = posturo::centreOf(record, m_plate.calibration);
        m_samples.push({record, float(centre.x), float(centre.y), float(centre.load)});
    }
    return kThreadOk;
}

// Joined here, while run() and the samples still exist; in the base destructor they would already
// be gone.
PosturoThread::~PosturoThread() { stop(); }

void PosturoThread::prepare(int frequency, int expected)
{
    m_frequency = frequency;
    samples.reset(size_t(std::max(0, expected)));
}

void PosturoThread::run()
{
    PlateStream stream(posturoPlate(), m_frequency, samples);
    while (!stopRequested() && samples.count() < samples.capacity()) {
        if (const int rc = stream.read(kLongestWaitMs); rc != kThreadOk)
            return fail(rc);
    }
}

CouplingThread::~CouplingThread() { stop(); }

void CouplingThread::prepare(Plate &plate, bool pressureImages, int frequency, int durationMs, int expected)
{
    m_plate = &plate;
    m_pressureImages = pressureImages;
    m_frequency = frequency;
    m_durationMs = durationMs;
    m_expected = expected;
    // Zeroed slots are what a recording without pressures leaves as its blank images.
    m_images.assign(size_t(std::max(0, expected)) * plate.cellsPerImage, 0);
    m_imagesRead.store(0);
    samples.reset(size_t(std::max(0, expected)));
}

CouplingThread::ImageRead CouplingThread::readImage(int index)
{
    uint8_t *image = m_images.data() + size_t(index) * m_plate->cellsPerImage;
    if (m_pressureImages) {
        switch (readScans(*m_plate, 1, image)) {
        case Outcome::Done: break;
        // Nothing delivered this time: read again, never store an image the plate did not give.
        case Outcome::NoData: return ImageRead::Again;
        default: fail(kThreadPressurePlateFault); return ImageRead::Failed;
        }
        // A plate that answers with a blank buffer has stopped measuring.
        if (std::all_of(image, image + m_plate->cellsPerImage, [](uint8_t v) { return v == 0; })) {
            fail(kThreadPressurePlateFault);
            return ImageRead::Failed;
        }
    }
    // Published after the slot is filled. On Again the count stays put, so the next turn reads the
    // same index.
    m_imagesRead.store(index + 1, std::memory_order_release);
    return ImageRead::Done;
}

void CouplingThread::run()
{
    PlateStream stream(posturoPlate(), m_frequency, samples);
    Clock &c = clock();
    const Clock::TimePoint start = c.now();
    // Image k is due at k x duration / N: the images spread evenly over the duration however
    // long each read takes.
    const auto dueAt = [&](int k) {
        // Widened to 64 bits before multiplying: 102400 ms x 1000 x 21 already exceeds an int. For
        // 30000 ms and 300 images, image 3 is due at 300 ms.
        return start + std::chrono::microseconds(int64_t(m_durationMs) * 1000 * k / std::max(1, m_expected));
    };
    while (!stopRequested()) {
        const int read = m_imagesRead.load(std::memory_order_relaxed);
        int waitMs = kLongestWaitMs;
        if (read < m_expected) {
            const Clock::TimePoint due = dueAt(read);
            if (c.now() >= due) {
                const ImageRead outcome = readImage(read);
                if (outcome == ImageRead::Failed)
                    return;
                // After an image the stream is polled without waiting, so late images catch up
                // while the serial line is still drained between them.
                waitMs = outcome == ImageRead::Again ? 1 : 0;
            } else {
                waitMs = int(std::clamp<int64_t>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(due - c.now()).count(), 0, kLongestWaitMs));
            }
        } else if (samples.count() >= m_expected) {
            return;
        }
        if (const int rc = stream.read(waitMs); rc != kThreadOk)
            return fail(rc);
    }
}

} // namespace karvel
