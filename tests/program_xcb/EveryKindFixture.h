#pragma once

#include <array>

// The layout tests/data/layouts/every_kind_v5.wkst: one element of each kind, apart from
// each other, all on the canvas as the program first shows it (colour scheme 2, zoom 125 %,
// CProgramDriver::kFixtureZoom pixels a millimetre; the canvas shows about 780 x 570 mm on
// the 1280 x 1024 screen). Each has a point in millimetres that lies on its drawing, clear
// of its label and handles, so a click there hits it; CProgramDriver::AtMillimetres turns it
// into a screen point. Tracks lie on the layer "Tracks", the rest on "Scenery".
struct SFixtureElement
{
    const char* kind;
    // The element's origin (its bounds' top-left) and a point on it, millimetres.
    double originX;
    double originY;
    double hitX;
    double hitY;
};

inline constexpr std::array<SFixtureElement, 10> kEveryKind{{
    {"straight", 30, 30, 80, 46},
    {"curve", 260, 20, 300, 38},
    {"crossing", 480, 30, 540, 42},
    {"turnout", 30, 150, 80, 166},
    {"flex track", 260, 150, 330, 166},
    {"text", 620, 150, 650, 165},
    {"rectangle", 30, 260, 60, 290},
    {"oval", 200, 260, 225, 290},
    {"polygon", 340, 260, 390, 320},
    {"line", 500, 260, 540, 275},
}};

// A point of the canvas far from every element.
inline constexpr double kEmptyCanvas[2] = {680, 400};
