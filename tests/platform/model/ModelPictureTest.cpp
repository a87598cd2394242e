// Models as the renderer draws them in the reference room: a plate whose rim
// catches the light differently from its well, and a walking figure whose
// skinned legs part at mid-stride and pass each other between strides.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/ClipSampler.h"
#include "platform/model/ModelTypes.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/platform/gl/ReferenceRun.h"

namespace hwtest {
namespace {

class ModelPicture : public ::testing::Test {
protected:
    void SetUp() override {
        run.Build();
        hw::RegisterAnimationTypes();
        hw::RegisterModelTypes();
        hw::AssetDatabase::AddFallbackRoot(HW_TEST_GENERATED_ASSET_DIR);
        std::string why;
        if (!run.Open(why)) GTEST_SKIP() << "no OpenGL window here: " << why;
        ASSERT_TRUE(run.Load());
    }
    hw::SceneObject* Place(const std::string& model, hw::Vector3 at, hw::Quaternion turn) {
        auto t = hw::AssetDatabase::Load<hw::Template>(model);
        return t ? t->Instantiate(*run.world, at, turn) : nullptr;
    }
    // Pixels that the object changes: the frame with it against the frame without.
    std::vector<bool> Covered(hw::SceneObject* o, const std::string& name) {
        o->SetActive(false);
        run.Frames(1);
        Picture without = run.Shot(name + "-without");
        o->SetActive(true);
        run.Frames(1);
        Picture with = run.Shot(name);
        std::vector<bool> mask(static_cast<size_t>(with.width * with.height));
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x) {
                Picture::Px a = with.At(x, y), b = without.At(x, y);
                mask[static_cast<size_t>(y * with.width + x)] =
                    std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
            }
        width = with.width;
        last = with;
        return mask;
    }
    // Runs of covered pixels along row y between x0 and x1, at least `minimum` wide.
    int Runs(const std::vector<bool>& mask, int y, int x0, int x1, int minimum = 3) const {
        int runs = 0, length = 0;
        for (int x = x0; x <= x1 + 1; ++x) {
            const bool on = x <= x1 && mask[static_cast<size_t>(y * width + x)];
            if (on) ++length;
            else {
                if (length >= minimum) ++runs;
                length = 0;
            }
        }
        return runs;
    }

    ReferenceRun run;
    int width = 0;
    Picture last;
};

TEST_F(ModelPicture, ThePlatesRimIsLitDifferentlyFromItsWell) {
    // Tipped toward the camera so its top shows, three times life size; blue, so that
    // neither part is lit to plain white.
    hw::SceneObject* plate = Place("models/plate_blue.glb", {-0.6f, 1.1f, -2.6f}, hw::Quaternion::Euler(-50, 0, 0));
    ASSERT_TRUE(plate);
    plate->transform()->SetLocalScale({3, 3, 3});
    std::vector<bool> mask = Covered(plate, "model-plate");
    auto light = [&](hw::Vector3 local) {
        const hw::Vector3 at = run.Project(plate->transform()->TransformPoint(local));
        EXPECT_TRUE(mask[static_cast<size_t>(static_cast<int>(at.y) * width + static_cast<int>(at.x))]);
        return last.Mean(at.x, at.y, 1).sum();
    };
    // The rim rises out of the well on every side: tipped toward the camera, its near
    // and far sides turn away from the well's facing in opposite ways.
    const int well = light({0, 0.004f, 0});
    const int nearRim = light({0, 0.008f, -0.11f}), farRim = light({0, 0.008f, 0.11f});
    EXPECT_GT(std::max(std::abs(well - nearRim), std::abs(well - farRim)), 20)
        << "well " << well << ", near rim " << nearRim << ", far rim " << farRim;
    EXPECT_GT(std::abs(nearRim - farRim), 20) << "near rim " << nearRim << ", far rim " << farRim;
}

TEST_F(ModelPicture, AWalkingFiguresLegsPartAtMidStride) {
    // Seen from the side, walking to the camera's right.
    hw::SceneObject* figure = Place("models/townsperson_ben.glb", {0.4f, 0, -1.2f}, hw::Quaternion::Euler(0, 90, 0));
    ASSERT_TRUE(figure);
    // Its shadow on the floor would join the legs' pixels.
    for (auto* r : figure->GetComponentsInChildren<hw::SkinnedMeshRenderer>()) r->castShadows = false;
    auto clip = hw::AssetDatabase::Load<hw::AnimationClip>("models/townsperson_ben.glb#walk");
    ASSERT_TRUE(clip);
    hw::ClipSampler sampler;
    auto legRuns = [&](float time, const std::string& name) {
        sampler.Sample(*clip, *figure, time);
        std::vector<bool> mask = Covered(figure, name);
        // Across the shins, a hand's width above the ground.
        const hw::Vector3 shin = run.Project(figure->transform()->TransformPoint({0, 0.3f, 0}));
        const int y = static_cast<int>(shin.y);
        return Runs(mask, y, std::max(0, static_cast<int>(shin.x) - 150), std::min(width - 1, static_cast<int>(shin.x) + 150));
    };
    // A quarter of the way through: mid-stride, the feet a stride apart.
    EXPECT_EQ(legRuns(clip->length * 0.25f, "model-walk-stride"), 2);
    // At the start the legs pass each other.
    EXPECT_EQ(legRuns(0, "model-walk-passing"), 1);
}

}  // namespace
}  // namespace hwtest
