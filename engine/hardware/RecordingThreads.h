#pragma once

#include "engine/data/Plate.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/PosturoProtocol.h"

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace karvel {

class PosturoPlate;

// Items a recording thread appends while the main thread reads them as they come. Room for all
// of them is made before the thread starts, so nothing moves while it writes; each item is
// written before the count that shows it is published (release), and read after the count is
// (acquire).
template <typename T>
class PublishedSamples
{
public:
    void reset(size_t capacity)
    {
        m_count.store(0, std::memory_order_relaxed);
        m_items.assign(capacity, T{});
    }
    // False once full: what comes after the expected items is not kept.
    bool push(const T &item)
    {
        const size_t n = m_count.load(std::memory_order_relaxed);
        if (n >= m_items.size())
            return false;
        m_items[n] = item;
        m_count.store(n + 1, std::memory_order_release);
        return true;
    }
    int count() const { return int(m_count.load(std::memory_order_acquire)); }
    int capacity() const { return int(m_items.size()); }
    const T &operator[](int i) const { return m_items[size_t(i)]; }

private:
    std::vector<T> m_items;
    std::atomic<size_t> m_count{0};
};

// One record of the posturography plate: its raw values and the centre of pressure they give.
struct PlateSample
{
    posturo::RawRecord raw;
    float x = 0.f;
    float y = 0.f;
    float load = 0.f;
};

// Results of the recording threads, as the acquisition shows them.
enum ThreadResult {
    kThreadOk = 1,
    kThreadNotDetected = -2,
    kThreadPressurePlateFault = -3, // also: the posturography port cannot be opened
    kThreadPlateSilent = -4,        // the posturography plate stopped answering
    kThreadBadParameters = -5,
    kThreadBadData = -6,            // records that cannot be decoded
    kThreadCancelled = -7
};

// A recording's reading loop on a thread of its own: started for one recording, asked to stop
// and joined at its end. What it records is handed over at the join.
class RecordingThread
{
public:
    virtual ~RecordingThread();
    void start();
    // Asks the loop to stop and waits for it.
    void stop();
    // The loop ended by itself: it recorded everything, or it failed.
    bool finished() const { return m_finished.load(std::memory_order_acquire); }
    // kThreadOk, or how it failed.
    int result() const { return m_result.load(std::memory_order_acquire); }
    // Processor time the last run took, seconds.
    double cpuSeconds() const { return m_cpuSeconds; }

protected:
    virtual void run() = 0;
    bool stopRequested() const { return m_stop.load(std::memory_order_acquire); }
    void fail(int result);

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::atomic<int> m_result{kThreadOk};
    double m_cpuSeconds = 0.0;
};

// The stream of the posturography plate, decoded as it comes into samples: the first two
// records (the plate settling) are dropped, and at 5 Hz the serial model's every second one.
class PlateStream
{
public:
    PlateStream(PosturoPlate &plate, int frequency, PublishedSamples<PlateSample> &samples);
    // Reads what comes within `timeoutMs`: kThreadOk, or kThreadPlateSilent (the line is gone,
    // or a second passed without a byte), or kThreadBadData.
    int read(int timeoutMs);

private:
    PosturoPlate &m_plate;
    PublishedSamples<PlateSample> &m_samples;
    posturo::RecordDecoder m_decoder;
    std::vector<posturo::RawRecord> m_records;
    int m_received = 0;
    int m_keepEvery = 1;
    std::chrono::steady_clock::time_point m_lastByte;
};

// The posturography plate's recording: its samples until `expected` are held.
class PosturoThread final : public RecordingThread
{
public:
    ~PosturoThread() override;
    void prepare(int frequency, int expected);
    PublishedSamples<PlateSample> samples;

protected:
    void run() override;

private:
    int m_frequency = 10;
};

// The coupled recording: the pressure plate's images spread evenly over the duration (blank
// images without pressures) and the posturography plate's samples, until both hold `expected`.
class CouplingThread final : public RecordingThread
{
public:
    ~CouplingThread() override;
    void prepare(Plate &plate, bool pressureImages, int frequency, int durationMs, int expected);
    PublishedSamples<PlateSample> samples;
    // Image i at i x cells of `images()`; the images read are published as `imagesRead()`.
    const std::vector<uint8_t> &images() const { return m_images; }
    int imagesRead() const { return m_imagesRead.load(std::memory_order_acquire); }

protected:
    void run() override;

private:
    enum class ImageRead { Done, Again, Failed };
    ImageRead readImage(int index);

    Plate *m_plate = nullptr;
    bool m_pressureImages = true;
    int m_frequency = 10;
    int m_durationMs = 0;
    int m_expected = 0;
    std::vector<uint8_t> m_images;
    std::atomic<int> m_imagesRead{0};
};

} // namespace karvel
