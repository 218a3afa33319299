/*
 * Looks up a fixed symmetric filter by kind and sampling frequency and runs it over a series of
 * samples. filterCoefficients unfolds the stored half into the full set of taps. applyFilter then
 * needs those taps together with the same kind, because the kind decides how the first samples
 * come out.
 */
#include "engine/compute/PosturoFilters.h"

namespace karvel {

namespace {

// c0 .. c10 of each filter; c(20 - i) = c(i).
using HalfFilter = std::array<double, 11>;

struct FilterEntry
{
    int filter;
    int frequency;
    HalfFilter half;
};

constexpr FilterEntry kFilters[] = {
    {kLowPass, 5, {-0.000777, -0.002232, 0.000235, 0.009736, 0.013025, -0.011997, -0.050820, -0.031879, 0.100580, 0.286343, 0.375511}},
    {kLowPass, 10, {-0.001771, -0.010407, -0.015670, -0.018830, -0.011770, 0.009653, 0.046192, 0.092798, 0.139422, 0.174007, 0.186785}},
    {kLowPass, 20, {-0.017290, 0.020380, 0.024326, 0.033037, 0.044138, 0.056098, 0.067843, 0.078223, 0.086416, 0.091625, 0.093432}},
    {kLowPass, 40, {0.094611, 0.026164, 0.029157, 0.032085, 0.034678, 0.037184, 0.039299, 0.040804, 0.042028, 0.042794, 0.042902}},
    {kHighPass, 5, {0.069364, 0.000417, -0.007430, -0.020043, -0.036588, -0.055469, -0.074939, -0.092810, -0.107283, -0.116730, 0.880035}},
    {kHighPass, 10, {0.195642, -0.122034, -0.096383, -0.079725, -0.070294, -0.064391, -0.061290, -0.060097, -0.059295, -0.059012, 0.940955}},
    {kHighPass, 20, {0.004237, -0.307698, -0.025626, -0.022325, -0.023105, -0.023456, -0.023686, -0.024167, -0.024487, -0.024565, 0.975350}},
    {kHighPass, 40, {-0.415961, -0.008434, -0.008356, -0.008501, -0.008385, -0.008509, -0.008368, -0.008449, -0.008256, -0.008155, 0.991859}},
};

} // namespace

std::optional<FilterCoefficients> filterCoefficients(int filter, int frequency)
{
    for (const FilterEntry &entry : kFilters) {
        if (entry.filter != filter || entry.frequency != frequency)
            continue;
        FilterCoefficients c{};
        // Step i = 0 fills taps 0 and 20; at i = 10 both indices meet on the centre tap, which
        // therefore keeps its single value.
        for (int i = 0; i <= 10; ++i)
            c[size_t(i)] = c[size_t(kFilterTaps - 1 - i)] = entry.half[size_t(i)];
        return c;
    }
    return std::nullopt;
}

std::vector<double> applyFilter(std::span<const double> in, const FilterCoefficients &coefficients, int filter)
{
    std::vector<double> out(in.size());
    for (size_t k = 0; k < in.size(); ++k) {
        // These samples have no full window behind them, and the index below would fall before the
        // start of `in`.
        if (k < size_t(kFilterTaps)) {
            out[k] = filter == kHighPass ? 0.0 : in[k];
            continue;
        }
        double sum = 0.0;
        // For k = 21 the window is in[0] to in[20], so sample k itself does not enter. Reading
        // `in` and never `out` keeps filtered values from feeding back.
        for (size_t i = 0; i < size_t(kFilterTaps); ++i)
            sum += coefficients[i] * in[k - kFilterTaps + i];
        out[k] = sum;
    }
    return out;
}

} // namespace karvel
