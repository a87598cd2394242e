#pragma once
// The texture generator's painters. Each reads one recipe object of
// textures.json and paints it; a bad recipe gives false and a message naming
// the texture and the field, never an exception.
//
// Every surface tiles: its left edge continues its right edge, and (all but
// the sky) its top continues its bottom, because all of its noise and
// patterns repeat a whole number of times across the image.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "Image.h"

namespace hw::assetgen {

// Surfaces: wood, tiles, wallpaper, water, sky, plaster, brick, grass, asphalt.
bool PaintSurface(const nlohmann::json& recipe, Image& out, std::string& name, std::string& error);

// Icons drawn from circles, rings, rounded rectangles, thick lines and
// polygons on a transparent ground, with an optional outline.
bool PaintIcon(const nlohmann::json& recipe, Image& out, std::string& name, std::string& error);

}  // namespace hw::assetgen
