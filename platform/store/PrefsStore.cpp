/*
 * Serves settings from a map in memory and writes only what changed back to a database file.
 * Opening loads the file into the map once; after that reads and changes touch memory alone, and
 * each change notes its key. Save and the destructor turn the noted keys into one transaction and
 * forget them only when it succeeds. One mutex guards the map, the notes and the database. If the
 * file cannot be used, the store still works from memory with saving turned off.
 */
#include "platform/store/PrefsStore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/SaveSync.h"

namespace hw {

// The mutex is not recursive. Get and Set lock it themselves, so they must not be called with it
// held, while SaveLocked expects the caller to hold it. Open takes no lock, as it runs before the
// store is handed out.
struct PrefsStore::Impl {
    std::string path;
    mutable std::mutex mutex;
    PrefMap values;
    // Keys changed since the last good Save; their current state is in values.
    std::unordered_set<std::string> dirty;
    // Keys whose value was reported as out of its range (once each).
    mutable std::unordered_set<std::string> outOfRange;
    bool clearAll = false;
    bool savingEnabled = false;
    PrefsDatabase db;

    template <typename T>
    T Get(const std::string& key, T def) const {
        std::lock_guard lock(mutex);
        auto it = values.find(key);
        if (it == values.end()) return def;
        // The type must match exactly, with no conversion: a key set to the int 3 gives GetFloat
        // its default, not 3.0.
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : def;
    }

    void Set(const std::string& key, PrefValue value) {
        std::lock_guard lock(mutex);
        values.insert_or_assign(key, std::move(value));
        dirty.insert(key);
    }

    void Open();
    void TurnSavingOff(const std::string& why);
    bool SaveLocked();
};

// Leaves values alone, so settings already read stay available for the session.
void PrefsStore::Impl::TurnSavingOff(const std::string& why) {
    db.Close();
    savingEnabled = false;
    Debug::LogError("Saving is off: cannot use the settings file '" + path + "' (" + why + "). " +
                    (values.empty() ? "Settings" : "What it holds was read; changes") +
                    " will last only until the game closes.");
}

void PrefsStore::Impl::Open() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return TurnSavingOff("cannot create its folder: " + ec.message());
    }

    std::string error;
    auto result = db.Open(path, values, error);
    // Only a damaged file is moved aside, and only once; if the second open is not Ready either,
    // saving goes off.
    if (result == PrefsDatabase::OpenResult::Damaged) {
        std::string moveError;
        std::string aside = PrefsDatabase::MoveAside(path, moveError);
        if (aside.empty()) return TurnSavingOff(error + "; " + moveError);
        Debug::LogWarning("The settings file '" + path + "' was not usable (" + error +
                          "); moved it to '" + aside + "' and started a fresh one.");
        result = db.Open(path, values, error);
    }
    if (result != PrefsDatabase::OpenResult::Ready) return TurnSavingOff(error);
    savingEnabled = true;
}

bool PrefsStore::Impl::SaveLocked() {
    if (!savingEnabled) return false;
    if (!clearAll && dirty.empty()) return true;

    std::vector<PrefsDatabase::Change> changes;
    changes.reserve(dirty.size());
    // A noted key that is no longer in values becomes a delete: after SetInt("a", 1) and
    // DeleteKey("a"), the change is {"a", null}. The changes point into dirty and values, so
    // neither may be altered until Commit returns.
    for (const std::string& key : dirty) {
        auto it = values.find(key);
        changes.push_back({&key, it == values.end() ? nullptr : &it->second});
    }
    std::string error;
    if (!db.Commit(clearAll, changes, error)) {
        Debug::LogWarning("Could not save settings to '" + path + "' (" + error +
                          "); they are kept for the next save.");
        return false;
    }
    // Reached only after a successful commit; a failed one leaves both marks in place, so the next
    // save tries the same changes again.
    dirty.clear();
    clearAll = false;
    SyncSaves();
    return true;
}

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Last chance to write pending changes; the result is dropped. The lock is released at the end of
// the body, before the mutex is destroyed along with impl_.
PrefsStore::~PrefsStore() {
    std::lock_guard lock(impl_->mutex);
    impl_->SaveLocked();
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->Open();
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

// Impl::Open is never run, so savingEnabled stays false: Save returns false and changes last as
// long as the object.
std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::make_unique<Impl>()));
}

int PrefsStore::GetInt(const std::string& key, int def) const {
    return impl_->Get<int>(key, def);
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
    return impl_->Get<float>(key, def);
}

float PrefsStore::GetFloat(const std::string& key, float def, float min, float max) const {
    float value = impl_->Get<float>(key, def);
    // Both ends are allowed. With a range of 0 to 1 and a default of 0.8, a saved 1 is returned,
    // while 1.5 or an infinity gives 0.8. The stored value is not changed.
    if (std::isfinite(value) && value >= min && value <= max) return value;
    // Taken only now because Get has already locked and released the same mutex.
    std::lock_guard lock(impl_->mutex);
    if (impl_->outOfRange.insert(key).second)
        Debug::LogWarning("Settings: the saved '" + key + "' (" + std::to_string(value) +
                          ") is not between " + std::to_string(min) + " and " + std::to_string(max) +
                          "; " + std::to_string(def) + " is used");
    return def;
}

std::string PrefsStore::GetString(const std::string& key, std::string def) const {
    return impl_->Get<std::string>(key, std::move(def));
}

void PrefsStore::SetInt(const std::string& key, int value) {
    impl_->Set(key, value);
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    // The key's earlier value stays. Infinities are accepted here, but the GetFloat with a range
    // turns them down on reading.
    if (std::isnan(value)) {
        Debug::LogWarning("Settings: refused to store NaN under '" + key + "'");
        return;
    }
    impl_->Set(key, value);
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    impl_->Set(key, value);
}

bool PrefsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->values.count(key) > 0;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    {
        std::lock_guard lock(impl_->mutex);
        keys.reserve(impl_->values.size());
        for (const auto& [key, value] : impl_->values) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void PrefsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(impl_->mutex);
    // A key that is absent needs no note: either it was never there or its removal is already
    // recorded.
    if (impl_->values.erase(key) > 0) impl_->dirty.insert(key);
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(impl_->mutex);
    impl_->values.clear();
    // Emptying the table covers all earlier changes, so only later ones need noting. SetInt("a",
    // 1), DeleteAll, SetInt("b", 2) saves as a cleared table plus "b".
    impl_->dirty.clear();
    impl_->clearAll = true;
}

bool PrefsStore::Save() {
    std::lock_guard lock(impl_->mutex);
    return impl_->SaveLocked();
}

bool PrefsStore::SavingEnabled() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->savingEnabled;
}

bool PrefsStore::HasPendingChanges() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->clearAll || !impl_->dirty.empty();
}

std::string PrefsStore::Path() const {
    // Needs no lock, as path is set before the store is handed out and not changed afterwards.
    return impl_->path;
}

}  // namespace hw
