#pragma once

#include <cstdint>
#include <span>

namespace karvel::sim {

// The patient behind every plate simulator: standing footprints whose centre of pressure
// wanders slowly, and single steps rolling from heel to toe. Everything follows from the seed,
// so a recording made on it is repeatable. Images are one byte per cell, row after row; the
// left foot lies on the left half of the grid (low columns), the toes towards row 0.
class SimulatedPatient
{
public:
    explicit SimulatedPatient(uint32_t seed = 1);

    // Both feet standing, `t` seconds into the stance.
    void standing(double t, int columns, int rows, std::span<uint8_t> image) const;
    // One foot (1 left, 2 right) at `progress` 0..1 of its contact; nothing outside 0..1.
    void step(double progress, int foot, int columns, int rows, std::span<uint8_t> image) const;

    // A pass over a walkway of `rows` rows (64): steps `t` seconds into the pass, advancing
    // towards higher columns, left foot on the low rows, feet alternating from the seed's first
    // one, as many footprints as the walkway's length holds.
    void walkwayPass(double t, int columns, int rows, std::span<uint8_t> image) const;

    // Contact time of one step, seconds.
    static constexpr double kStepSeconds = 0.7;

private:
    struct Loads
    {
        double heel, midfoot, forefoot, toes;
    };
    void drawFoot(int foot, const Loads &loads, double lateralShift, int columns, int rows,
                  std::span<uint8_t> image) const;

    double m_phase[4];    // phases of the sway components
    double m_size;        // foot length as a share of the rows
    double m_peak;        // raw reading under full load
    int m_firstFoot;      // of a walkway pass
};

} // namespace karvel::sim
