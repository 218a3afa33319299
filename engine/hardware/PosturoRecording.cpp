#include "engine/hardware/PosturoRecording.h"

#include "engine/data/CurrentAcquisition.h"
#include "engine/display/RecordingTrace.h"
#include "engine/frame/Engine.h"
#include "engine/frame/EngineLog.h"
#include "engine/frame/Startup.h"
#include "engine/frame/Translation.h"
#include "engine/frame/UserPrompt.h"
#include "engine/hardware/AcquisitionWindows.h"
#include "engine/hardware/Clock.h"
#include "engine/hardware/PlateReading.h"
#include "engine/hardware/PosturoPlate.h"
#include "engine/hardware/RecordingThreads.h"
#include "engine/include/karvel.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <chrono>
#include <cmath>
#include <functional>

namespace karvel {

namespace {

using namespace std::chrono_literals;

// The longest recordings the threads accept, ms.
constexpr int kLongestAlone = 409600;
constexpr int kLongestCoupled = 102400;
constexpr double kPi = 3.14159265358979323846;

// What the user is told of a thread's failure; the log says which step failed.
void reportThreadResult(int result, bool coupled)
{
    const char *log = nullptr;
    QString text;
    switch (result) {
    case kThreadBadData:
        log = "DeBufferizage error code -6";
        text = kt("Erreur traitement data");
        break;
    case kThreadBadParameters: text = kt("Erreur Paramètres incorrects"); break;
    case kThreadNotDetected:
    case kThreadPlateSilent:
        log = "ReceiveThAcqPosturo error code -4";
        text = kt("Erreur init plate POSTURO");
        break;
    case kThreadPressurePlateFault:
        log = "fsrusb acq : buffer podo vide";
        text = kt("Erreur init plate PODO");
        break;
    default:
        text = coupled ? kt("Erreur inattendue: ") + QString::number(result) : kt("Erreur inattendue");
    }
    if (log)
        engineLog(QLatin1String(log));
    engineLog(QStringLiteral("TAcqui.ReadPLateform :") + text);
    userPrompt().warn(text);
}

// Checks and starts what a recording needs of the posturography plate: kThreadOk, or why not.
int startPlate(const PosturoRequest &request, int longestMs)
{
    PosturoPlate &plate = posturoPlate();
    if (request.frequency <= 0 || request.durationMs <= 0 || request.durationMs > longestMs || request.expected() <= 0
        || !posturo::streamCommand(plate.kind(), request.frequency))
        return kThreadBadParameters;
    if (!plate.detected)
        return kThreadNotDetected;
    // A port that cannot be opened, or a plate that refuses to stream, is a posturography plate
    // that does not answer.
    if (!plate.open() || plate.startStreaming(request.frequency) != posturo::kOk)
        return kThreadPlateSilent;
    return kThreadOk;
}

enum class Ended { Complete, Early, Cancelled, Failed };

// Waits on the main thread while `thread` records, the program alive: the progress counter and
// the live trace follow it, `eachTurn` runs after them. "&Annuler" and KVCancel stop it,
// "&Terminer" too, keeping what it holds.
Ended waitForRecording(RecordingThread &thread, const std::function<int()> &count,
                       const std::function<void()> &eachTurn = {})
{
    EngineState &e = engine();
    TfmProgress *progress = acquisitionWindows().progress;
    Clock &c = clock();
    for (;;) {
        const bool finished = thread.finished();
        // What came is drawn first, then shown by the messages' paint events in the same turn.
        if (progress) {
            progress->advance(std::max(1, count()));
            progress->trace()->refresh();
        }
        if (eachTurn)
            eachTurn();
        processMessages();
        if (finished || e.idle)
            break;
        // Within half a display frame of its arrival a sample is on the screen.
        c.sleepFor(8ms);
    }
    const bool complete = thread.finished();
    thread.stop();
    if (thread.result() != kThreadOk)
        return Ended::Failed;
    if (complete)
        return Ended::Complete;
    return acquisitionFlags().finishEarly ? Ended::Early : Ended::Cancelled;
}

// The end of a recording: the plate stops streaming, the progress window goes. kThreadOk, or
// the result the recording ends with.
int endRecording(Ended ended, const RecordingThread &thread, bool coupled, PosturoRecording &out)
{
    out.threadCpuSeconds = thread.cpuSeconds();
    engineLog(QStringLiteral("%1 - thread destroyed (%2 s of processor)")
                  .arg(QLatin1String(coupled ? "TH_Couplage" : "TH_Posturo"))
                  .arg(out.threadCpuSeconds, 0, 'f', 3));
    hideProgress();
    const bool halted = posturoPlate().halt() == posturo::kOk;
    if (ended == Ended::Cancelled)
        return kThreadCancelled;
    const int result = ended == Ended::Failed ? thread.result() : halted ? kThreadOk : int(kThreadPlateSilent);
    if (result != kThreadOk)
        reportThreadResult(result, coupled);
    return result;
}

void appendFloat(QByteArray &out, float value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

QByteArray sensorLines(const PublishedSamples<PlateSample> &samples, int count)
{
    QByteArray log;
    for (int i = 0; i < count; ++i) {
        const auto &cells = samples[i].raw.cells;
        log += QByteArray::number(cells[0]) + ';' + QByteArray::number(cells[1]) + ';' + QByteArray::number(cells[2])
               + '\n';
    }
    return log;
}

QByteArray sensorHeader(const posturo::Calibration &calibration)
{
    const auto joined = [](const auto &values) {
        QByteArrayList parts;
        for (auto v : values)
            parts << QByteArray::number(v);
        return parts.join(';');
    };
    return "Offset G-D-C\n" + joined(calibration.offsets) + "\nCCalibration G-D-C\n" + joined(calibration.coefficients)
           + "\nSensors G-D-C\n";
}

// The patient's sway angles in degrees, seen from the centre of gravity at `cgRatio` of the
// height: a height of 0 gives no angle.
void updateLiveValues(const PlateSample &last, double meanY, int heightCm, double cgRatio)
{
    PosturoLiveValues &values = posturoLiveValues();
    values.load = last.load;
    const double lever = heightCm * 10.0 * cgRatio;
    values.angleAP = lever > 0 ? float(std::atan((last.y - meanY) / lever) * 180.0 / kPi) : 0.f;
    values.angleML = lever > 0 ? float(std::atan(last.x / lever) * 180.0 / kPi) : 0.f;
}

} // namespace

int PosturoRequest::expected() const { return int(std::lround(durationMs / 1000.0 * frequency)); }

PosturoRequest &posturoRequest()
{
    static PosturoRequest request;
    return request;
}

void applyPosturoRequest(Acquisition &acq, const PosturoRequest &request)
{
    acq.codeType = request.codeType;
    acq.situation = request.situation;
    acq.subject = request.subject;
    // The situation's first digit is the eyes' state, as a stored situation is read back.
    acq.subject.situationDigit = request.situation.isEmpty() ? 0 : std::max(0, request.situation.at(0).digitValue());
}

PosturoRecording recordPosturoPlate(Acquisition &acq, const PosturoRequest &request)
{
    PosturoRecording out;
    if ((out.result = startPlate(request, kLongestAlone)) != kThreadOk) {
        reportThreadResult(out.result, false);
        return out;
    }
    PosturoThread thread;
    thread.prepare(request.frequency, request.expected());
    acquisitionFlags().finishEarly = false;
    posturoLiveValues() = {};
    thread.start();
    engineLog(QStringLiteral("TH_Posturo - thread creation"));
    if (TfmProgress *progress = acquisitionWindows().progress) {
        progress->start(request.expected(), true);
        progress->startTrace(&thread.samples);
    }
    // The sway angles follow each sample, the mean of y growing with them.
    double sumY = 0.0;
    int summed = 0;
    const double cgRatio = engine().settings.cgHeight;
    const Ended ended = waitForRecording(thread, [&] { return thread.samples.count(); }, [&] {
        const int count = thread.samples.count();
        for (; summed < count; ++summed)
            sumY += thread.samples[summed].y;
        if (count > 0)
            updateLiveValues(thread.samples[count - 1], sumY / count, request.subject.heightCm, cgRatio);
    });
    if ((out.result = endRecording(ended, thread, false, out)) != kThreadOk)
        return out;

    const int count = thread.samples.count();
    acq.kind = KV_KIND_POSTURO_ONLY;
    acq.key = -1;
    acq.images.clear();
    acq.imageCount = uint16_t(std::min(count, 65535));
    acq.frequency = float(request.frequency);
    acq.msPerImage = 1000.f / acq.frequency;
    acq.samples.clear();
    for (int i = 0; i < count; ++i) {
        appendFloat(acq.samples, thread.samples[i].x);
        appendFloat(acq.samples, thread.samples[i].y);
    }
    acq.hasData = count > 0;
    out.hasData = acq.hasData;
    out.timing = {request.frequency, ended == Ended::Complete ? request.durationMs : count * 1000 / request.frequency};
    if (engine().settings.saveSensor)
        out.sensorLog = sensorHeader(posturoPlate().calibration) + sensorLines(thread.samples, count);
    return out;
}

PosturoRecording recordCoupled(Plate &plate, Acquisition &acq, const PosturoRequest &request)
{
    PosturoRecording out;
    if ((out.result = startPlate(request, kLongestCoupled)) != kThreadOk) {
        reportThreadResult(out.result, true);
        return out;
    }
    const int n = request.expected();
    CouplingThread thread;
    thread.prepare(plate, request.pressureImages, request.frequency, request.durationMs, n);
    acquisitionFlags().finishEarly = false;
    thread.start();
    engineLog(QStringLiteral("TH_Couplage - thread creation"));
    if (TfmProgress *progress = acquisitionWindows().progress) {
        progress->start(n, false);
        progress->startTrace(&thread.samples);
    }
    const Ended ended = waitForRecording(thread, [&] { return std::min(thread.imagesRead(), thread.samples.count()); });
    if ((out.result = endRecording(ended, thread, true, out)) != kThreadOk)
        return out;

    // One sample per instant: the pressure image's centre and its feet's, in cells, then the
    // posturography plate's point in mm; a centre without load reads (0, 0).
    Acquisition probe;
    prepareAcquisition(probe, plate, KV_KIND_STATIC, 1, 0);
    const ResultsContext context = resultsContext(probe);
    QByteArray samples;
    samples.reserve(qsizetype(n) * 32);
    for (int k = 0; k < n; ++k) {
        const TResults r = imageResults(context, context.image(thread.images().data(), k));
        for (const ResultPoint &p : {r.centre, r.footCentre[0], r.footCentre[1]}) {
            appendFloat(samples, p.valid ? p.x : 0.f);
            appendFloat(samples, p.valid ? p.y : 0.f);
        }
        appendFloat(samples, thread.samples[k].x);
        appendFloat(samples, thread.samples[k].y);
    }

    // The images kept are 5 per second, then their maximum image.
    const int step = std::max(1, request.frequency / 5);
    const int kept = n / step;
    prepareAcquisition(acq, plate, KV_KIND_COUPLED, kept, request.frequency);
    for (int k = 0; k < kept; ++k)
        std::copy_n(thread.images().data() + size_t(k) * step * plate.cellsPerImage, plate.cellsPerImage,
                    acq.image(k).data());
    normaliseWhenAsked(acq);
    completeRecording(acq);
    acq.samples = samples;
    out.hasData = kept > 0;
    out.timing = {request.frequency, request.durationMs};
    if (engine().settings.saveSensor)
        out.sensorLog = sensorLines(thread.samples, n);
    return out;
}

void keepSensorLog(int32_t key, const QByteArray &log)
{
    if (key <= 0 || log.isEmpty())
        return;
    const QString folder = sensorFolder();
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/%1.log").arg(key));
    if (file.exists() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    file.write(log);
}

} // namespace karvel
