#pragma once

#include "app/shell/analysis/MeasurePainter.h"
#include "app/shell/main/Mesures.h"

#include <QObject>

#include <functional>
#include <optional>

class QTimer;

namespace shell {

class RecordPrompts;
class TF_Data;

// Draw options the pages switch. The engine does not answer them back, so they are kept here
// and sent again whenever a page or a window may have changed them.
struct DrawSwitches
{
    bool acquisition[2] = {true, false}; // "-" and "/" on the acquisition page (options 22, 23)
    bool analysis[2] = {true, false};    // the same on the analysis pages
    bool gaitLine = false, maxLine = false, phase = false;
    bool foreRearShares = false;
    int posturoFilter = 0; // KV_FILTER_ of the posturography recordings in the slots
    int posturoReference = 0; // KV_REF_ origin of their results, drawings and graphs
};

// A stored measure as a slot shows it, its acquisition loaded by the engine; nothing when the
// measure is not stored or the engine cannot load it. `loaded` receives the engine's answer
// (negative: not loaded).
std::optional<MeasureSlot> readSlot(const TF_Data &data, int measureKey, int *loaded);

// The measure slots on display and what every page shares about them: loading measures into
// them, the current record following the current slot, image navigation, the animation and the
// draw switches. Pages are told through signals; nothing here knows a widget.
class SlotDisplay : public QObject
{
    Q_OBJECT
public:
    SlotDisplay(TF_Data &data, RecordPrompts &prompts, QObject *parent = nullptr);

    TMesures &mesures() { return m_mesures; }
    const TMesures &mesures() const { return m_mesures; }
    MeasureSlot &current() { return m_mesures.currentSlot(); }
    MeasurePainter &painter() { return m_painter; }
    DrawSwitches &switches() { return m_switches; }

    // The current measure's acquisition into slot n: 1 loaded, 0 emptied (key <= 0), -1 the
    // engine could not load it (said).
    int loadSlot(int n, int key);
    // The current measure into slot 1, the other slots emptied; a coupled measure (or those
    // queued by a recording or the search) into the free slots beside the other coupled ones.
    // Its line switches start afresh.
    void loadCurrentMeasure();
    // A stored measure into slot n: 1 loaded, 0 not there, -1 the engine could not load it,
    // -2 its posturography recording is unusable, -3 a coupled measure without a height (each said).
    int loadMeasure(int n, int measureKey);
    // Empties the current slot (the first slot still held becomes current) or every slot; the
    // measures stay stored.
    void unloadSlots(bool all);
    // True while the page on show keeps new measures beside those on display (comparison).
    std::function<bool()> loadsBeside;

    // The posturography recordings of the slots, filtered with a KV_FILTER_, for the engine's
    // posturography results and graphs.
    void setPosturoFilter(int filter);
    // The analysis window of the posturography recordings in seconds; none: whole recordings.
    void setPosturoWindow(const std::optional<std::pair<double, double>> &window);
    const std::optional<std::pair<double, double>> &posturoWindow() const { return m_posturoWindow; }
    // The current record follows the current slot; then the pages show the slots anew.
    void refresh();
    void repaint() { emit repaintRequested(); }

    // Image navigation of the current slot by tool-bar tag: 1 first, 2 previous, 3 next, 4 global.
    void navigate(int tag);
    // The same on every measure of the slots (a dynamic pair steps once).
    void navigateAll(int tag);
    // The slot's display mode (both feet of a dynamic pair).
    void setDisplayMode(int mode);

    // The animation steps the current slot at its frequency, faster by `speed` positions.
    void setAnimated(bool on);
    bool animated() const;
    void setSpeed(int position);
    // A held animation keeps its place without stepping (while a slider is dragged).
    void holdAnimation(bool held);
    int interval() const;
    // One animation step: the current slot's next image, or every slot's.
    void advance(bool allSlots = false);

    // "NAME - date - time" of an occupied slot.
    QString slotTitle(int n) const;

    void sendLineSwitches() const;
    void setForeRearShares(bool on);

signals:
    void refreshed();
    void repaintRequested();
    // The animation timer fired; the window decides whether the page steps.
    void ticked();
    void animationChanged(bool on);

private:
    void loadCoupledMeasures(int current);
    void loadPosturographySet();
    void applyPosturoWindow() const;

    TF_Data &m_data;
    RecordPrompts &m_prompts;
    TMesures m_mesures;
    MeasurePainter m_painter;
    DrawSwitches m_switches;
    QTimer *m_animation;
    int m_speed = 0;
    std::optional<std::pair<double, double>> m_posturoWindow;
};

} // namespace shell
