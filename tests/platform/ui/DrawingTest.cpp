/*
 * Checks what the UI hands to the renderer: the shape of partly filled images, the ordered draw
 * list with its colours and clip rects, and the commands recorded by the immediate-mode GUI pass.
 * Fill tests question an image directly, with no frame run. Draw list tests build a hierarchy, run
 * a frame and then inspect the commands from BuildDrawList. The GUI test works the other way
 * round: a component issues draws from inside the pass, and the test reads the recorded commands
 * afterwards.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Event.h"
#include "platform/ui/GUI.h"
#include "platform/ui/GUIUtility.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UITestFixture.h"

namespace {

using hw::FillMethod;
using hw::Image;
using hw::Vector2;

class DrawingTest : public hwtest::UITest {
protected:
    // A filled 100 x 100 image whose rect runs from (-50, -50) to (50, 50).
    Image* Filled(FillMethod method, int origin, bool clockwise, float amount) {
        // Each call makes its own canvas, so images from earlier cases stay in the scene without
        // affecting the one returned.
        auto* r = Element("Fill", MakeCanvas("Canvas"), 0, 0, 100, 100);
        r->SetPivot({0.5f, 0.5f});
        auto* img = Add<Image>(r);
        img->type = hw::ImageType::Filled;
        img->fillMethod = method;
        img->fillOrigin = origin;
        img->fillClockwise = clockwise;
        img->SetFillAmount(amount);
        return img;
    }
};

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area.
// Taking the absolute value makes the winding direction irrelevant, and an empty polygon gives 0.
float PolygonArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        // The modulo joins the last corner back to the first; without it the closing edge would be
        // lost.
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) * 0.5f;
}

TEST_F(DrawingTest, FillShowsThePartItShould) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // Two points in the image's local space, one on each side of the fill's edge. Filling 0.25
        // from the left puts the edge at x = -50 + 25 = -25, between -30 and -20.
        Vector2 shown, hidden;
    };
    // Vertical from the top with 0.3 has its edge at y = 50 - 30 = 20. Around the lower-left
    // corner, half of a quarter turn is 45 degrees, so the edge is the diagonal from (-50, -50):
    // clockwise from upright, (10, 40) above it is shown and (40, 10) below it is not.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, {-30, 0}, {-20, 0}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, {30, 0}, {20, 0}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, {0, -10}, {0, 10}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.3f, {0, 30}, {0, 10}},
        {"radial from the bottom, clockwise: left half first", FillMethod::Radial360, 0, true, 0.5f,
         {-30, 10}, {30, 10}},
        {"radial from the bottom, counter-clockwise: right half first", FillMethod::Radial360, 0,
         false, 0.5f, {30, 10}, {-30, 10}},
        {"radial from the top, a quarter clockwise", FillMethod::Radial360, 2, true, 0.25f,
         {30, 30}, {-30, 30}},
        {"radial around the lower-left corner", FillMethod::Radial90, 0, true, 0.5f, {10, 40},
         {40, 10}},
        {"half turn around the bottom edge", FillMethod::Radial180, 0, true, 0.5f, {-30, 10},
         {30, 10}},
    };
    for (const Case& c : cases) {
        Image* img = Filled(c.method, c.origin, c.clockwise, c.amount);
        EXPECT_TRUE(img->IsFilledAt(c.shown)) << c.what;
        EXPECT_FALSE(img->IsFilledAt(c.hidden)) << c.what;
        // The polygon the renderer gets covers the amount's share of the rect.
        float share = c.method == FillMethod::Radial90 ? -1 : c.amount;
        // Radial90 is left out because its amount measures an angle, not an area: a quarter of the
        // sweep, 22.5 degrees, would cover about 2071 of the 10000 units and not 2500. The other
        // radial cases stop at quarter or half turns, where angle and area agree.
        if (share > 0) {
            EXPECT_NEAR(PolygonArea(img->FillPolygon()), share * 100 * 100, 1) << c.what;
        }
    }
    Image* empty = Filled(FillMethod::Radial360, 0, true, 0);
    EXPECT_TRUE(empty->FillPolygon().empty());
    empty->SetFillAmount(7);
    EXPECT_EQ(empty->fillAmount(), 1.0f) << "clamped";
    // A full fill is the plain rect with its four corners, even for a radial method.
    EXPECT_EQ(empty->FillPolygon().size(), 4u);
}

TEST_F(DrawingTest, DrawListFollowsHierarchyWithGroupAlphaAndOutlines) {
    auto* back = MakeCanvas("Back", 0);
    auto* front = MakeCanvas("Front", 1);
    auto* panel = Element("Panel", front, 100, 100, 200, 200);
    Add<Image>(panel)->color = {1, 0, 0, 1};
    Add<hw::CanvasGroup>(panel)->alpha = 0.5f;
    auto* inner = Element("Inner", panel, 10, 10, 50, 50);
    Add<hw::CanvasGroup>(inner)->alpha = 0.5f;
    auto* label = Add<hw::Text>(inner);
    label->text = "Hi";
    label->color = {1, 1, 1, 0.8f};
    auto* outline = Add<hw::Outline>(inner);
    outline->effectDistance = {2, 2};
    // Created after everything in the panel and yet drawn first, because its canvas has the lower
    // sorting order.
    Add<Image>(Element("Behind", back, 0, 0, 800, 600));
    Add<hw::Graphic>(Element("Touch area", front, 0, 0, 50, 50));  // draws nothing
    Frames(1);

    hw::UIDrawList list = ui->BuildDrawList();
    std::vector<std::string> order;
    // An asterisk marks commands that come from an effect, so outline copies can be told from the
    // text itself.
    for (const auto& cmd : list) order.push_back(cmd.object->name() + (cmd.effect ? "*" : ""));
    // The four outline copies precede the text, which is therefore painted over them. The touch
    // area has no entry.
    EXPECT_EQ(order, (std::vector<std::string>{"Behind", "Panel", "Inner*", "Inner*", "Inner*",
                                               "Inner*", "Inner"}));
    const auto& text = list.back();
    EXPECT_NEAR(text.color.a, 0.8f * 0.25f, 1e-5) << "group alphas multiply";
    EXPECT_EQ(text.lines, std::vector<std::string>{"Hi"});
    EXPECT_NEAR(list[1].color.a, 0.5f, 1e-5);
    EXPECT_EQ(list[2].corners[0], (Vector2{112, 112}));  // offset (+2, +2) from (110, 110)
    // The outline's own alpha of 0.5 is multiplied by the text's 0.8 and by both groups' 0.25,
    // giving 0.1.
    EXPECT_NEAR(list[2].color.a, 0.5f * 0.8f * 0.25f, 1e-5);

    outline->SetEnabled(false);
    // Without the four copies, what remains is Behind, Panel and Inner.
    EXPECT_EQ(ui->BuildDrawList().size(), 3u);
}

TEST_F(DrawingTest, MaskedRowsAreCutAndCannotBeHit) {
    auto* canvas = MakeCanvas("Canvas");
    auto* view = Element("View", canvas, 0, 0, 100, 100);
    Add<hw::RectMask2D>(view);
    Add<Image>(Element("Row", view, 0, 150, 100, 50));  // above the view, out of sight
    Frames(1);
    // The point is inside the row's rect but outside the mask, and the mask decides.
    EXPECT_EQ(ui->Raycast({50, 175}), nullptr);
    auto list = ui->BuildDrawList();
    // The row still yields a command although none of it can be seen; the cut travels with it as a
    // clip rect. The view adds no command, having no graphic of its own.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].clipped);
    EXPECT_EQ(list[0].clip, (hw::Rect{0, 0, 100, 100}));
}

// Draws an arrow turned around its centre, as an on-screen pointer would.
class ArrowPainter : public hw::Component {
public:
    std::shared_ptr<const hw::Texture2D> arrow = std::make_shared<hw::Texture2D>(4, 4);
    float angle = 90;
    std::vector<hw::EventType> seen;
    void OnGUI() override {
        // Recorded before the filter below, so the test can tell how often and for which events
        // the pass called in.
        seen.push_back(hw::Event::current().type);
        if (hw::Event::current().type != hw::EventType::Repaint) return;
        // Rotation changes the matrix shared by later GUI draws, so it is saved here and put back
        // before the second texture.
        hw::GUIMatrix saved = hw::GUI::matrix();
        hw::GUIUtility::RotateAroundPivot(angle, {100, 50});
        hw::GUI::DrawTexture({90, 40, 20, 20}, arrow);
        hw::GUI::SetMatrix(saved);
        hw::GUI::DrawTexture({0, 0, 10, 10}, arrow);
    }
};

TEST_F(DrawingTest, TheGUIPassRecordsRotatedTextures) {
    auto* painter = world.CreateObject("Pointer")->AddComponent<ArrowPainter>();
    Frames(1);
    EXPECT_EQ(painter->seen, std::vector<hw::EventType>{hw::EventType::Repaint});
    const auto& cmds = hw::GUI::Commands();
    ASSERT_EQ(cmds.size(), 2u);
    // 90 degrees clockwise on screen about (100, 50): the upper-left corner
    // (90, 40) goes to the upper-right of the turned square, (110, 40).
    auto corners = cmds[0].Corners();
    // Relative to the pivot the corner is (-10, -10); with y pointing down, a clockwise quarter
    // turn maps (x, y) to (-y, x), giving (10, -10).
    EXPECT_NEAR(corners[0].x, 110, 1e-4);
    EXPECT_NEAR(corners[0].y, 40, 1e-4);
    EXPECT_TRUE(cmds[1].matrix.isIdentity()) << "the matrix was put back";
    // Compares pointers: the command refers to the very texture the painter holds, not to a copy.
    EXPECT_EQ(cmds[0].texture, painter->arrow);
    Frames(1);
    EXPECT_EQ(hw::GUI::Commands().size(), 2u) << "each pass starts afresh";

    hw::LogCapture log;
    // Called from the test body, after the pass has ended, so the two recorded commands must stay
    // as they were.
    hw::GUI::DrawTexture({0, 0, 1, 1}, painter->arrow);
    EXPECT_EQ(hw::GUI::Commands().size(), 2u) << "outside the pass nothing is drawn";
    EXPECT_EQ(hw::Event::current().type, hw::EventType::Ignore);
}

}  // namespace
