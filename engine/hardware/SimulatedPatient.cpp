#include "engine/hardware/SimulatedPatient.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace karvel::sim {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A walkway pass: a foot takes a window of this many cells a side, the next foot lands this many
// columns farther and this much later.
constexpr int kWalkwayFootWindow = 56;
constexpr int kStepColumns = 66;
constexpr double kPassStart = 0.2;
constexpr double kStepInterval = 0.55;

// 1 inside the ellipse's core, falling to 0 at its rim.
double blob(double u, double v, double cu, double cv, double ru, double rv)
{
    const double d = ((u - cu) * (u - cu)) / (ru * ru) + ((v - cv) * (v - cv)) / (rv * rv);
    return d >= 1.0 ? 0.0 : 1.0 - d * d;
}

// A smooth bump over [from, to] of a step's progress.
double bump(double p, double from, double to)
{
    if (p <= from || p >= to)
        return 0.0;
    return std::sin(kPi * (p - from) / (to - from));
}

} // namespace

SimulatedPatient::SimulatedPatient(uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (double &phase : m_phase)
        phase = 2 * kPi * unit(random);
    m_size = 0.62 + 0.08 * unit(random);
    m_peak = 190.0 + 50.0 * unit(random);
    m_firstFoot = unit(random) < 0.5 ? 1 : 2;
}

void SimulatedPatient::drawFoot(int foot, const Loads &loads, double lateralShift, int columns,
                                int rows, std::span<uint8_t> image) const
{
    const double length = m_size * rows;
    const double width = 0.38 * length;
    const double centreX = columns * (foot == 1 ? 0.3 : 0.7) + lateralShift * columns;
    const double heelY = rows * 0.5 + length / 2; // the heel towards the last row
    const double outward = foot == 1 ? -1.0 : 1.0; // lateral side: away from the other foot
    for (int r = 0; r < rows; ++r) {
        const double u = (heelY - (r + 0.5)) / length; // 0 heel .. 1 toes
        if (u < -0.05 || u > 1.05)
            continue;
        for (int c = 0; c < columns; ++c) {
            const double v = outward * ((c + 0.5) - centreX) / (width / 2); // > 0 lateral
            double p = loads.heel * blob(u, v, 0.13, 0.0, 0.15, 0.62)
                       + loads.midfoot * blob(u, v, 0.45, 0.45, 0.24, 0.42)
                       + loads.forefoot * blob(u, v, 0.72, -0.05, 0.12, 0.95)
                       + loads.toes * (blob(u, v, 0.92, -0.55, 0.07, 0.3) + 0.6 * blob(u, v, 0.9, 0.1, 0.05, 0.35)
                                       + 0.4 * blob(u, v, 0.86, 0.55, 0.05, 0.28));
            const int value = int(std::lround(std::min(1.0, p) * m_peak));
            uint8_t &cell = image[size_t(r) * columns + c];
            cell = uint8_t(std::clamp(int(cell) + value, 0, 255));
        }
    }
}

void SimulatedPatient::standing(double t, int columns, int rows, std::span<uint8_t> image) const
{
    std::fill(image.begin(), image.end(), uint8_t(0));
    // Sway: a few slow components, as a standing person's centre of pressure moves.
    const double ap = 0.18 * std::sin(2 * kPi * 0.11 * t + m_phase[0]) + 0.07 * std::sin(2 * kPi * 0.37 * t + m_phase[1]);
    const double ml = 0.15 * std::sin(2 * kPi * 0.08 * t + m_phase[2]) + 0.05 * std::sin(2 * kPi * 0.29 * t + m_phase[3]);
    for (int foot = 1; foot <= 2; ++foot) {
        const double share = foot == 1 ? 1.0 - ml : 1.0 + ml;
        const Loads loads{0.75 * share * (1.0 - ap), 0.3 * share, 0.6 * share * (1.0 + ap), 0.3 * share * (1.0 + ap)};
        drawFoot(foot, loads, 0.0, columns, rows, image);
    }
}

void SimulatedPatient::step(double progress, int foot, int columns, int rows, std::span<uint8_t> image) const
{
    std::fill(image.begin(), image.end(), uint8_t(0));
    if (progress <= 0.0 || progress >= 1.0)
        return;
    const Loads loads{1.05 * bump(progress, 0.0, 0.45), 0.45 * bump(progress, 0.12, 0.75),
                      1.1 * bump(progress, 0.3, 0.95), 0.9 * bump(progress, 0.6, 1.0)};
    drawFoot(foot, loads, 0.0, columns, rows, image);
}

} // namespace karvel::sim

namespace karvel::sim {

void SimulatedPatient::walkwayPass(double t, int columns, int rows, std::span<uint8_t> image) const
{
    std::fill(image.begin(), image.end(), uint8_t(0));
    const int side = std::min(rows, kWalkwayFootWindow);
    const int top = (rows - side) / 2;
    std::vector<uint8_t> foot(size_t(side) * side);
    for (int k = 0; k * kStepColumns + side <= columns; ++k) {
        const double progress = (t - kPassStart - k * kStepInterval) / kStepSeconds;
        if (progress <= 0.0 || progress >= 1.0)
            continue;
        step(progress, k % 2 == 0 ? m_firstFoot : 3 - m_firstFoot, side, side, foot);
        // The step's toes (its row 0) point along the walkway; its columns lie across it.
        const int start = k * kStepColumns;
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                if (const uint8_t v = foot[size_t(r) * side + c])
                    image[size_t(top + c) * columns + size_t(start + side - 1 - r)] = v;
    }
}

} // namespace karvel::sim
