#pragma once
// The gameplay HUD built in code, with the game state manager, the sound cues and the
// camera look it reaches: what the HUD and money tests drive. Clips are made in code,
// named after their cue ("coin", "mana", ...), so the audio log shows which cue played.

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/app/PlatformTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "game/GameTypes.h"
#include "game/core/AdvancedGameManager.h"
#include "game/hud/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/player/CameraScript.h"

namespace hudtest {

// The flag is static, so the types are registered once per process however many rigs are built.
inline void RegisterTypesOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    hw::RegisterPlatformTypes();
    game::RegisterGameTypes();
}

// The name goes to the asset reference and to the clip itself. The sound is a constant, non-zero
// signal of 8000 samples.
inline hw::AssetRef<hw::AudioClip> Clip(const std::string& name) {
    return hw::AssetRef<hw::AudioClip>(
        name, hw::AudioClip::Create(name, 1, 8000, std::vector<float>(8000, 0.1f)));
}

// Makes a half-second clip that stretches the x scale from 1 to 2. The name is pasted into the
// JSON unescaped, so it must not contain quotes or backslashes.
inline hw::AssetRef<hw::AnimationClip> AnimClip(const std::string& name) {
    std::string error;
    auto clip = hw::AnimationClip::FromJson(
        R"({"name": ")" + name +
            R"(", "length": 0.5, "curves": [{"path": "", "property": "localScale.x", "keys": [[0, 1], [0.5, 2]]}]})",
        error);
    return hw::AssetRef<hw::AnimationClip>(name, std::move(clip));
}

// The pointers without an initial value are all set in the constructor. None of them is owned, and
// nothing here clears them when an object is destroyed.
struct HudRig {
    Hestrel::GameCanvas* canvas = nullptr;
    Hestrel::AdvancedGameManager* manager = nullptr;
    Hestrel::AudioManager* audio = nullptr;
    Hestrel::CameraScript* look = nullptr;
    hw::AudioSource* source = nullptr;
    hw::SceneObject *gameUI, *pause, *settings, *inventory, *note, *gameOver, *map, *mapCamera,
        *crosshair, *infoBox, *banner, *pop, *blood, *camera;
    hw::Text *money, *experience, *info, *hint, *popText, *bannerText, *noteText;
    hw::Image* bannerImage;
    hw::Animation* popClip;
    hw::Animation* bloodClip;

    explicit HudRig(hw::World& world) {
        RegisterTypesOnce();
        // Components are added to active objects before their fields are filled. Keeping all of it
        // between the begin and end calls lets them start with their references in place.
        world.BeginConstruction();
        // A null parent puts the object at the top level. `active` sets only the object's own
        // flag, so a child made active under a hidden panel stays hidden until the panel is shown.
        auto make = [&](const char* name, hw::SceneObject* parent, bool active = true) {
            hw::SceneObject* o = world.CreateObject(name, parent ? parent->transform() : nullptr);
            o->SetActive(active);
            return o;
        };
        auto text = [&](const char* name, hw::SceneObject* parent) {
            return make(name, parent)->AddComponent<hw::Text>();
        };

        // The camera object is inactive and its look script disabled. Tests read and set only the
        // script's enabled flag, so one that expects the look to be switched off enables it first.
        camera = make("MainCamera", nullptr, false);
        look = camera->AddComponent<Hestrel::CameraScript>();
        look->SetEnabled(false);

        hw::SceneObject* sounds = make("Sounds", nullptr);
        source = sounds->AddComponent<hw::AudioSource>();
        // Keeps the source silent until a cue is asked for, so the audio log starts without an
        // entry from it.
        source->playOnAwake = false;
        audio = sounds->AddComponent<Hestrel::AudioManager>();
        audio->audioClip_Coin = Clip("coin");
        audio->audioClip_Mana = Clip("mana");
        audio->audioClip_ObjectiveCompleted = Clip("objective_completed");
        audio->audioClip_Cleaning = Clip("cleaning");
        audio->audioClip_Building = Clip("building");
        audio->audioClip_Reparing = Clip("repairing");
        audio->Audio_Jump = Clip("jump");
        audio->Note_Reading = Clip("note_open");
        audio->Item_Close = Clip("note_close");
        // Three different names, so that the log can tell which crease was played.
        audio->audioClip_PaperCrease = {Clip("crease_0"), Clip("crease_1"), Clip("crease_2")};

        hw::SceneObject* root = make("Canvas", nullptr);
        gameUI = make("Panel_GameUI", root);
        crosshair = make("Crosshair", gameUI, false);
        money = text("Text_Money", gameUI);
        experience = text("Text_Experience", gameUI);
        infoBox = make("InfoBox", gameUI, false);
        info = text("Text_Info", infoBox);
        hint = text("Text_RepairGrabHint", gameUI);
        banner = make("Panel_WarningPanel", root, false);
        bannerImage = banner->AddComponent<hw::Image>();
        bannerText = text("Text", banner);
        pause = make("Panel_Pause", root, false);
        settings = make("Panel_Settings", root, false);
        inventory = make("Panel_Inventory", root, false);
        note = make("Panel_Note", root, false);
        noteText = text("Panel_Note_Text", note);
        gameOver = make("Panel_GameOver", root, false);
        blood = make("Image_Sprite_Blood", root, false);
        hw::Image* bloodImage = blood->AddComponent<hw::Image>();
        bloodClip = blood->AddComponent<hw::Animation>();
        // The clip must start from a call and not from the object being shown. It is put in the
        // `clips` list so that it can be found by the name "BloodEffect".
        bloodClip->playAutomatically = false;
        bloodClip->clips = {AnimClip("BloodEffect")};
        map = make("MapPanel", root, false);
        // Stands outside the canvas tree, so hiding the map panel does not hide it. The canvas
        // gets a reference to each and has to switch both.
        mapCamera = make("MapPanelCamera", nullptr, false);
        pop = make("Panel_SpendGetNotification", root, false);
        popClip = pop->AddComponent<hw::Animation>();
        popClip->playAutomatically = false;
        popClip->clip = AnimClip("SpendGetPop");
        popText = text("Text_SpendGetNotification", pop);

        canvas = root->AddComponent<Hestrel::GameCanvas>();
        canvas->Panel_WarningPanel = banner;
        canvas->Panel_GameUI = gameUI;
        canvas->Panel_Pause = pause;
        canvas->Panel_Settings = settings;
        canvas->Panel_Inventory = inventory;
        canvas->Panel_Note = note;
        // Takes the text's object, whereas the blood field below takes the image component and not
        // its object.
        canvas->Panel_Note_Text = noteText->gameObject();
        canvas->Panel_GameOver = gameOver;
        canvas->Image_Sprite_Blood = bloodImage;
        canvas->Text_Info = info;
        canvas->Crosshair = crosshair;
        canvas->Text_Money = money;
        canvas->Text_Experience = experience;
        canvas->Text_RepairGrabHint = hint;
        canvas->MapPanel = map;
        canvas->MapPanelCamera = mapCamera;
        canvas->Panel_SpendGetNotification = pop;
        canvas->Text_SpendGetNotification = popText;
        // The two colours use different channels, so a banner test cannot mistake one for the
        // other.
        canvas->color_positive = hw::Color(0, 0.5f, 0, 1);
        canvas->color_negative = hw::Color(0.5f, 0, 0, 1);

        manager = make("GameState", nullptr)->AddComponent<Hestrel::AdvancedGameManager>();
        // The manager is given the camera object, and no canvas field is set to it.
        manager->CameraMain = camera;
        manager->InteractingKey = hw::KeyCode::E;
        manager->RepairingKey = hw::KeyCode::R;
        manager->GrabbingKey = hw::KeyCode::G;
        world.EndConstruction();
    }
};

}  // namespace hudtest
