/*
 * Keeps the shared colour table for drawings and sorts raw sensor values into twenty levels. The
 * levels run from 1 to 20 like the palette's level slots, so a result of pressureLevel is also a
 * slot number. A PaletteGuard brackets temporary changes such as print colours or greys: it saves
 * the slots when built and puts them back when destroyed. It works on the one instance returned by
 * palette(), so another Palette object is outside its reach.
 */
#include "engine/display/Palette.h"

#include "engine/frame/EngineLog.h"

#include <algorithm>

namespace karvel {

namespace {

// An entry's position is its slot number, so inserting one shifts every colour after it.
constexpr std::array<uint32_t, 38> kDefaults = {
    windowsColour(0, 0, 0),
    windowsColour(0, 0, 255), windowsColour(0, 96, 255), windowsColour(0, 144, 204),
    windowsColour(96, 96, 255), windowsColour(170, 170, 255), windowsColour(85, 197, 170),
    windowsColour(0, 192, 16), windowsColour(0, 208, 32), windowsColour(85, 231, 85),
    windowsColour(0, 255, 0), windowsColour(170, 255, 170), windowsColour(212, 255, 85),
    windowsColour(255, 255, 0), windowsColour(255, 255, 0), windowsColour(255, 212, 0),
    windowsColour(255, 170, 0), windowsColour(255, 144, 0), windowsColour(255, 101, 0),
    windowsColour(221, 64, 0), windowsColour(255, 0, 0),
    windowsColour(255, 255, 255), windowsColour(255, 255, 255), windowsColour(255, 255, 255),
    windowsColour(255, 0, 0), windowsColour(0, 128, 0), windowsColour(0, 0, 255),
    windowsColour(255, 0, 0), windowsColour(0, 0, 255), windowsColour(0, 128, 0),
    windowsColour(255, 0, 255),
    windowsColour(255, 255, 255), windowsColour(128, 0, 128), windowsColour(128, 0, 128),
    windowsColour(0, 0, 0), windowsColour(255, 255, 255), windowsColour(128, 128, 128),
    windowsColour(255, 0, 0),
};

// Upper bound of each level 1..19 (level 20 runs to 255), per family of plates.
constexpr std::array<uint8_t, 19> kLevelsQor = {45, 63, 73, 83, 93, 102, 112, 122, 131, 141,
                                                151, 161, 171, 180, 191, 201, 213, 224, 240};
constexpr std::array<uint8_t, 19> kLevelsTrack = {13, 25, 38, 51, 64, 76, 89, 102, 115, 127,
                                                  140, 153, 166, 178, 191, 204, 217, 229, 243};
constexpr std::array<uint8_t, 19> kLevelsZgt = {13, 15, 31, 32, 52, 56, 65, 75, 84, 89,
                                                93, 111, 129, 136, 138, 163, 182, 213, 237};
constexpr std::array<uint8_t, 19> kLevelsOther = {8, 18, 27, 37, 46, 56, 65, 75, 84, 89,
                                                  93, 111, 129, 147, 165, 183, 201, 219, 237};

const std::array<uint8_t, 19> &levelTable(LevelScale scale)
{
    switch (scale) {
    case LevelScale::Qor: return kLevelsQor;
    case LevelScale::Track: return kLevelsTrack;
    case LevelScale::Zgt: return kLevelsZgt;
    default: return kLevelsOther;
    }
}

} // namespace

QColor toQColor(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

void Palette::setDefaults() { std::copy(kDefaults.begin(), kDefaults.end(), m_slots.begin()); }

void Palette::set(int slot, uint32_t colour)
{
    if (slot >= 0 && slot < kSlots)
        m_slots[size_t(slot)] = colour;
}

uint32_t Palette::get(int slot) const { return slot >= 0 && slot < kSlots ? m_slots[size_t(slot)] : 0; }

void Palette::usePrintColours()
{
    const uint32_t white = windowsColour(255, 255, 255);
    const uint32_t black = 0;
    m_slots[kBackground] = white;
    m_slots[kTexts] = black;
    m_slots[kAxes] = black;
    m_slots[kIsoContour] = black;
    // Only white would vanish on the white background, so other colours stay: with the defaults
    // the gait line turns black and the purple line of maxima is kept.
    for (int slot : {int(kGaitLine), int(kMaxLine)}) {
        if (m_slots[size_t(slot)] == white)
            m_slots[size_t(slot)] = black;
    }
}

void Palette::useGreyLevels()
{
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        // Level 1 gives 235 and level 20 gives 26, so the result stays within one colour byte.
        const int g = 246 - 11 * level;
        m_slots[size_t(level)] = windowsColour(g, g, g);
    }
}

bool Palette::save()
{
    if (m_saved)
        return false;
    // The copy is one element shorter than the slots, so a change to slot 39 survives restore().
    std::copy_n(m_slots.begin(), m_copy.size(), m_copy.begin());
    m_saved = true;
    return true;
}

bool Palette::restore()
{
    if (!m_saved)
        return false;
    std::copy(m_copy.begin(), m_copy.end(), m_slots.begin());
    m_saved = false;
    return true;
}

Palette &palette()
{
    static Palette instance;
    return instance;
}

PaletteGuard::PaletteGuard()
    : m_owns(palette().save())
{
    if (!m_owns)
        engineLog(QStringLiteral(" palette deja sauvée; risque d'ecrasement"));
}

// A nested guard restores nothing, so colours changed under it last until the outer guard ends.
PaletteGuard::~PaletteGuard()
{
    if (m_owns)
        palette().restore();
}

// Bounds are inclusive and must stay ascending for the binary search: on the Qor table 45 is level
// 1, 46 is level 2, and 241 lies past all nineteen bounds, which gives 20.
int pressureLevel(LevelScale scale, uint8_t value)
{
    const auto &table = levelTable(scale);
    return int(std::lower_bound(table.begin(), table.end(), value) - table.begin()) + 1;
}

} // namespace karvel
