#pragma once
// A world with a scene system on an asset folder of its own, an empty save in memory and
// the input layer: what the start-up and menu tests run in. Scenes are written into the
// folder by each test; Open() switches to one and lets it start.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/app/PlatformTypes.h"
#include "platform/assets/Asset.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/Application.h"
#include "platform/device/SystemInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/scenes/SceneSystem.h"
#include "platform/settings/GameSettings.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/helpers/TempDir.h"
#include "tests/platform/TestWorld.h"

#include "game/GameTypes.h"
#include "tests/game/RegisterOnce.h"

namespace menutest {

class MenuWorldTest : public hwtest::WorldTest {
protected:
    hw::testing::TempDir dir;
    hw::SceneSystem* scenes = nullptr;

    void SetUp() override {
        hwtest::RegisterAllTypesOnce();
        oldRoot_ = hw::AssetDatabase::Root();
        hw::AssetDatabase::SetRoot(dir.Path());
        hw::AssetDatabase::ClearCache();
        hw::AudioListener::Reset();
        hw::QualitySettings::Reset();
        hw::SettingsFile::SetCurrent({});
        hw::Application::ResetQuitForTesting();
        world.AddSystem<hw::InputSystem>();
    }

    void TearDown() override {
        hw::SystemInfo::SetSystemMemorySizeForTesting(-1);
        hw::Application::SetUrlOpener({});
        hw::Application::ResetQuitForTesting();
        hw::SettingsFile::SetCurrent({});
        hw::AssetDatabase::SetRoot(oldRoot_);
        hw::AssetDatabase::ClearCache();
    }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(dir.File(path)).parent_path());
        hw::testing::WriteFile(dir.File(path), text);
    }

    // `scenes` lists {name, file text} in build order.
    void UseScenes(const std::vector<std::pair<std::string, std::string>>& list) {
        std::string entries;
        for (const auto& [name, text] : list) {
            Write("scenes/" + name + ".json", text);
            if (!entries.empty()) entries += ", ";
            entries += R"({"name": ")" + name + R"(", "path": "scenes/)" + name + R"(.json"})";
        }
        Write("build-list.json", R"({"scenes": [)" + entries + "]}");
        scenes = &world.AddSystem<hw::SceneSystem>(world);
        ASSERT_TRUE(scenes->LoadBuildList());
    }

    // Switches to the scene and runs the frame in which its components start.
    void Open(const std::string& name) {
        ASSERT_TRUE(scenes->LoadScene(name));
        Frames(2);
        ASSERT_EQ(Active(), name);
    }

    std::string Active() const { return scenes ? scenes->activeScene().name : ""; }

    // Any object of that name, shown or not.
    hw::SceneObject* Object(std::string_view objectName) const {
        for (const auto& o : world.AllObjects())
            if (o && !o->isDestroying() && o->name() == objectName) return o.get();
        return nullptr;
    }
    template <class T>
    T* Get(std::string_view objectName) const {
        hw::SceneObject* o = Object(objectName);
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Shown(std::string_view objectName) const {
        hw::SceneObject* o = Object(objectName);
        return o && o->activeInHierarchy();
    }

    // Links go to a recorder that writes the one argument it gets into `file`.
    std::string RecordLinksTo(const std::string& name) {
        std::string file = dir.File(name);
        hw::Application::SetUrlOpener({"/bin/sh", "-c", "printf '%s' \"$0\" > '" + file + "'"});
        return file;
    }
    static std::string WaitForFile(const std::string& file) {
        for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return hw::testing::ReadFile(file);
    }

private:
    std::string oldRoot_;
};

}  // namespace menutest
