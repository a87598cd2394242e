/*
 * Routes every settings call to one swappable store and funnels saves through a batch counter,
 * then the before-save writer, then the store itself.
 */
#include "platform/store/PlayerPrefs.h"

#include <atomic>
#include <functional>
#include <utility>

namespace hw {
namespace {

std::atomic<PrefsStore*> current{nullptr};

// Main thread only, as the game's writers are.
std::function<void()> beforeSave;
bool inBeforeSave = false;
int batchDepth = 0;
bool saveWanted = false;

// Made on first use and kept until exit; Use() only swaps the pointer, so values set here are not
// carried over.
PrefsStore& Fallback() {
    static const std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
    return *store;
}

}  // namespace

void PlayerPrefs::Use(PrefsStore* store) {
    current.store(store);
}

PrefsStore& PlayerPrefs::Current() {
    PrefsStore* store = current.load();
    return store ? *store : Fallback();
}

bool PlayerPrefs::Save() {
    if (batchDepth > 0) {
        saveWanted = true;
        return true;
    }
    // The flag lets a Save() made inside the writer go straight to the store instead of calling
    // the writer again.
    if (beforeSave && !inBeforeSave) {
        inBeforeSave = true;
        beforeSave();
        inBeforeSave = false;
    }
    return Current().Save();
}

void PlayerPrefs::SetBeforeSave(std::function<void()> writer) { beforeSave = std::move(writer); }

PlayerPrefs::Batch::Batch() { ++batchDepth; }

PlayerPrefs::Batch::~Batch() {
    // With two nested batches the inner one drops the depth from 2 to 1 and returns; the outer
    // reaches 0 and saves.
    if (--batchDepth > 0 || !saveWanted) return;
    saveWanted = false;
    Save();
}

}  // namespace hw
