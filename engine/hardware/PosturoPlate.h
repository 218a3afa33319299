#pragma once

#include "engine/hardware/PosturoProtocol.h"
#include "engine/hardware/SerialLink.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <span>

namespace platform {
class IniFile;
}

namespace karvel {

class SimulatedPosturoPlate;

// The posturography plate: three load cells on a serial line (kind 1, the serial model at
// 19200 baud) or a USB serial adapter (kind 2, 57600 baud). It answers text commands and,
// once started, streams the raw values of its cells; its calibration lives in KARVEL.INI.
// One per process; the main thread commands it, and a recording thread reads its stream while
// the main thread leaves it alone.
class PosturoPlate
{
public:
    PosturoPlate();
    ~PosturoPlate();

    // [PlatePosturo] TypePlate, PortComm and PortDevice. PortDevice names the device; without it
    // port n is /dev/ttyS<n-1> (kind 1) or /dev/ttyUSB<n-1> (kind 2); "simulator" is the
    // simulated plate on a pseudo-terminal of this process.
    void configure(const platform::IniFile &karvelIni);
    int kind() const { return m_kind; }
    int port() const { return m_port; }
    QString devicePath() const;
    SimulatedPosturoPlate *simulator() const { return m_simulator.get(); }

    // Must be true for any command: the engine was told which port the plate is on.
    bool detected = false;

    bool open();
    void close();
    bool isOpen() const;

    // Sends `text` and a carriage return, up to two attempts, and reads the reply up to the
    // carriage return that ends at least `expected` bytes, or up to the reply timeout's silence:
    // posturo::kOk, or the status of the failure.
    int command(const QByteArray &text, int expected);
    int lastStatus() const { return m_status; }
    const QByteArray &reply() const { return m_reply; }

    // The commands, with their results: kOk or a posturo::Status.
    int readStatus();
    int test();
    int reset();
    int readMemory();
    int measureOffsets();
    // The stream of `frequency` (5, 10, 20 or 40), without waiting for an answer: kOk,
    // kRefused for another rate, kPortClosed.
    int startStreaming(int frequency);
    int halt();

    // While it streams: what came within `timeoutMs` (posturo::RecordDecoder assembles it), -1
    // when the line is gone.
    int readStream(std::span<uint8_t> buffer, int timeoutMs);
    // Discards what the plate sent and nobody read.
    void purge();

    posturo::Identity identity;
    posturo::Calibration calibration;
    QString calibrationDate;
    // Assembles the records of KVReadCG, one at a time.
    posturo::RecordDecoder readings;

private:
    int replyTimeoutMs() const { return m_kind == 1 ? 200 : 350; }
    int baud() const { return m_kind == 1 ? 19200 : 57600; }
    bool readReply(int expected);

    int m_kind = 2;
    int m_port = 0;
    QString m_device;
    std::unique_ptr<SimulatedPosturoPlate> m_simulator;
    std::unique_ptr<SerialLink> m_link;
    int m_status = 0;
    QByteArray m_reply;
};

PosturoPlate &posturoPlate();

// The plate's initialisation (KVInit, KVInitPlate): checks it answers, reads its identity, its
// coefficients (from its memory, or from KARVEL.INI with `fromIni`) and its offsets (measured,
// or from KARVEL.INI). 1, 2 when it carries a load, or a negative status (-2 port not detected,
// -3 not open).
int initialisePosturoPlate(bool fromIni);

// Measures the offsets of the empty plate and keeps them in KARVEL.INI: 2 when one exceeds the
// limit of its kind (someone stands on it), 1, or a negative status; failed measures change
// nothing.
int testEmptyPosturoPlate();

// The coefficients from the plate's memory, kept in KARVEL.INI ([PlatePosturo]
// CCalibration0..2, x 1000): kOk or a negative status.
int readPosturoCoefficients();

// KVStartAcquiCG, KVReadCG and KVStopAcquiCG: the plate streams at 20 Hz and the program takes
// the next record when it likes. Starting answers kOk, kNotDetected or kPortClosed.
int startPosturoReadings();
// The centre of the next whole record, the input emptied after it: kOk, or -1 when none came
// within the reply timeout.
int readPosturoCentre(posturo::Centre &centre);
void stopPosturoReadings();

// What a posturography-plate recording shows while it runs (KVGetInfoAcqui): its last sample's
// load and sway angles (degrees), 0 before its first sample.
struct PosturoLiveValues
{
    float load = 0.f;
    float angleAP = 0.f;
    float angleML = 0.f;
};
PosturoLiveValues &posturoLiveValues();

} // namespace karvel
