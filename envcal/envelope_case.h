// The one building envelope the program works on, the catalogues its
// dialogues choose from, and the working values of a wall design.
#pragma once

#include <array>

#include "console.h"

namespace envcal {

// Every field is set by the first pass through the four component sequences
// before the totals step reads it. A figure with no finite value (an overflow,
// a division by a sum of exactly 0) is held as NaN and shown as asterisks.
struct EnvelopeCase {
  double windowArea = 0;     // m², as typed
  double windowUA = 0;       // W/K
  double doorArea = 0;       // m², as typed
  double doorUA = 0;         // W/K
  double ceilingArea = 0;    // m², above 0
  double ceilingR = 0;       // m²K/W
  double ceilingUA = 0;      // W/K
  double perimeter = 0;      // m, above 0
  double wallHeight = 0;     // m, above 0
  double framingFactor = 0;  // framed share of the wall, typed in percent, held as a fraction
  double wallR = 0;          // m²K/W
  double wallArea = 0;       // m², net of doors and windows
  double wallUA = 0;         // W/K
  double totalUA = 0;        // W/K
  double combinedR = 0;      // m²K/W, area-weighted over the whole envelope
};

// Winter and summer R-values (m²K/W) of one door or window type.
struct SeasonalR {
  double winter = 0;
  double summer = 0;
};

inline constexpr int doorTypeCount = 15;      // type 15 is Other
inline constexpr int windowTypeCount = 9;     // type 9 is Other
inline constexpr int ceilingChoiceCount = 5;  // choice 5 is Other
inline constexpr int ceilingLayerCount = 2;
inline constexpr int wallMaterialCount = 5;   // material 5 is Other
inline constexpr int wallLayerCount = 4;

// The R-values the dialogues choose from: refilled from the constant tables
// at the start of each component sequence; the Other rows take what the user
// types when choosing Other.
struct Catalogues {
  std::array<SeasonalR, doorTypeCount> doorCatalogue{};
  std::array<SeasonalR, windowTypeCount> windowCatalogue{};
  // [choice - 1][layer - 1]
  std::array<std::array<double, ceilingLayerCount>, ceilingChoiceCount> ceilingCatalogue{};
  // [material - 1][layer - 1]
  std::array<std::array<double, wallLayerCount>, wallMaterialCount> wallCatalogue{};
};

// Working values of one wall design (m²K/W).
struct WallWork {
  double wallLayerSum = 0;  // surface films 0.15 plus each chosen layer
  double insulationR = 0;   // the layer 2 material
  double studR = 0;         // across one framing member: 1.2 for 38x140, 0.72 for 38x90
  double cavityPathR = 0;   // between framing members
  double framingPathR = 0;  // through a framing member
};

// Everything one run of the program works on.
struct EnvcalSession {
  explicit EnvcalSession(console::Console& console) : con(console) {}
  console::Console& con;
  EnvelopeCase envelope;
  Catalogues catalogues;
  WallWork wall;
};

namespace colour {
inline constexpr int black = 0, magenta = 5, lightGrey = 7, lightGreen = 10, yellow = 14,
                     white = 15;
}

}  // namespace envcal
