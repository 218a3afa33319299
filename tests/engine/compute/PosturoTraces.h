/*
 * Builds the synthetic sway traces shared by the posturography tests. traceOf samples a function
 * of time, sinusoids feeds it two sine waves, and seededNoise draws correlated random points from
 * a fixed seed.
 */
#pragma once

#include "engine/compute/PosturoIndices.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <random>

// Traces whose indices are known: each point of sample i at time i / frequency.
inline karvel::SwayTrace traceOf(int samples, double frequency, const std::function<std::pair<double, double>(double)> &at)
{
    karvel::SwayTrace t;
    t.frequency = frequency;
    for (int i = 0; i < samples; ++i) {
        const auto [x, y] = at(i / frequency);
        t.x.push_back(x);
        t.y.push_back(y);
    }
    return t;
}

// Both waves start at phase zero. fx and fy are in hertz; ax and ay are amplitudes.
inline karvel::SwayTrace sinusoids(int samples, double frequency, double fx, double ax, double fy, double ay)
{
    return traceOf(samples, frequency, [&](double t) {
        return std::pair{ax * std::sin(2.0 * std::numbers::pi * fx * t), ay * std::sin(2.0 * std::numbers::pi * fy * t)};
    });
}

// Correlated gaussian sway, the same for every run.
inline karvel::SwayTrace seededNoise(int samples, double frequency, unsigned seed = 7)
{
    std::mt19937 generator(seed);
    std::normal_distribution<double> normal(0.0, 4.0);
    karvel::SwayTrace t;
    t.frequency = frequency;
    for (int i = 0; i < samples; ++i) {
        const double a = normal(generator);
        const double b = normal(generator);
        t.x.push_back(a + 3.0);
        // Sharing a with x creates the correlation: the variances are 16 and 9.76 and the
        // covariance 9.6, so the coefficient is about 0.77 before sampling error.
        t.y.push_back(0.6 * a + 0.5 * b - 12.0);
    }
    return t;
}
