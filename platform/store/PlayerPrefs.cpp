/*
 * Holds the current store in an atomic pointer and, while that is null, answers with an in-memory
 * store built on first need.
 */
#include "platform/store/PlayerPrefs.h"

#include <atomic>

namespace hw {
namespace {

std::atomic<PrefsStore*> current{nullptr};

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

}  // namespace hw
