#pragma once
// The solids the model recipes are made of, each as a mesh in its own space.
#include <vector>

#include "Model.h"
#include "Profile.h"

namespace hw::assetgen {

// A profile of (radius, height) points turned about +Y, `segments` around.
// The profile runs from the bottom on the axis outward, up and back in, so
// the solid lies on its left; texture u goes around, v up the profile.
Mesh Turned(const std::vector<glm::vec2>& profile, int segments, float creaseDegrees);

// A closed outline swept along a path (closed: a loop such as a frame, its
// corners mitred). The outline's x runs along (path direction x up), its y
// along `up`. Open ends are capped. Texture u goes round the outline, v along
// the path, in metres.
Mesh Extruded(const std::vector<glm::vec2>& outline, const std::vector<glm::vec3>& path,
              bool closedPath, glm::vec3 up, float creaseDegrees);

// A box of `size` centred on the origin, its edges rounded with `radius`,
// `detail` degrees an arc step. Each face is mapped flat, in metres; with
// `fit` the front and back (facing +Z and -Z) instead carry one whole
// picture each, upright and unmirrored seen from outside.
Mesh RoundedBox(glm::vec3 size, float radius, float detail, bool fit = false);

// A circle of `sides` corners (for tubes).
std::vector<glm::vec2> Circle(float radius, int sides);

}  // namespace hw::assetgen
