#pragma once
// Every key of the saved settings, in one place: the fixed keys as constants
// and the composed keys as functions. Every reader and writer takes its keys
// from here.
//
// All keys share one flat space: equipment names, task IDs and collectables'
// unique IDs are keys or key prefixes too, so an equipment Name must differ
// from every fixed key below, and no two collectables may share a UniqueID.
// Numbers inside keys are plain decimals with no padding ("Task_Amount" + "7").

#include <string>
#include <string_view>

namespace game::SaveKeys {

// Fixed keys, with their kind and what a reader assumes when the key is absent.
// Every writer flushes at once: a save is durable the moment it is made.
inline constexpr const char* Money = "Money";                    // int, StartingMoneyAmount
inline constexpr const char* Experience = "Experience";          // int, StartingExpAmount
inline constexpr const char* ProfileName = "ProfileName";        // string, ""
inline constexpr const char* Cash = "Cash";                      // int, 0
inline constexpr const char* First = "first";                    // int, 0
inline constexpr const char* Player = "player";                  // string, ""
inline constexpr const char* PrivacyPolicy = "PrivacyPolicy";    // int, 0
inline constexpr const char* Cut = "Cut";                        // int, never read
inline constexpr const char* MouseSensivity = "MouseSensivity";  // float, MouseSensivityDefault
inline constexpr const char* Music = "Music";                    // int, MusicDefault
inline constexpr const char* Difficulty = "Difficulty";          // int, DifficultyDefault
inline constexpr const char* Day = "Day";                        // int, 0
inline constexpr const char* MeetBeforeSeller = "Meet_Before_Seller";  // int, 0
inline constexpr const char* CurrentQuestIndex = "CurrentQuestIndex";  // int, 0
inline constexpr const char* BrokenObjects = "BrokenObjects";          // int, 0
inline constexpr const char* ChaseTime = "ChaseTime";                  // float, 0: seconds played on the quests
// 1 once a wait has been seen to its end; from then on a press skips it (flushed at once).
inline constexpr const char* SeenLoading = "SeenLoading";  // int, 0: the start-up loading screen
inline constexpr const char* SeenOpening = "SeenOpening";  // int, 0: Quick start's wait
inline constexpr const char* SeenFlyOver = "SeenFlyOver";  // int, 0: the fly-over of Gameplay

// Which layout of keys a profile is written in (int). A profile without it was written
// before the layout had a number (layout 1); one with a higher number than this game's
// is not read at all (game/save/SaveLayout.h).
inline constexpr const char* SaveLayout = "SaveLayout";
inline constexpr int CurrentSaveLayout = 2;

// A fresh profile's standing: the defaults of AdvancedGameManager's StartingMoneyAmount
// and StartingExpAmount, which a scene may override.
inline constexpr int StartingMoney = 1000;
inline constexpr int StartingExperience = 1;
inline constexpr float MouseSensivityDefault = 1;
// The settings slider's range; a saved sensitivity outside it reads as the default.
inline constexpr float MouseSensivityMin = 0.1f;
inline constexpr float MouseSensivityMax = 3;
inline constexpr int MusicDefault = 1;
inline constexpr int DifficultyDefault = 1;

// Composed keys.

// Pieces of an equipment kind in storage (int, default 0): the kind's Name
// itself.
inline std::string Storage(std::string_view equipmentName) {
    return std::string(equipmentName);
}
// Highest placement record number given to a kind (int, default
// PlacedCountDefault); only grows.
inline constexpr int PlacedCountDefault = -1;
inline std::string PlacedCount(std::string_view equipmentName) {
    return std::string(equipmentName) + "_Count";
}

// The nine float keys of placement record `index`, and its health (int, default
// the piece's TotalHealth).
inline constexpr const char* PosX = "_PosX";
inline constexpr const char* PosY = "_PosY";
inline constexpr const char* PosZ = "_PosZ";
inline constexpr const char* RotX = "_RotX";
inline constexpr const char* RotY = "_RotY";
inline constexpr const char* RotZ = "_RotZ";
inline constexpr const char* ScaleX = "_ScaleX";
inline constexpr const char* ScaleY = "_ScaleY";
inline constexpr const char* ScaleZ = "_ScaleZ";
inline constexpr const char* Health = "_Health";
inline constexpr const char* PlacedSuffixes[] = {PosX, PosY,   PosZ,   RotX,  RotY,
                                                 RotZ, ScaleX, ScaleY, ScaleZ};

// What a placement record may hold: a place within PlacedReach of the origin
// (any other puts the piece back in storage), angles within a few turns (others
// read as 0) and a scale above 0 up to PlacedScaleMax (others read as the kind's).
inline constexpr float PlacedReach = 10000;
inline constexpr float PlacedAngleMax = 3600;
inline constexpr float PlacedScaleMax = 100;

// `suffix` is one of the constants above: Placed("Chair", 3, PosX) is
// "Chair3_PosX".
inline std::string Placed(std::string_view equipmentName, int index, std::string_view suffix) {
    return std::string(equipmentName) + std::to_string(index) + std::string(suffix);
}

// Task progress, by task ID (ints): done flag (default 0), assigned flag
// (default 0), units still to do (default the task's TotalAmount).
inline std::string TaskDone(int taskId) {
    return "Task" + std::to_string(taskId);
}
inline std::string TaskAssigned(int taskId) {
    return "TaskAssigned" + std::to_string(taskId);
}
inline std::string TaskAmount(int taskId) {
    return "Task_Amount" + std::to_string(taskId);
}
// 1 once a done task has paid its reward and fired its end event (int, default 0): a
// start that finds a task done but not ended ends it then.
inline std::string TaskEnded(int taskId) {
    return "TaskEnded" + std::to_string(taskId);
}
// Units done for a task before it was assigned (int, default 0); they count when it is.
inline std::string TaskEarly(int taskId) {
    return "TaskEarly" + std::to_string(taskId);
}

// The house as the player left it (game/save/HouseSave.h). An object of the scene is known
// by its path as loaded: HouseObject("Doors/Door_Garage", "Open") is
// "House/Doors/Door_Garage#Open". Ints 0/1 unless said otherwise.
inline constexpr const char* Locked = "Locked";  // a door or drawer
inline constexpr const char* Open = "Open";      // a door, drawer or cabinet
inline constexpr const char* Gone = "Gone";      // an item taken, cleaned, mended, binned or used up
inline constexpr const char* Active = "Active";  // an object shown or hidden by the player's work
inline constexpr const char* Played = "Played";  // a clip player once played (the lights)
// Where a box or parcel was left (floats: world position, Euler degrees).
inline constexpr const char* PoseSuffixes[] = {"PosX", "PosY", "PosZ", "RotX", "RotY", "RotZ"};
inline std::string HouseObject(std::string_view path, std::string_view field) {
    return "House/" + std::string(path) + "#" + std::string(field);
}
// The key numbers the hero holds: decimals joined by commas ("1,3"), string.
inline constexpr const char* KeysHeld = "House#Keys";
// What the computer store delivered: how many records (int), and record n's template
// (string, an asset path of the store's catalogue) and pose (PoseSuffixes).
inline constexpr const char* Deliveries = "House#Deliveries";
inline std::string Delivery(int index, std::string_view field) {
    return "House#Delivery" + std::to_string(index) + "_" + std::string(field);
}
inline constexpr const char* Template = "Template";

// What a new game keeps; every other key is the renovation's and goes.
inline constexpr const char* KeptByNewGame[] = {
    MouseSensivity, Music,       Difficulty,  Player,       ProfileName,       Cash,
    First,          PrivacyPolicy, Cut,       SeenLoading,  SeenOpening,       SeenFlyOver,
    CurrentQuestIndex, BrokenObjects, ChaseTime, SaveLayout};

// A one-off collectable's flag (int, default 0, 1 once collected): its UniqueID
// itself.
inline std::string Collected(std::string_view uniqueId) {
    return std::string(uniqueId);
}

}  // namespace game::SaveKeys
