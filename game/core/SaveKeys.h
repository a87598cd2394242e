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

// Fixed keys. Absent, "Money" and "Experience" read as the game state manager's
// starting amounts; "ProfileName" and "player" read as ""; "Cut" is never read; the
// rest read as 0 unless a default is given below.
inline constexpr const char* Money = "Money";
inline constexpr const char* Experience = "Experience";
inline constexpr const char* ProfileName = "ProfileName";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* First = "first";
inline constexpr const char* Player = "player";
inline constexpr const char* PrivacyPolicy = "PrivacyPolicy";
inline constexpr const char* Cut = "Cut";
inline constexpr const char* MouseSensivity = "MouseSensivity";  // a float
inline constexpr const char* Music = "Music";
inline constexpr const char* Difficulty = "Difficulty";
inline constexpr const char* Day = "Day";
inline constexpr const char* MeetBeforeSeller = "Meet_Before_Seller";
inline constexpr const char* CurrentQuestIndex = "CurrentQuestIndex";
inline constexpr const char* BrokenObjects = "BrokenObjects";

inline constexpr float MouseSensivityDefault = 1;
inline constexpr int MusicDefault = 1;
inline constexpr int DifficultyDefault = 1;

// Composed keys.

// Pieces of an equipment kind in storage (int, default 0): the kind's Name
// itself.
inline std::string Storage(std::string_view equipmentName) {
    return std::string(equipmentName);
}
// Highest placement record number given to a kind (int, default -1); only
// grows.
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

// A one-off collectable's flag (int, default 0, 1 once collected): its UniqueID
// itself.
inline std::string Collected(std::string_view uniqueId) {
    return std::string(uniqueId);
}

}  // namespace game::SaveKeys
