// The game's types as scenes, event lists, delayed calls and the console see them:
// every component registers under its own name, can be added to an object and run a
// frame, and every field reads back what was written to it. The names that are shown
// to the player, matched as task objectives or called by name are checked exactly.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/objects/TypeRegistry.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/game/RegisterOnce.h"

#include "game/chase/QuestManager.h"
#include "game/core/PlayerValues.h"
#include "game/player/VirtualAxis.h"
#include "game/player/VirtualButton.h"
#include "game/store/ItemButtonsCreator.h"
#include "game/tasks/TaskItem.h"

namespace {

// Searches type.fields alone, not the AllFields() list the component loop walks. The pointer
// refers into the type's own storage, and is null when no field has the name.
const hw::FieldInfo* OwnField(const hw::TypeInfo& type, const std::string& name) {
    for (const hw::FieldInfo& f : type.fields)
        if (f.name == name) return &f;
    return nullptr;
}

// The game's types, told from the engine's and this binary's own by their C++ names, so
// the set is the same whichever test registered them first.
std::vector<const hw::TypeInfo*> GameTypes() {
    std::vector<const hw::TypeInfo*> out;
    for (const hw::TypeInfo* t : hw::TypeRegistry::All()) {
        const std::string mangled = t->cppType.name();
        const bool engine = mangled.rfind("N2hw", 0) == 0;
        const bool testOwn = mangled.find("_GLOBAL__N_") != std::string::npos;
        if (!engine && !testOwn) out.push_back(t);
    }
    return out;
}

// Writes a default record to a Value, reads it into a second record and compares the Values, so R
// needs no equality operator. The label names the record in a failure, since the template's type
// would not show there.
template <class R>
void ExpectRecordRoundTrip(const char* label) {
    R original{};
    hw::Value v = hw::FieldTraits<R>::ToValue(original);
    R back{};
    EXPECT_TRUE(hw::FieldTraits<R>::FromValue(v, back)) << label;
    EXPECT_EQ(hw::FieldTraits<R>::ToValue(back), v) << label;
}

class GameTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
        hwtest::RegisterAllTypesOnce();
    }

    // Every game component added to an object of its own under one live holder.
    std::vector<std::pair<const hw::TypeInfo*, hw::Component*>> AddEveryComponent() {
        std::vector<std::pair<const hw::TypeInfo*, hw::Component*>> added;
        hw::SceneObject* holder = world.CreateObject("Holder");
        for (const hw::TypeInfo* type : GameTypes()) {
            if (!type->isComponent) continue;
            EXPECT_TRUE(type->create) << type->name << ": a game component must be default-constructible";
            if (!type->create) continue;
            hw::SceneObject* obj = world.CreateObject(type->name, holder->transform());
            added.emplace_back(type, obj->AddComponent(*type));
        }
        EXPECT_FALSE(added.empty());
        return added;
    }

    hw::World world;
};

// Registration runs once in a process of its own, with nothing registered before it: two
// types sharing a name, or a field that cannot be bound, log an error there.
TEST(GameTypesRegistration, LogsNoErrorOnAFreshRegistry) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // re-runs this binary for the one test
    EXPECT_EXIT(
        {
            hw::RegisterPlatformTypes();
            hw::LogCapture log;
            game::RegisterGameTypes();
            for (const hw::LogEntry& e : log.Entries())
                if (e.level == hw::LogLevel::Error) std::fprintf(stderr, "%s\n", e.text.c_str());
            std::exit(log.Count(hw::LogLevel::Error) == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(GameTypesTest, EveryComponentIsAddedAndFoundByItsRegisteredName) {
    for (auto [type, c] : AddEveryComponent()) {
        ASSERT_NE(c, nullptr) << type->name;
        EXPECT_EQ(c->gameObject()->GetComponent(type->name), c) << type->name;
    }
}

TEST_F(GameTypesTest, EveryFieldReadsBackWhatWasWrittenToIt) {
    for (auto [type, c] : AddEveryComponent()) {
        ASSERT_NE(c, nullptr) << type->name;
        for (const hw::FieldInfo* f : type->AllFields()) {
            hw::Value before = f->get(c);
            EXPECT_TRUE(f->set(c, before)) << type->name << "." << f->name;
            EXPECT_EQ(f->get(c), before) << type->name << "." << f->name;
        }
    }
}

// None wired to anything: each may report what its scene left unset, but none crashes.
TEST_F(GameTypesTest, AFrameWithEveryComponentUnwiredRunsAndEveryOperationIsBuilt) {
    hw::LogCapture log;
    AddEveryComponent();
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
    EXPECT_FALSE(log.Contains("not built yet"));
}

TEST_F(GameTypesTest, RecordsRoundTrip) {
    ExpectRecordRoundTrip<Hestrel::PlayerValues>("PlayerValues");
    ExpectRecordRoundTrip<Hestrel::VirtualAxis>("VirtualAxis");
    ExpectRecordRoundTrip<Hestrel::VirtualButton>("VirtualButton");
    ExpectRecordRoundTrip<TaskItem>("TaskItem");
    ExpectRecordRoundTrip<ItemButtonsCreator>("ItemButtonsCreator");
    ExpectRecordRoundTrip<QuestManager::Quest>("Quest");
}

// Enumerator names are shown to the player and matched as task objectives.
TEST_F(GameTypesTest, EnumeratorNamesAreSpelledAsShownAndMatched) {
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
}

// Names reached by delayed calls and messages.
TEST_F(GameTypesTest, MethodsCalledByNameAreRegistered) {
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
}

TEST_F(GameTypesTest, FieldsKeepTheirDeclaredOrder) {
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
}

TEST_F(GameTypesTest, FreshComponentsHoldTheirDefaults) {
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
}

// What the scene check demands of a scene, and the managers a type reaches through slots.
TEST_F(GameTypesTest, RequiredReferencesAndManagerSlots) {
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
}

// A scene event calls an operation by name: the consent button saves the consent.
TEST_F(GameTypesTest, TheConsentButtonSavesTheConsentByName) {
    const hw::TypeInfo* loader = hw::TypeRegistry::Find("SceneLoader");
    ASSERT_NE(loader, nullptr);
    hw::Component* sceneLoader = world.CreateObject("Menu")->AddComponent(*loader);
    const hw::MethodInfo* accept = loader->FindMethod("PrivacyPolicyAccept");
    ASSERT_NE(accept, nullptr);
    hw::Value result;
    EXPECT_TRUE(accept->call(sceneLoader, hw::Value(), result));
    EXPECT_EQ(hw::PlayerPrefs::GetInt("PrivacyPolicy", 0), 1);
}

}  // namespace
