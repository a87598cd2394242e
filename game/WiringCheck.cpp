/*
 * Walks a loaded world and writes one line of text for each component whose wiring would leave it
 * dead in play. CheckWiring sends a single Faults collector through five passes, controls,
 * cameras, clips, items and saves, and then empties it, so the lines come out grouped by pass. The
 * passes share two small queries: All gathers the components of a type across the world, and Has
 * asks whether one object carries a type. A pass reports and moves on, so one object can collect
 * several lines.
 */
#include "game/WiringCheck.h"

#include <algorithm>
#include <vector>

#include "platform/gl/CameraTexture.h"
#include "platform/input/KeyCode.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/touchcontrols/TouchButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include "game/chase/BrokenItem.h"
#include "game/chase/GrannyAI.h"
#include "game/chase/SoundManager.h"
#include "game/core/GainScript.h"
#include "game/hud/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/NoteScript.h"
#include "game/hud/SellerScript.h"
#include "game/interaction/BoxScript.h"
#include "game/interaction/CabinetScript.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/DrawerScript.h"
#include "game/interaction/ItemScript.h"
#include "game/interaction/ItemToMaintainScript.h"
#include "game/interaction/KeyScript.h"
#include "game/player/BoundKeyButton.h"
#include "game/player/EnumName.h"
#include "game/player/MechanicSelectionManager.h"
#include "game/player/Minimap.h"
#include "game/player/TargetPointer.h"
#include "game/save/HouseSave.h"
#include "game/store/InteractableItem.h"
#include "game/store/InteractionButton.h"
#include "game/tasks/TaskManager.h"
#include "game/world/CivilianController.h"
#include "game/world/DayNightManager.h"

namespace game {

namespace {

using Hestrel::InteractionType;
using Hestrel::ItemType;

// Builds the path from the leaf upwards, putting each ancestor's name in front: a Lamp in Room in
// House goes from "Lamp" to "Room/Lamp" to "House/Room/Lamp". An object without a parent gives
// just its own name.
std::string PathOf(const hw::SceneObject& object) {
    std::string path = object.name();
    for (const hw::Transform* t = object.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// Collects the lines in the order they are found. The object overload works out the path itself;
// the string overload serves CheckSaves, whose clashing ids already are paths.
class Faults {
public:
    void Add(const hw::SceneObject& object, const std::string& what) { Add(PathOf(object), what); }
    void Add(const std::string& path, const std::string& what) { lines_.push_back(path + ": " + what); }
    // Moves the lines out instead of copying them, so call it once, after the last pass.
    std::vector<std::string> Take() { return std::move(lines_); }

private:
    std::vector<std::string> lines_;
};

template <class T>
std::vector<T*> All(const hw::World& world) {
    return world.FindObjectsOfType<T>(true);
}

template <class T>
bool Has(const hw::SceneObject& object) {
    return object.GetComponent<T>() != nullptr;
}

template <class Clip>
bool AnyClip(const std::vector<Clip>& clips) {
    // One usable clip is enough: a list holding an unset entry and a set one passes, while an
    // empty list or one with only unset entries fails.
    return std::any_of(clips.begin(), clips.end(), [](const Clip& c) { return static_cast<bool>(c); });
}

// A button counts as handled if it has bound entries, listeners added at run time, or a
// TouchButton on the same object; it is reported only when all three are lacking.
void CheckControls(const hw::World& world, Faults& faults) {
    // Only a button on a canvas is drawn and pressed; one off every canvas is a scene's stand-in.
    for (const hw::Button* button : All<hw::Button>(world))
        if (button->onClick.entries.empty() && button->onClick.ListenerCount() == 0 &&
            !Has<hw::TouchButton>(*button->gameObject()) && button->gameObject()->GetComponentInParent<hw::Canvas>())
            faults.Add(*button->gameObject(), "a button with no handler");
    // A key of None is accepted when a BoundKeyButton sits on the same object.
    for (const hw::TouchButton* touch : All<hw::TouchButton>(world))
        if (touch->key == hw::KeyCode::None && !Has<BoundKeyButton>(*touch->gameObject()))
            faults.Add(*touch->gameObject(), "a touch control that presses no key");
    // Unlike plain buttons, these are judged wherever they sit, on a canvas or off it.
    for (const InteractionButton* button : All<InteractionButton>(world))
        if (button->otherFunc.entries.empty() && button->otherFunc.ListenerCount() == 0)
            faults.Add(*button->gameObject(), "an interaction button with nothing to do");
}

// Components that draw from, or with, the camera on their own object.
void CheckCameras(const hw::World& world, Faults& faults) {
    // Takes the base Component, so pointers, minimaps and camera textures share one test and
    // differ only in the wording of the fault.
    auto needsCamera = [&faults](const hw::Component& c, const char* what) {
        if (!Has<hw::Camera>(*c.gameObject())) faults.Add(*c.gameObject(), std::string(what) + " without a camera");
    };
    for (const auto* pointer : All<Hestrel::TargetPointer>(world)) needsCamera(*pointer, "a target pointer");
    for (const auto* map : All<Hestrel::Minimap>(world)) {
        needsCamera(*map, "a minimap");
        const hw::Camera* camera = map->gameObject()->GetComponent<hw::Camera>();
        // The null test keeps a minimap without a camera from being read here; it was reported
        // just above. Both limits are allowed values, so a size equal to kSmallest or kLargest
        // passes.
        if (camera && (camera->orthographicSize < Hestrel::Minimap::kSmallest ||
                       camera->orthographicSize > Hestrel::Minimap::kLargest))
            faults.Add(*map->gameObject(), "a minimap starting outside its zoom range");
    }
    for (const auto* texture : All<hw::CameraTexture>(world)) needsCamera(*texture, "a camera texture");

    for (const auto* hud : All<Hestrel::GameCanvas>(world)) {
        const hw::SceneObject* map = hud->MapPanel.Get();
        // A HUD without a map panel has nothing to check here, so a missing map camera matters
        // only when there is a map to show.
        if (!map) continue;
        const hw::SceneObject* camera = hud->MapPanelCamera.Get();
        if (!camera || !Has<hw::Camera>(*camera))
            faults.Add(*hud->gameObject(), "a map panel whose map camera has no camera");
        // Compares object identity, not names. The first match ends the loop, so a HUD yields at
        // most one such line however many panels share the object.
        for (const hw::Ref<hw::SceneObject>* panel :
             {&hud->Panel_GameUI, &hud->Panel_Pause, &hud->Panel_Settings, &hud->Panel_Inventory,
              &hud->Panel_Note, &hud->Panel_GameOver, &hud->Panel_WarningPanel})
            if (panel->Get() == map) {
                faults.Add(*hud->gameObject(), "the map panel is another HUD panel's object");
                break;
            }
    }
    for (const auto* tools : All<MechanicSelectionManager>(world)) {
        const hw::SceneObject* panel = tools->Panel_MechanicSelection.Get();
        if (!panel) continue;
        // An unset button counts the same as one outside the panel, and the first bad one ends the
        // loop, giving one line per manager.
        for (const hw::Ref<hw::SceneObject>* button :
             {&tools->Button_Free, &tools->Button_Build, &tools->Button_Fix, &tools->Button_Clean})
            if (!button->Get() || !button->Get()->transform()->IsChildOf(*panel->transform())) {
                faults.Add(*tools->gameObject(), "a tool panel whose choice buttons are not on it");
                break;
            }
    }
}

// Clip lists that the components present play a random entry of.
void CheckClips(const hw::World& world, Faults& faults) {
    // The managers are looked up once and reused for each list. With no manager of a kind in the
    // world the loops have nothing to visit, so no fault is reported.
    const std::vector<SoundManager*> effects = All<SoundManager>(world);
    const std::vector<Hestrel::AudioManager*> cues = All<Hestrel::AudioManager>(world);
    // The list argument is a pointer to a SoundManager member, which lets one lambda test three
    // different lists. The used flag skips lists that no component in this world would play from.
    auto effectsList = [&](bool used, auto list, const char* what) {
        if (!used) return;
        for (const SoundManager* m : effects)
            if (!AnyClip(m->*list)) faults.Add(*m->gameObject(), std::string("no ") + what + " to play");
    };
    effectsList(!All<Hestrel::BoxScript>(world).empty(), &SoundManager::PickSounds, "pick-up sounds");
    effectsList(!All<BrokenItem>(world).empty(), &SoundManager::BreakSoundGlass, "breaking sounds");
    effectsList(!All<GrannyAI>(world).empty(), &SoundManager::Laugh, "laughs");
    bool papers = false;
    // Paper sounds depend on an item's kind and not on a component type, so the items themselves
    // have to be scanned.
    for (const auto* item : All<Hestrel::ItemScript>(world)) papers = papers || item->itemType == ItemType::OldPaper;
    if (papers)
        for (const auto* m : cues)
            if (!AnyClip(m->audioClip_PaperCrease)) faults.Add(*m->gameObject(), "no paper sounds to play");
}

// What the item's kind acts with; false when the prompt's verb would do nothing.
bool CanAct(const Hestrel::ItemScript& item, const hw::World& world) {
    const hw::SceneObject& o = *item.gameObject();
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when an ItemType is added.
    switch (item.itemType) {
        case ItemType::Door: return Has<Hestrel::DoorScript>(o);
        case ItemType::Key: return Has<Hestrel::KeyScript>(o);
        case ItemType::Note: return Has<NoteScript>(o);
        case ItemType::Cabinet: return Has<Hestrel::CabinetScript>(o);
        case ItemType::Drawer: return Has<Hestrel::DrawerScript>(o);
        case ItemType::Box:
        case ItemType::Package: return Has<Hestrel::BoxScript>(o);
        // Carried as a box, or (the chase's) swatted through its events.
        case ItemType::crockery:
            return Has<Hestrel::BoxScript>(o) || !item.eventToInvokeWhenInteract.entries.empty();
        case ItemType::MoneyBag: return Has<Hestrel::GainScript>(o);
        case ItemType::Seller: return Has<SellerScript>(o);
        case ItemType::NPC: return Has<Hestrel::CivilianController>(o);
        case ItemType::OldPaper: return Has<hw::Rigidbody>(o);
        // A bed acts through the day and night manager, which may sit on any object, so the whole
        // world is searched and not just the bed.
        case ItemType::Bed: return !All<Hestrel::DayNightManager>(world).empty();
        case ItemType::Computer:
        case ItemType::Flower:
        // These kinds pass without a test. The component behind press-and-hold work is checked in
        // CheckItems, where the interaction type is known.
        case ItemType::ItemToMaintain: return true;
        // Acted on with a box in the hands, which the bin's events count.
        case ItemType::Bin: return !item.eventToInvokeWhenInteract.entries.empty();
        // No action of their own: only what the scene attaches.
        case ItemType::MedKit:
        case ItemType::None:
        case ItemType::Shop:
        case ItemType::Equipment: return !item.eventToInvokeWhenInteract.entries.empty();
    }
    // Reached only by a value that no case names; it counts as unable to act and so gets reported.
    return false;
}

void CheckItems(const hw::World& world, Faults& faults) {
    for (const auto* item : All<Hestrel::ItemScript>(world)) {
        const hw::SceneObject& o = *item->gameObject();
        // Only objects tagged Item or Character are judged; an ItemScript on an object with
        // another tag is passed over.
        if (!o.CompareTag("Item") && !o.CompareTag("Character")) continue;
        // Bins are settled before the prompt tests, so a bin's events are checked even when its
        // interaction type is None.
        if (item->itemType == ItemType::Bin) {
            if (item->eventToInvokeWhenInteract.entries.empty()) faults.Add(o, "a bin whose events count nothing");
            continue;
        }
        if (item->interactionType == InteractionType::None) continue;
        // The prompt opens each message below. The three tests are independent, so one item can
        // add up to three lines.
        const std::string prompt = "\"Tap to " + EnumName(item->interactionType) + "\"";
        if (!Has<InteractableItem>(o)) faults.Add(o, prompt + " but it cannot be tapped");
        if (!CanAct(*item, world)) faults.Add(o, prompt + " but nothing acts on it");
        const bool hold = item->interactionType == InteractionType::Build ||
                          item->interactionType == InteractionType::Clean;
        // Build and Clean need both the maintain component and the image to fill; lacking either
        // one is a fault.
        if (hold && (!Has<Hestrel::ItemToMaintainScript>(o) || !item->imageToFill))
            faults.Add(o, prompt + " but it has no press-and-hold work or progress ring");
    }
}

// A saved house keeps each object under its path, and its chain across launches.
void CheckSaves(const hw::World& world, Faults& faults) {
    const std::vector<HouseSave*> houses = All<HouseSave>(world);
    // Without a HouseSave in the world, path clashes and chain resets cost nothing, so neither is
    // looked for.
    if (houses.empty()) return;
    std::vector<std::string> clashes;
    // Called only for the clashes it writes into the vector; the returned objects are not needed
    // here.
    HouseSave::SavedObjects(world, &clashes);
    for (const std::string& id : clashes) faults.Add(id, "more than one saved object has this path; none is saved");
    for (const TaskManager* tasks : All<TaskManager>(world))
        if (tasks->ResetOnStart)
            faults.Add(*tasks->gameObject(), "the house is saved but the task chain starts over on every load");
}

}  // namespace

// Expects a world whose components have already started, since listeners added at run time count
// as handlers. An empty result means that no pass found a fault.
std::vector<std::string> CheckWiring(const hw::World& world) {
    Faults faults;
    CheckControls(world, faults);
    CheckCameras(world, faults);
    CheckClips(world, faults);
    CheckItems(world, faults);
    CheckSaves(world, faults);
    return faults.Take();
}

}  // namespace game
