#pragma once

#include "engine/compute/PosturoReferences.h"
#include "engine/include/karvel.h"

#include <cstddef>
#include <vector>

namespace karvel {

// A centre-of-pressure trace, one point per sample, in mm on the platform: x to the right,
// y forwards. Every computation here works in mm; results are converted to the length unit
// only as they are written out.
struct SwayTrace
{
    std::vector<double> x;
    std::vector<double> y;
    double frequency = 0.0; // samples per second

    size_t size() const { return x.size(); }
};

// The centre of pressure of each recorded image of a pressure-plate recording, in mm from the
// plate centre; an image without load has none.
struct PlateCentre
{
    bool valid = false;
    double x = 0.0;
    double y = 0.0;
};

// Stabilometry of a pressure-plate recording (images `periodMs` apart). Images without a
// centre are left out of the statistics, and so are the steps to and from them.
TPostResults plateStabilometry(const std::vector<PlateCentre> &centres, double periodMs, double lengthFactor);

// Per image, its step's share of the mean velocity: 0 for the first image and around an image
// without a centre. Length units per second.
std::vector<float> instabilityList(const std::vector<PlateCentre> &centres, double periodMs, double lengthFactor);

// The 90 % ellipse of a covariance (population variances, mm²): semi-axes, major first, and the
// orientation of the major axis (radians, 0..pi).
struct PredictionEllipse
{
    double majorAxis = 0.0;
    double minorAxis = 0.0;
    double orientation = 0.0;
    double area = 0.0; // mm², before any cap
};
PredictionEllipse predictionEllipse(double varianceX, double varianceY, double covariance);

// What a posturography recording's row says of the patient.
struct PosturoSubject
{
    int situationDigit = 0; // the situation's first digit: 0 eyes open, otherwise closed
    int patientKind = 0;    // TypePatient
    int shoeSize = 0;       // Pointure
    int heightCm = 0;       // Taille
};

// Indices of a posturography-platform trace (absolute mm), its y taken from `origin`.
TPostIndices platformIndices(const SwayTrace &trace, const PosturoOrigin &origin, const PosturoSubject &subject,
                             const PostureConstants &constants, double lengthFactor);

} // namespace karvel
