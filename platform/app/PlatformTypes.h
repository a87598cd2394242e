#pragma once
// Start-up of the engine layer: every service's types by name, and the
// systems a world needs to run a scene, in the order the frame calls them.

namespace hw {

class World;
class SceneSystem;

// Registers every engine type, enumeration and asset loader. Safe to call twice.
void RegisterPlatformTypes();

// Adds input, physics, scenes, ads, UI, tweens, animation, navigation, particles and
// audio to the world. Drawing and sound output are the window's to add.
SceneSystem& AddEngineSystems(World& world);

}  // namespace hw
