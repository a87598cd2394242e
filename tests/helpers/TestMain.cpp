// The main of the engine's and the game's test binaries. Each test starts on an empty
// store of saved settings in memory, its own, so what one test saves no other test
// reads, in whatever order they run (--gtest_shuffle).

#include <gtest/gtest.h>

#include <memory>

#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsStore.h"

namespace {

class FreshStorePerTest : public ::testing::EmptyTestEventListener {
    // Before the fixture is made, after it is gone.
    void OnTestStart(const ::testing::TestInfo&) override {
        store_ = hw::PrefsStore::OpenInMemory();
        hw::PlayerPrefs::Use(store_.get());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        hw::PlayerPrefs::SetBeforeSave({});
        // A test may have played on the store PlayerPrefs falls back on.
        hw::PlayerPrefs::Use(nullptr);
        hw::PlayerPrefs::DeleteAll();
        store_.reset();
    }

    std::unique_ptr<hw::PrefsStore> store_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStorePerTest);
    return RUN_ALL_TESTS();
}
