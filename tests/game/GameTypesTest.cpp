// The game's types as scenes, event lists, delayed calls and the console see them:
// every component registers under its own name, can be added to an object and run a
// frame, and every field reads back what was written to it. The names that are shown
// to the player, matched as task objectives or called by name are checked exactly.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/input/InputTypes.h"
#include "platform/touchcontrols/TouchControlTypes.h"
#include "platform/loader/LoaderTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UITypes.h"

#include "game/ads/AdsTypes.h"
#include "game/chase/ChaseTypes.h"
#include "game/chase/QuestManager.h"
#include "game/core/CoreTypes.h"
#include "game/core/PlayerValues.h"
#include "game/hud/HudTypes.h"
#include "game/interaction/InteractionTypes.h"
#include "game/inventory/InventoryTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/player/VirtualAxis.h"
#include "game/player/VirtualButton.h"
#include "game/scenes/ScenesTypes.h"
#include "game/store/ItemButtonsCreator.h"
#include "game/store/StoreTypes.h"
#include "game/tasks/TaskItem.h"
#include "game/tasks/TasksTypes.h"
#include "game/world/WorldTypes.h"

namespace {

const hw::FieldInfo* OwnField(const hw::TypeInfo& type, const std::string& name) {
    for (const hw::FieldInfo& f : type.fields)
        if (f.name == name) return &f;
    return nullptr;
}

template <class R>
void ExpectRecordRoundTrip(const char* label) {
    R original{};
    hw::Value v = hw::FieldTraits<R>::ToValue(original);
    R back{};
    EXPECT_TRUE(hw::FieldTraits<R>::FromValue(v, back)) << label;
    EXPECT_EQ(hw::FieldTraits<R>::ToValue(back), v) << label;
}

}  // namespace

TEST(GameTypes, RegisterCreateRoundTripAndKeepTheirNames) {
    hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
    hw::RegisterInputTypes();
    hw::RegisterTouchControlTypes();
    hw::RegisterUITypes();
    hw::RegisterAudioTypes();
    hw::RegisterPhysicsTypes();
    hw::RegisterRenderTypes();
    hw::RegisterAnimationTypes();
    hw::RegisterLoaderTypes();
    hw::World world;
    hw::SceneObject* holder = world.CreateObject("Holder");
    std::set<const hw::TypeInfo*> platformTypes;
    for (const hw::TypeInfo* t : hw::TypeRegistry::All()) platformTypes.insert(t);

    hw::LogCapture log;
    game::RegisterCoreTypes();
    game::RegisterPlayerTypes();
    game::RegisterInteractionTypes();
    game::RegisterHudTypes();
    game::RegisterTasksTypes();
    game::RegisterInventoryTypes();
    game::RegisterWorldTypes();
    game::RegisterChaseTypes();
    game::RegisterStoreTypes();
    game::RegisterScenesTypes();
    game::RegisterAdsTypes();
    EXPECT_EQ(log.Count(hw::LogLevel::Error), 0u) << "two types share a name, or a field is bad";
    std::vector<const hw::TypeInfo*> gameTypes;
    for (const hw::TypeInfo* t : hw::TypeRegistry::All())
        if (!platformTypes.count(t)) gameTypes.push_back(t);

    // Every component: added to a live object, each field survives get -> set -> get, and a
    // frame with all of them, none wired to anything, runs without a crash (each may report
    // what its scene left unset).
    int components = 0;
    for (const hw::TypeInfo* type : gameTypes) {
        if (!type->isComponent) continue;
        SCOPED_TRACE(type->name);
        ASSERT_TRUE(type->create) << "a game component must be default-constructible";
        hw::SceneObject* obj = world.CreateObject(type->name, holder->transform());
        hw::Component* c = obj->AddComponent(*type);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(obj->GetComponent(type->name), c) << "found by its registered name";
        for (const hw::FieldInfo* f : type->AllFields()) {
            hw::Value before = f->get(c);
            EXPECT_TRUE(f->set(c, before)) << f->name;
            EXPECT_EQ(f->get(c), before) << f->name;
        }
        ++components;
    }
    EXPECT_GT(components, 0);
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
    EXPECT_FALSE(log.Contains("not built yet")) << "every operation is built";

    ExpectRecordRoundTrip<Hestrel::PlayerValues>("PlayerValues");
    ExpectRecordRoundTrip<Hestrel::VirtualAxis>("VirtualAxis");
    ExpectRecordRoundTrip<Hestrel::VirtualButton>("VirtualButton");
    ExpectRecordRoundTrip<TaskItem>("TaskItem");
    ExpectRecordRoundTrip<ItemButtonsCreator>("ItemButtonsCreator");
    ExpectRecordRoundTrip<QuestManager::Quest>("Quest");

    // Enumerator names are shown to the player and matched as task objectives.
    struct EnumCase {
        const char* type;
        std::vector<std::string> names;
    };
    const EnumCase enums[] = {
        {"InteractionType",
         {"Grab", "Sleep", "Carry", "Read", "Open", "Clean", "Talk", "Design", "Sit", "Repair",
          "None", "Follow", "Remove", "Interact", "Build", "PickBox"}},
        {"Hand_Type", {"Free", "Repair", "Build", "Clean", "Any"}},
        {"Mode",
         {"Free", "InInventoryLocating", "InMechanicSelecting", "ReadingNote", "InSellerList"}},
        {"EquipmentType", {"Decoration", "Poster"}},
    };
    for (const EnumCase& e : enums) {
        const hw::TypeInfo* owner = nullptr;
        for (const hw::TypeInfo* t : hw::TypeRegistry::All())
            for (const hw::FieldInfo* f : t->AllFields())
                if (f->type.kind == hw::ValueKind::Enum && f->type.Enum() &&
                    f->type.Enum()->name == e.type)
                    owner = t;
        ASSERT_NE(owner, nullptr) << e.type << " is used by no registered field";
        for (const hw::FieldInfo* f : owner->AllFields()) {
            const hw::EnumInfo* info = f->type.Enum();
            if (!info || info->name != e.type) continue;
            EXPECT_EQ(info->names, e.names) << e.type;
            for (size_t i = 0; i < e.names.size(); ++i)
                EXPECT_EQ(info->ValueOf(e.names[i]), static_cast<int>(i)) << e.names[i];
        }
    }

    // Names reached by delayed calls and messages, fields in declared order, defaults,
    // required references and the managers a type reaches through their slots.
    struct MethodCase {
        const char* type;
        const char* method;
    };
    const MethodCase methods[] = {
        {"HeroPlayerScript", "IncreaseStamina"},
        {"GameManager", "DelayForPaneldeactivate"},
        {"GrannyAI", "EndLookAround"},
        {"GrannyAI", "FadeToBlack"},
        {"NPCManager", "CheckTimeAndDecide"},
        {"SceneLoader", "DelayScene"},
        {"TaskManager", "DoneTask"},
        {"ItemScript", "ActivateCollidersAndRigidbody"},
    };
    for (const MethodCase& m : methods) {
        const hw::TypeInfo* t = hw::TypeRegistry::Find(m.type);
        ASSERT_NE(t, nullptr) << m.type;
        EXPECT_NE(t->FindMethod(m.method), nullptr) << m.type << "." << m.method;
    }

    const hw::TypeInfo* fpc = hw::TypeRegistry::Find("FirstPersonController");
    ASSERT_NE(fpc, nullptr);
    const std::vector<std::string> fpcFields = {
        "MoveSpeed",         "SprintSpeed",    "RotationSpeed",  "SpeedChangeRate",
        "JumpHeight",        "Gravity",        "JumpTimeout",    "FallTimeout",
        "Grounded",          "GroundedOffset", "GroundedRadius", "GroundLayers",
        "TopClamp",          "BottomClamp",    "_speed",         "_verticalVelocity",
        "_terminalVelocity", "_controller",    "Camera",         "canJump",
        "isRunning",         "animator",       "_input"};
    std::vector<std::string> own;
    for (const hw::FieldInfo& f : fpc->fields) own.push_back(f.name);
    EXPECT_EQ(own, fpcFields);

    struct DefaultCase {
        const char* type;
        const char* field;
        hw::Value value;
    };
    const DefaultCase defaults[] = {
        {"AdvancedGameManager", "StartingMoneyAmount", 1000},
        {"AdvancedGameManager", "StartingExpAmount", 1},
        {"AdvancedGameManager", "InteractingKey", 0},  // KeyCode::None: never fires
        {"HeroPlayerScript", "currentKeyIdinHands", -1},
        {"FirstPersonController", "_terminalVelocity", 53.0f},
        {"ItemScript", "NeededHandType", 4},  // Any
        {"TaskManager", "ResetOnStart", true},
        {"GameManager", "adInterval", 42.0f},
        {"DayNightManager", "sunSetHour", 20.0f},
    };
    for (const DefaultCase& d : defaults) {
        const hw::TypeInfo* t = hw::TypeRegistry::Find(d.type);
        ASSERT_NE(t, nullptr) << d.type;
        std::unique_ptr<hw::Component> fresh = t->create();
        const hw::FieldInfo* f = t->FindField(d.field);
        ASSERT_NE(f, nullptr) << d.type << "." << d.field;
        EXPECT_EQ(f->get(fresh.get()), d.value) << d.type << "." << d.field;
    }

    const hw::TypeInfo* canvas = hw::TypeRegistry::Find("GameCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(OwnField(*canvas, "Text_Info")->required);
    EXPECT_FALSE(OwnField(*canvas, "CurrentNote")->required) << "set at run time by notes";
    const hw::TypeInfo* granny = hw::TypeRegistry::Find("GrannyAI");
    ASSERT_NE(granny, nullptr);
    EXPECT_FALSE(OwnField(*granny, "catController")->required) << "the chase runs without it";
    const hw::TypeInfo* item = hw::TypeRegistry::Find("ItemScript");
    ASSERT_NE(item, nullptr);
    const hw::TypeInfo* hero = hw::TypeRegistry::Find("HeroPlayerScript");
    ASSERT_NE(hero, nullptr);
    bool reachesHero = false;
    for (std::type_index s : item->requiredSingletons) reachesHero |= s == hero->cppType;
    EXPECT_TRUE(reachesHero) << "items reach the hero through its slot unchecked";

    // A scene event calls an operation by name: the consent button saves the consent.
    const hw::TypeInfo* loader = hw::TypeRegistry::Find("SceneLoader");
    ASSERT_NE(loader, nullptr);
    hw::SceneObject* menu = world.CreateObject("Menu");
    hw::Component* sceneLoader = menu->AddComponent(*loader);
    hw::PlayerPrefs::DeleteKey("PrivacyPolicy");
    hw::Value result;
    ASSERT_NE(loader->FindMethod("PrivacyPolicyAccept"), nullptr);
    EXPECT_TRUE(loader->FindMethod("PrivacyPolicyAccept")->call(sceneLoader, hw::Value(), result));
    EXPECT_EQ(hw::PlayerPrefs::GetInt("PrivacyPolicy", 0), 1);
}
