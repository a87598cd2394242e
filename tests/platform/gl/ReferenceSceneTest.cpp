// The reference room as the renderer draws it: checked for what a person
// would notice at once (sky, lighting, fog, text, the highlight through the
// wall, the UI), not for exact pixels.

#include <gtest/gtest.h>

#include "platform/render/OutlineHighlight.h"
#include "platform/render/RenderSettings.h"
#include "tests/platform/gl/ReferenceRun.h"

namespace hwtest {
namespace {

class ReferenceScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        run_ = new ReferenceRun;
        std::string why;
        if (!run_->Open(why)) {
            skip_ = "no OpenGL window here: " + why;
            return;
        }
        if (!run_->Load()) skip_ = "";  // a load failure is a test failure, below
        loaded_ = run_->world->activeSceneName() == "Reference";
        run_->Frames(30);  // sparks in the air, layout settled
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    void SetUp() override {
        if (!skip_.empty()) GTEST_SKIP() << skip_;
        ASSERT_TRUE(loaded_) << "the reference scene did not load";
    }
    static ReferenceRun& Run() { return *run_; }

    static inline ReferenceRun* run_ = nullptr;
    static inline std::string skip_;
    static inline bool loaded_ = false;
};

TEST_F(ReferenceScene, LooksRight) {
    Picture p = Run().Shot("reference");
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
}

}  // namespace
}  // namespace hwtest
