#pragma once
// A level for navigation tests: a 20 x 20 floor (top at y = 0) under a
// NavMeshSurface, split along z = 0 by a wall that leaves a gap only past x = 6.
// The cache goes to a fresh temporary folder.

#include <filesystem>
#include <string>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "tests/platform/TestWorld.h"

namespace hwtest {

class NavigationTest : public WorldTest {
protected:
    NavigationTest() {
        cacheDir = std::filesystem::temp_directory_path() /
                   ("hw-navmesh-test-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(cacheDir);
        hw::NavigationSystem::SetCacheDir(cacheDir.string());
        nav = &world.AddSystem<hw::NavigationSystem>(world);
    }
    ~NavigationTest() override {
        hw::NavigationSystem::SetCacheDir("");
        std::error_code ec;
        std::filesystem::remove_all(cacheDir, ec);
    }

    static hw::BoxCollider* Block(hw::World& w, hw::Transform* parent, const char* name,
                                  hw::Vector3 at, hw::Vector3 size) {
        hw::SceneObject* o = w.CreateObject(name, parent);
        o->transform()->SetPosition(at);
        auto* b = o->AddComponent<hw::BoxCollider>();
        b->SetSize(size);
        return b;
    }
    // Builds the level in `w`; `wallEnd` is where the dividing wall stops.
    static hw::SceneObject* Level(hw::World& w, float wallEnd = 6) {
        hw::SceneObject* level = w.CreateObject("Level");
        level->AddComponent<hw::NavMeshSurface>();
        Block(w, level->transform(), "Floor", {0, -0.5f, 0}, {20, 1, 20});
        const float length = wallEnd + 10;
        Block(w, level->transform(), "Wall", {-10 + length / 2, 1, 0}, {length, 2, 1});
        return level;
    }

    std::filesystem::path cacheDir;
    hw::NavigationSystem* nav = nullptr;
};

}  // namespace hwtest
