/*
 * Models the two acquisition parameter dialogs, dynamic and posturographic, as plain values that
 * can be checked without a window. A model starts from the engine settings, takes choices and
 * typed values, and derives its image count from duration and frequency. Range checks sit mainly
 * in accept(), which answers either a refusal to show or nothing, so it has to run before the
 * values are used. Some setters write the settings at once, before accept() has judged the whole.
 */
#include "engine/hardware/ParamModels.h"

#include "engine/frame/EngineSettings.h"
#include "engine/frame/Translation.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace karvel {

namespace {

// The refusal names what is out of limits and the limits it must keep to.
ParamRefusal outOfLimits(const QString &what, const QString &limits)
{
    return {kt("Erreur"), kt("Paramètre hors limite") + QStringLiteral(" : ") + what + QStringLiteral(" (") + limits + u')'};
}

ParamRefusal outOfLimits(const QString &what, int64_t low, int64_t high)
{
    return outOfLimits(what, kt("de %1 à %2").arg(low).arg(high));
}

// Negative values cannot be typed, but KVSetParamAcq passes what the program gives.
std::optional<ParamRefusal> zeroRefusal(int frequency, int duration)
{
    if (frequency <= 0)
        return ParamRefusal{kt("Erreur"), kt("La fréquence doit être supérieure à zéro !")};
    if (duration <= 0)
        return ParamRefusal{kt("Erreur"), kt("La durée doit être supérieure à zéro !")};
    return std::nullopt;
}

} // namespace

int saturated(int64_t count)
{
    // A plain cast would wrap: 4294967396 would become 100 and pass for a valid count, where here
    // it gives 2147483647.
    return int(std::clamp<int64_t>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

DynamicParams::DynamicParams(const EngineSettings &s)
    : m_frequencies{s.dynFreq, s.freqSlow, s.freqNorm, s.freqFast, s.freqRun},
      m_frequency(s.freqNorm),
      m_duration(int(std::lround(s.dynDuration))),
      m_lastCustom(s.dynFreq),
      m_maxImages(s.dynMaxImages),
      m_runFrequency(s.freqRun)
{
}

QStringList DynamicParams::items() const
{
    // The custom rate may equal a walk type's: each item names its walk type so that none reads twice.
    const QStringList names = walkTypes();
    QStringList out;
    for (size_t i = 0; i < m_frequencies.size(); ++i) {
        const QString rate = QString::number(m_frequencies[i]) + u' ' + kt("img/s");
        // On the walkway the names are empty, so an item shows its rate alone.
        out << (i < size_t(names.size()) ? names[qsizetype(i)] + QStringLiteral(" - ") + rate : rate);
    }
    return out;
}

QStringList DynamicParams::walkTypes() const
{
    if (m_walkway)
        return {};
    return {kt("Personnalisée"), kt("Lente"), kt("Normale"), kt("Rapide"), kt("Course")};
}

void DynamicParams::useWalkwayRates()
{
    m_walkway = true;
    m_frequencies = {40, 50, 100, 200};
    m_lastCustom = 40;
    // The new list has four items, so item 4 (running) falls back to item 3, 200 img/s. select()
    // also refreshes m_frequency, which would otherwise keep a rate of the old list.
    select(std::min(m_selected, int(m_frequencies.size()) - 1));
}

void DynamicParams::select(int item)
{
    // An index outside the list, such as -1, leaves the selection and frequency as they were.
    if (item < 0 || item >= int(m_frequencies.size()))
        return;
    m_selected = item;
    m_frequency = m_frequencies[size_t(item)];
}

std::optional<QString> DynamicParams::setCustomFrequency(int hz, EngineSettings &settings)
{
    // Writes go to the selected item, so item 0 must be selected; frequencyEditable() tells. With
    // a limit of 100 and a last custom rate of 30, typing 120 brings back 30. Zero and negative
    // values pass here and are refused by accept().
    if (hz > m_runFrequency) {
        m_frequency = m_lastCustom;
        m_frequencies[size_t(m_selected)] = m_lastCustom;
        return kt("La fréquence maximale est limitée à ") + QString::number(m_runFrequency) + QStringLiteral(" !");
    }
    m_frequencies[size_t(m_selected)] = hz;
    m_frequency = hz;
    m_lastCustom = hz;
    settings.dynFreq = hz;
    return std::nullopt;
}

void DynamicParams::setDirect(int seconds, int hz)
{
    m_duration = seconds;
    m_frequency = hz;
    video = false;
}

// Zero frequency and duration are named before the count they would make zero.
std::optional<ParamRefusal> DynamicParams::accept(EngineSettings &settings) const
{
    if (auto refusal = zeroRefusal(m_frequency, m_duration))
        return refusal;
    // setDirect() can bring in a rate that is not in the list, such as 60, which the walkway must
    // refuse.
    const bool walkwayRate = std::find(m_frequencies.begin(), m_frequencies.end(), m_frequency) != m_frequencies.end();
    if (m_walkway && !walkwayRate) {
        QStringList rates;
        for (int f : m_frequencies)
            rates << QString::number(f);
        return outOfLimits(kt("Fréquence"), rates.join(QStringLiteral(", ")) + u' ' + kt("img/s"));
    }
    // With a limit of 200 images, 5 s at 50 img/s makes 250 and is refused.
    if (imageCount() <= 0 || imageCount() > m_maxImages)
        return outOfLimits(kt("Nombre d'images"), 1, m_maxImages);
    settings.dynDuration = m_duration;
    return std::nullopt;
}

PosturoParams::PosturoParams(const EngineSettings &s)
    : m_duration(int(std::lround(s.postDuration))),
      m_averaging(s.scanFactor),
      m_rawFrequency(s.postFreq),
      m_maxImages(s.postMaxImages)
{
}

int PosturoParams::effectiveFrequency() const
{
    return m_averaging == 0 ? 0 : int(std::lround(double(m_rawFrequency) / m_averaging));
}

int PosturoParams::imageCount() const
{
    // Counts from the raw frequency, not the rounded effective one: 51 s at 100 averaged by 30
    // gives 170 images, where the rounded 3 per second would give 153.
    return m_averaging == 0 ? 0 : saturated(std::llround(double(m_duration) * m_rawFrequency / m_averaging));
}

void PosturoParams::setRawFrequency(int hz, EngineSettings &settings)
{
    m_rawFrequency = hz;
    settings.postFreq = hz;
}

void PosturoParams::setAveraging(int factor, EngineSettings &settings)
{
    m_averaging = factor;
    settings.postFreq = m_rawFrequency;
}

void PosturoParams::setDirect(int seconds, int effectiveHz)
{
    m_duration = seconds;
    m_averaging = m_walkway ? 1 : 10;
    // Scaled up so that effectiveFrequency() gives the requested value back: 5 becomes a raw 50,
    // averaged by 10.
    m_rawFrequency = effectiveHz * m_averaging;
    video = false;
}

void PosturoParams::useWalkway(int freqMin)
{
    m_walkway = true;
    m_freqMin = freqMin;
    m_averaging = 1;
}

std::optional<ParamRefusal> PosturoParams::accept() const
{
    // Comes first because a zero averaging makes the frequency and count zero too, and the message
    // would then blame the frequency.
    if (m_averaging < 1 || m_averaging > 100)
        return outOfLimits(kt("Moyennage"), 1, 100);
    if (m_walkway && m_rawFrequency < m_freqMin)
        return ParamRefusal{kt("Erreur"), kt("La fréquence minimale est limitée à ") + QString::number(m_freqMin)
                                              + QStringLiteral(" !")};
    // A low raw rate can round to nothing: 40 averaged by 100 is 0.4, hence 0, and is refused
    // here.
    if (auto refusal = zeroRefusal(effectiveFrequency(), m_duration))
        return refusal;
    if (imageCount() < 1 || imageCount() > m_maxImages)
        return outOfLimits(kt("Nombre d'images"), 1, m_maxImages);
    return std::nullopt;
}

} // namespace karvel
