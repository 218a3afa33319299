#pragma once

#include <optional>

namespace karvel {

// Foot dimensions of a shoe size: A and B in cm, C in mm, as the origin formulas take them.
struct FootDimensions
{
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

// Sizes outside 27..47 take the nearest end of the table.
int clampedShoeSize(int shoeSize);
FootDimensions footDimensions(int shoeSize);

// KARVEL.INI [POSTURO] CG_Taille, CF_Pied and Axe_Pied, as fractions.
struct PostureConstants
{
    double centreOfGravity = 0.55; // height of the centre of gravity, of the body height
    double centreOfForces = 0.40;  // of the foot length
    double malleolarAxis = 0.23;   // of the foot length
};

// The origin references of the program's "Référentiel" choice.
enum PosturoReference {
    kTriangleCentre = 0,
    kCentreOfForces = 1,
    kMalleolarAxis = 2,
    kPolygonCentre = 3,
    kPlateCentre = 4,
};

// The pressure plate the "Centre Plate Forme" reference is measured on.
struct PlateFrame
{
    int columns = 0;
    double pitchX = 0.0;       // mm
    double pitchY = 0.0;       // mm
    double centringRows = 0.0; // the recording's centring shift, in rows
};

// y of every sample is taken from `y`; the centre of forces and the malleolar axis (in the
// platform's own frame, mm) give the sway angles.
struct PosturoOrigin
{
    double y = 0.0;
    double centreOfForces = 0.0;
    double malleolarAxis = 0.0;
};

// Nothing for a code outside 0..4.
std::optional<PosturoOrigin> posturoOrigin(int reference, int shoeSize, const PostureConstants &constants,
                                           const PlateFrame &plate);

} // namespace karvel
