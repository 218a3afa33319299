#pragma once

#include "engine/data/PlatformTraits.h"

#include <QColor>

#include <array>
#include <cstdint>

namespace karvel {

// The engine's 40 colour slots. Colours cross the export table as Windows colour integers
// (red in the low byte, then green, then blue), the form the program's settings keep.
enum PaletteSlot : int {
    kBackground = 0,
    kFirstLevel = 1,
    kLastLevel = 20,
    kTexts = 21,
    kAxes = 22,
    kIsoContour = 23,
    kIsoZone1 = 24,
    kCentreSeries1 = 27,
    kGaitLine = 31,
    kMaxLine = 32,
    kGlobalImageFill = 33,
    kSensorOutline = 34,
    kToolBackground = 35,
    kPositioner = 36,
    kHighlight = 37,
};

constexpr uint32_t windowsColour(int r, int g, int b)
{
    return uint32_t(r & 0xFF) | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF) << 16;
}
QColor toQColor(uint32_t windowsColour);

class Palette
{
public:
    static constexpr int kSlots = 40;

    Palette() { setDefaults(); }

    // Slots 0 to 37 take their defaults; 38 and 39 are left as they are.
    void setDefaults();
    // Slots outside 0..39 are ignored (set) or read as 0 (get).
    void set(int slot, uint32_t colour);
    uint32_t get(int slot) const;
    QColor colour(int slot) const { return toQColor(get(slot)); }

    // Colours for paper: white background, black texts, axes and contour, black gait line and
    // line of maxima where they were white.
    void usePrintColours();
    // The twenty pressure levels in greys, light to dark.
    void useGreyLevels();

    // Keeps slots 0 to 38 until restore(). A second save while one is held keeps the first.
    bool save();
    bool restore();
    bool holdsSavedCopy() const { return m_saved; }

private:
    std::array<uint32_t, kSlots> m_slots{};
    std::array<uint32_t, kSlots - 1> m_copy{};
    bool m_saved = false;
};

// The palette every drawing of the engine takes its colours from.
Palette &palette();

// Saves the palette for one rendering and restores it on every exit path. A nested save is
// logged (the outer copy wins), never shown to the user in the middle of a drawing.
class PaletteGuard
{
public:
    PaletteGuard();
    ~PaletteGuard();
    PaletteGuard(const PaletteGuard &) = delete;
    PaletteGuard &operator=(const PaletteGuard &) = delete;

private:
    bool m_owns;
};

// Level 1 to 20 of a raw sensor value on the plates of a level scale.
int pressureLevel(LevelScale scale, uint8_t value);

} // namespace karvel
