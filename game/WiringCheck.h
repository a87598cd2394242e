#pragma once
// The wiring check: what a loaded scene offers the player must do something. The loader
// already refuses what cannot be built (unknown types, dangling or missing references); this
// looks at what builds but is dead in play:
//   - a button with no handler, a touch control that presses no key, an interaction button
//     or a bin with an empty event list;
//   - a component that draws from its own object's camera (the target pointer, the minimap,
//     a camera texture) without one, a minimap starting outside its zoom range, a map whose
//     camera is none, a HUD panel shared by the map, a tool panel whose buttons lie outside it;
//   - a manager clip list that the scene's components play from, left empty;
//   - an interactable a player can press E on that cannot be tapped;
//   - a prompt ("Tap to " and a verb) whose item has nothing to act with;
//   - a saved house with two saved objects at one path, or with a task chain reset on load.
// Each fault is one line, "path/of/object: what is wrong". Run it on a scene after its first
// frames, when the components have started and added their own listeners.

#include <string>
#include <vector>

namespace hw {
class World;
}  // namespace hw

namespace game {

std::vector<std::string> CheckWiring(const hw::World& world);

}  // namespace game
