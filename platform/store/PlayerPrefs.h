#pragma once
// The game's way to its saved settings: static calls that forward to the
// current PrefsStore. The owner of the store (the game's startup) opens it and
// hands it over with Use(); until then, and after Use(nullptr), calls go to a
// store in memory, so nothing crashes but nothing is saved either.
//
// Two helpers make a change that several writers save durable whole (main thread):
// - Batch: while one is held, Save() only notes that a save is wanted; the last Batch
//   to go makes that one save. A purchase that writes the money and the goods bought
//   is then one transaction, never the money alone.
// - SetBeforeSave: a writer that keeps state of its own (the game's house) is asked to
//   put it in before every save, so a save never holds half of what the player did.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/PrefsStore.h"

namespace hw {

class PlayerPrefs {
public:
    // Does not take ownership: the store must outlive its use here.
    static void Use(PrefsStore* store);
    static PrefsStore& Current();

    static int GetInt(const std::string& key, int def = 0) { return Current().GetInt(key, def); }
    static float GetFloat(const std::string& key, float def = 0) {
        return Current().GetFloat(key, def);
    }
    static float GetFloat(const std::string& key, float def, float min, float max) {
        return Current().GetFloat(key, def, min, max);
    }
    static std::string GetString(const std::string& key, std::string def = "") {
        return Current().GetString(key, std::move(def));
    }
    static void SetInt(const std::string& key, int value) { Current().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Current().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) {
        Current().SetString(key, value);
    }
    static bool HasKey(const std::string& key) { return Current().HasKey(key); }
    static void DeleteKey(const std::string& key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    static std::vector<std::string> Keys() { return Current().Keys(); }
    // Within a Batch, true: the save happens when the Batch ends.
    static bool Save();
    // False while settings cannot reach the disk; the game can tell the player.
    static bool SavingEnabled() { return Current().SavingEnabled(); }

    // Empty to remove. It may write keys but not save.
    static void SetBeforeSave(std::function<void()> writer);

    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace hw
