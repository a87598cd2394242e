/*
 * Builds the fixture that the chase tests share. The constructor registers the types, seeds the
 * random generator, adds the systems, bakes the floor and fills the managers; Granny() adds the
 * chaser, the cat, the weapon and the fade cover later, so that each test picks the positions.
 * Tests then step time and read results through the protected pointers and Played(). The time
 * scale and the navigation cache folder outlive a world, so the destructor puts both back and
 * deletes the folder.
 */
#pragma once
// A world for the chase: physics, navigation over a 20 x 20 floor, tweens, sound and
// particles, with the chase's managers in their slots. The quest manager, the effects
// manager and the sound manager run for real; the game manager (only its SpawnPos is
// read) sits on an inactive object.

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/app/PlatformTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/loader/Template.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleSimulator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/physics/PhysicsFixture.h"

#include "game/GameTypes.h"
#include "game/chase/GameMechanics.h"
#include "game/chase/GrannyAI.h"
#include "game/chase/QuestManager.h"
#include "game/chase/SoundManager.h"
#include "game/player/FirstPersonController.h"
#include "game/store/GameManager.h"

namespace chasetest {

// A silent clip of `seconds`, named `name`.
inline hw::AssetRef<hw::AudioClip> Clip(const std::string& name, float seconds) {
    // One channel at this rate needs seconds times 8000 samples, so 0.2 s gives 1600; the cast
    // drops any fraction of a sample.
    const int rate = 8000;
    auto clip = hw::AudioClip::Create(name, 1, rate,
                                      std::vector<float>(static_cast<size_t>(seconds * rate), 0.f));
    // The asset path carries the prefix while the clip itself has the bare name, which is why
    // Played() looks under both.
    return hw::AssetRef<hw::AudioClip>("chase-test/" + name, clip);
}

// A derived fixture's constructor runs after this one, so it can step frames at once with the
// systems and managers in place. The members from cat to granny stay null until Granny() is
// called, apart from catController, which is set here.
class ChaseRig : public hwtest::PhysicsTest {
protected:
    ChaseRig() {
        hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
        hw::RegisterPlatformTypes();
        game::RegisterGameTypes();
        hw::Random::InitState(12345);  // Granny's look-arounds are drawn
        hw::AudioListener::Reset();    // a paused listener would hold every clip
        // The process id keeps test processes that run side by side out of each other's folder.
        cacheDir = std::filesystem::temp_directory_path() /
                   ("hw-chase-test-" + std::to_string(::getpid()));
        hw::NavigationSystem::SetCacheDir(cacheDir.string());
        nav = &world.AddSystem<hw::NavigationSystem>(world);
        world.AddSystem<hw::TweenSystem>();
        world.AddSystem<hw::AudioSystem>();
        world.AddSystem<hw::ParticleSimulator>();
        hw::AudioLog::Clear();

        hw::SceneObject* floor = world.CreateObject("Floor");
        floor->AddComponent<hw::NavMeshSurface>();
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0. It reaches from -10 to
        // 10 in x and z, the bounds that the wander test checks.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<hw::BoxCollider>()->SetSize({20, 1, 20});
        // Baked once the floor has its size and place, and before any other object exists that
        // could shape the mesh.
        nav->Bake();

        hw::SceneObject* managers = world.CreateObject("Managers");
        quests = managers->AddComponent<QuestManager>();
        sounds = managers->AddComponent<SoundManager>();
        soundSource = managers->AddComponent<hw::AudioSource>();
        sounds->soundSource = soundSource;
        sounds->BreakSoundGlass = {Clip("Glass", 0.2f)};
        sounds->Laugh = {Clip("Laugh", 0.2f)};
        // The length matters to the knock-out: the shared source drops a sound while another
        // plays, so Pan has to end before Lose is asked for a second later.
        sounds->Pan = Clip("Pan", 0.5f);
        sounds->Lose = Clip("Lose", 0.5f);
        sounds->Pop = Clip("Pop", 0.5f);
        effects = managers->AddComponent<GameMechanics>();

        hw::SceneObject* off = world.CreateObject("Inactive");
        // Switched off before the components are added, so they do not wake. That is why Instance
        // has to be set by hand below.
        off->SetActive(false);
        game = off->AddComponent<GameManager>();
        GameManager::Instance = game;
        spawn = world.CreateObject("SpawnPos")->transform();
        spawn->SetPosition({-8, 0, 8});
        game->SpawnPos = spawn;
        // The controller is not on the cat object; Granny's tests only switch and read its enabled
        // flag.
        catController = off->AddComponent<Hestrel::FirstPersonController>();
    }
    ~ChaseRig() override {
        hw::Time::SetTimeScale(1);
        hw::NavigationSystem::SetCacheDir("");
        std::error_code ec;
        // The error_code form reports trouble without throwing, as a destructor needs, and a
        // folder that was never made is no error.
        std::filesystem::remove_all(cacheDir, ec);
    }

    // Granny standing at `at` with an agent and her four animation parameters, the
    // cat at `catAt`, a black cover at opacity 0 and a weapon, hidden.
    GrannyAI* Granny(hw::Vector3 at, hw::Vector3 catAt) {
        // Each call makes a new set and overwrites the pointers, so a test that calls this again
        // first destroys the earlier Granny and cat.
        cat = world.CreateObject("Cat")->transform();
        cat->SetPosition(catAt);
        hw::SceneObject* g = world.CreateObject("Granny");
        g->transform()->SetPosition(at);
        agent = g->AddComponent<hw::NavMeshAgent>();
        animator = g->AddComponent<hw::Animator>();
        auto controller = std::make_shared<hw::AnimatorController>();
        for (const char* name : {"isWalking", "isRunning"})
            controller->parameters.push_back({name, hw::AnimatorParameterType::Bool, 0, 0, false});
        for (const char* name : {"Attack", "LookAround"})
            controller->parameters.push_back({name, hw::AnimatorParameterType::Trigger, 0, 0, false});
        // One empty state is enough, since the tests read the parameters and not any motion.
        controller->states.push_back({});
        controller->states.back().name = "Idle";
        animator->controller = hw::AssetRef<hw::AnimatorController>("chase-test/granny", controller);
        weapon = world.CreateObject("Weapon");
        weapon->SetActive(false);
        cover = world.CreateObject("Cover")->AddComponent<hw::CanvasGroup>();
        cover->alpha = 0;
        // The agent and the animator are already on the object when the script is added, and its
        // references are filled before the caller steps a frame.
        granny = g->AddComponent<GrannyAI>();
        granny->cat = cat;
        granny->weapon = weapon;
        granny->screenFadeCanvas = cover;
        granny->catController = catController;
        return granny;
    }

    // A template written to a temporary file: pieces, each with a rigid body.
    std::shared_ptr<hw::Template> PiecesTemplate() {
        const std::filesystem::path file = cacheDir / "Pieces.json";
        // The folder may not exist yet, and fopen does not create one. The destructor removes the
        // file along with it.
        std::filesystem::create_directories(cacheDir);
        FILE* f = std::fopen(file.string().c_str(), "w");
        std::fputs(R"({"name": "Pieces", "children": [
            {"name": "A", "transform": {"position": [0.2, 0, 0]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "Rigidbody"}]},
            {"name": "B", "transform": {"position": [-0.2, 0, 0]},
             "components": [{"type": "SphereCollider", "radius": 0.05}, {"type": "Rigidbody"}]}]})",
                   f);
        std::fclose(f);
        std::string error;
        auto tpl = hw::Template::LoadFile(file.string(), "Pieces.json", error);
        // ASSERT cannot be used in a function that returns a value, so a failed load is recorded
        // with the loader's message and the null template is still returned.
        EXPECT_TRUE(tpl) << error;
        return tpl;
    }

    // Adds the plays logged under the asset path to those logged under the bare name. One play
    // counts once, as the tests that expect exactly 1 rely on.
    int Played(const std::string& clip) const {
        return hw::AudioLog::Count("chase-test/" + clip) + hw::AudioLog::Count(clip);
    }

    std::filesystem::path cacheDir;
    hw::NavigationSystem* nav = nullptr;
    QuestManager* quests = nullptr;
    SoundManager* sounds = nullptr;
    hw::AudioSource* soundSource = nullptr;
    GameMechanics* effects = nullptr;
    GameManager* game = nullptr;
    hw::Transform* spawn = nullptr;
    Hestrel::FirstPersonController* catController = nullptr;
    hw::Transform* cat = nullptr;
    hw::NavMeshAgent* agent = nullptr;
    hw::Animator* animator = nullptr;
    hw::SceneObject* weapon = nullptr;
    hw::CanvasGroup* cover = nullptr;
    GrannyAI* granny = nullptr;
};

}  // namespace chasetest
