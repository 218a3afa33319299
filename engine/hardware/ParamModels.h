#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace karvel {

struct EngineSettings;

// An image count that does not fit an int is as far out of limits as the int allows.
int saturated(int64_t count);

// A refusal of a parameter dialog: the message box's title and text.
struct ParamRefusal
{
    QString title;
    QString text;
};

// The rules of the dynamic parameter dialog, without its widgets: five walk-type frequencies
// (0 the custom one), a whole duration in seconds and the image count that follows.
class DynamicParams
{
public:
    explicit DynamicParams(const EngineSettings &settings);

    // "<frequency> img/s" for each walk type.
    QStringList items() const;
    // The walk type of each item ("Personnalisée", "Lente", "Normale", "Rapide", "Course"); none
    // for the walkway's device rates.
    QStringList walkTypes() const;
    int selected() const { return m_selected; }
    void select(int item);
    // The custom item 0, except on the walkway, whose rates are the device's own.
    bool frequencyEditable() const { return m_selected == 0 && !m_walkway; }
    // A walkway of software 200 or later records at 40, 50, 100 or 200 images a second only.
    void useWalkwayRates();

    int frequency() const { return m_frequency; }
    int duration() const { return m_duration; }
    int imageCount() const { return saturated(int64_t(m_duration) * m_frequency); }
    void setDuration(int seconds) { m_duration = seconds; }
    // A frequency typed in the custom item: above the running frequency it is refused with the
    // message returned, and the last custom frequency comes back. Accepted, it becomes the
    // custom frequency and the [DYNAMIC] Freq setting.
    std::optional<QString> setCustomFrequency(int hz, EngineSettings &settings);
    // What KVSetParamAcq sets, bypassing the walk types.
    void setDirect(int seconds, int hz);

    // OK: a refusal keeps the dialog open; accepted, the duration becomes the setting.
    std::optional<ParamRefusal> accept(EngineSettings &settings) const;

    bool video = false;

private:
    std::vector<int> m_frequencies;
    bool m_walkway = false;
    int m_selected = 2;
    int m_frequency = 0;
    int m_duration = 1;
    int m_lastCustom = 0;
    int m_maxImages = 200;
    int m_runFrequency = 100;
};

// The rules of the posturography parameter dialog: the raw scan frequency averaged by a factor
// gives the effective frequency and the image count.
class PosturoParams
{
public:
    explicit PosturoParams(const EngineSettings &settings);

    int duration() const { return m_duration; }
    int averaging() const { return m_averaging; }
    int rawFrequency() const { return m_rawFrequency; }
    int effectiveFrequency() const;
    int imageCount() const;

    void setDuration(int seconds) { m_duration = seconds; }
    // Both also become the [POSTURO] Freq setting (the raw frequency).
    void setRawFrequency(int hz, EngineSettings &settings);
    void setAveraging(int factor, EngineSettings &settings);
    // What KVSetParamAcq sets: the effective frequency with an averaging of 10 (1 on the
    // walkway).
    void setDirect(int seconds, int effectiveHz);
    // The walkway: no averaging, an editable frequency of at least `freqMin`.
    void useWalkway(int freqMin);
    bool walkway() const { return m_walkway; }

    std::optional<ParamRefusal> accept() const;

    bool video = false;

private:
    int m_duration = 51;
    int m_averaging = 50;
    int m_rawFrequency = 100;
    int m_maxImages = 512;
    bool m_walkway = false;
    int m_freqMin = 40;
};

} // namespace karvel
