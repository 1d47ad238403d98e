// The fixed catalogues of door and window types and of ceiling and wall
// materials: the list lines the catalogue panels show and their R-values.
#pragma once

#include <array>
#include <string_view>

#include "envelope_case.h"

namespace envcal {

struct OpeningType {
  std::string_view listLine;
  SeasonalR r;  // not used for the Other row, whose value is typed
};

struct Material {
  std::string_view listLine;
  double r = 0;  // m²K/W; not used for the Other row, whose value is typed
};

extern const std::array<OpeningType, doorTypeCount> doorTypes;
extern const std::array<OpeningType, windowTypeCount> windowTypes;
// [layer - 1][choice - 1]: layer 1 the sheathing, layer 2 the insulation.
extern const std::array<std::array<Material, ceilingChoiceCount>, ceilingLayerCount>
    ceilingMaterials;
// [layer - 1][material - 1]: inside sheathing, insulation, outside sheathing, siding.
extern const std::array<std::array<Material, wallMaterialCount>, wallLayerCount> wallMaterials;

// Each fill sets the fixed rows; what the Other rows get is said at each.
void fillDoorCatalogue(Catalogues& catalogues);    // Other row left as it is
void fillWindowCatalogue(Catalogues& catalogues);  // Other row left as it is
void fillCeilingCatalogue(Catalogues& catalogues); // Other set to 0 for both layers
void fillWallCatalogue(Catalogues& catalogues);    // Other row left as it is

}  // namespace envcal
