// The immediate GUI pass drawn over the frame: textures in GUI rects (origin
// top left, y down) and turned by the GUI matrix, labels, and the font that
// measures UI text.

#include <gtest/gtest.h>

#include "platform/objects/TypeBuilder.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Text.h"
#include "tests/platform/gl/ReferenceRun.h"

namespace hwtest {
namespace {

// Draws a green square at (100, 200) from the top left, and one at (500, 200)
// turned a quarter round a pivot at (400, 300).
struct GuiSquares : hw::Component {
    static void Bind(hw::TypeBuilder<GuiSquares>&) {}
    void OnGUI() override {
        static const auto green = std::make_shared<hw::Texture2D>(8, 8, hw::Color{0, 1, 0, 1});
        hw::GUI::DrawTexture({100, 200, 40, 40}, green);
        hw::GUIMatrix saved = hw::GUI::matrix();
        hw::Vector2 pivot{400, 300};
        hw::GUI::SetMatrix(hw::GUIMatrix::Translate(pivot) * hw::GUIMatrix::Rotate(90) *
                           hw::GUIMatrix::Translate(-pivot));
        hw::GUI::DrawTexture({500, 200, 40, 40}, green);
        hw::GUI::SetMatrix(saved);
        hw::GUI::Label({20, 600, 400, 30}, "GUI label");
    }
};

class GuiPass : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!run.Open(why)) GTEST_SKIP() << why;
        ASSERT_TRUE(run.Load());
    }
    // A point given in GUI space (top left, y down).
    Picture::Px Gui(const Picture& p, float x, float y) { return p.Mean(x, static_cast<float>(p.height) - y, 1); }
    ReferenceRun run;
};

TEST_F(GuiPass, TexturesAndLabelsLandWhereTheGuiPutsThem) {
    hw::SceneObject* o = run.world->CreateObject("GUI");
    o->AddComponent<GuiSquares>();
    run.Frames(2);
    Picture p = run.Shot("gui");
    auto green = [](Picture::Px px) { return px.g > 230 && px.r < 30 && px.b < 30; };
    EXPECT_TRUE(green(Gui(p, 120, 220))) << "the plain square";
    // Turning (500..540, 200..240) a quarter round (400, 300) clockwise on screen
    // gives x 460..500, y 400..440.
    EXPECT_TRUE(green(Gui(p, 480, 420))) << "the turned square";
    EXPECT_FALSE(green(Gui(p, 520, 220))) << "not where it was before turning";
    int ink = 0;
    for (int y = 600; y < 625; ++y)
        for (int x = 20; x < 120; ++x) ink += Gui(p, static_cast<float>(x), static_cast<float>(y)).sum() > 600;
    EXPECT_GT(ink, 40) << "the label's letters";
}

TEST_F(GuiPass, UiTextIsMeasuredWithTheFont) {
    // The estimate gives every letter the same width; the font does not.
    EXPECT_LT(hw::Text::Measure("iiii", 20), hw::Text::Measure("WWWW", 20) * 0.5f);
    EXPECT_FALSE(run.loop->renderer()->SetFontPath("/no/such/font.ttf"));
    EXPECT_LT(hw::Text::Measure("iiii", 20), hw::Text::Measure("WWWW", 20) * 0.5f) << "the old font stays";
}

}  // namespace
}  // namespace hwtest
