/*
 * Checks where rects end up and how text breaks, using numbers that can be worked out by hand.
 * Screen rects have their origin at the lower left with y pointing up, on a screen of 800 x 600
 * unless a test resizes it. Anchors, pivot, offsets and canvas scale are tested first, then the
 * layout group and fitter that set sizes themselves, then text wrapping and measuring. Rects that
 * depend on a layout pass are read after a frame, while the plain anchor cases are read straight
 * away.
 */
#include "platform/render/Screen.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UITestFixture.h"

namespace {

using hw::Rect;
using hw::Vector2;

class LayoutTest : public hwtest::UITest {};

// Allows 0.001 per field for rounding; the label tells which case failed, as the table tests call
// this in a loop.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRectInItsParent) {
    auto* canvas = MakeCanvas("Canvas");
    // A 400 x 300 panel in the middle of the 800 x 600 screen.
    auto* panel = Element("Panel", canvas, 200, 150, 400, 300);
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect screen;
    };
    // The size is the anchor span plus sizeDelta, and the pivot sits at the anchor point plus
    // anchoredPosition. For the upper-right case, the panel's corner (600, 450) plus (-10, -20)
    // puts the pivot at (590, 430); as the pivot is the rect's own upper-right corner, taking off
    // 100 x 50 gives (490, 380). For the margin case, 400 - 20 and 300 - 20 give 380 x 280 around
    // the panel's centre.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0},
         {350, 275, 100, 50}},
        {"upper-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20},
         {490, 380, 100, 50}},
        {"stretched with a margin of 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0},
         {210, 160, 380, 280}},
        {"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 5},
         {200, 155, 400, 40}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {200, 150, 200, 300}},
    };
    for (const Case& c : cases) {
        auto* r = Element(c.what, panel, 0, 0, 0, 0);
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(r->ScreenRect(), c.screen, c.what);
    }
}

TEST_F(LayoutTest, CanvasScalesWithTheScreenAndKeepsCornersAnchored) {
    auto* canvas = MakeCanvas("Canvas");
    canvas->scaleMode = hw::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {400, 300};
    // 0 matches on width alone: 800 / 400 = 2. The canvas then measures the screen divided by that
    // scale, so children are placed in 400 x 300 units.
    canvas->matchWidthOrHeight = 0;
    hw::Screen::SetSize(800, 600);
    EXPECT_FLOAT_EQ(canvas->effectiveScale(), 2);
    EXPECT_EQ(canvas->size(), (Vector2{400, 300}));

    // A 40 x 20 button 10 units in from the upper-right corner.
    auto* button = Element("Button", canvas, 0, 0, 40, 20);
    button->SetAnchors({1, 1}, {1, 1});
    button->SetPivot({1, 1});
    button->SetAnchoredPosition({-10, -10});
    Frames(1);
    // The margin scales as well: 10 units are 20 pixels, so the button's corner is at (780, 580),
    // and 80 x 40 pixels less gives (700, 540).
    ExpectRect(button->ScreenRect(), {700, 540, 80, 40}, "800 x 600");

    // Wider screen, matched on width: scale 3, still 10 units from the corner.
    hw::Screen::SetSize(1200, 600);
    Frames(1);
    EXPECT_FLOAT_EQ(canvas->effectiveScale(), 3);
    ExpectRect(button->ScreenRect(), {1050, 510, 120, 60}, "1200 x 600");

    // Half way between width and height on a log scale: sqrt(3 * 2).
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->effectiveScale(), std::sqrt(6.0f), 1e-4);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheElement) {
    auto* canvas = MakeCanvas("Canvas");
    auto* r = Element("Box", canvas, 100, 100, 50, 50);
    r->transform()->SetPosition({300, 200, 0});  // screen pixels, as a tween would set them
    // Checked before and after a frame: the move has to reach the anchored position at once, and
    // the layout pass must not undo it. Screen and anchored positions agree here because the box
    // is placed from the canvas's lower-left corner at scale 1.
    EXPECT_EQ(r->anchoredPosition(), (Vector2{300, 200}));
    Frames(1);
    ExpectRect(r->ScreenRect(), {300, 200, 50, 50}, "after a layout pass");
    EXPECT_EQ(r->anchoredPosition(), (Vector2{300, 200}));
}

TEST_F(LayoutTest, VerticalGroupStacksRowsAndTheFitterGrowsTheContent) {
    auto* canvas = MakeCanvas("Canvas");
    auto* content = Element("Content", canvas, 100, 100, 200, 10);
    // Anchor and pivot at the upper left hold the top edge still, so the content grows downwards
    // when the fitter changes its height.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({100, -50});  // top edge 50 below the screen's top
    auto* group = Add<hw::VerticalLayoutGroup>(content);
    group->padding = {5, 5, 10, 10};
    group->spacing = 4;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    Add<hw::ContentSizeFitter>(content)->verticalFit = hw::FitMode::PreferredSize;

    auto* a = Element("A", content, 0, 0, 50, 30);
    auto* b = Element("B", content, 0, 0, 50, 30);
    // With child heights under the group's control, this preferred height replaces the rect's 30.
    // A and C have no such element and keep 30.
    Add<hw::LayoutElement>(b)->preferredHeight = 60;
    group->childControlHeight = true;
    auto* hidden = Element("Hidden", content, 0, 0, 50, 30);
    // An inactive child takes neither a row nor a gap, so C follows B directly.
    hidden->gameObject()->SetActive(false);
    auto* c = Element("C", content, 0, 0, 50, 30);
    Frames(1);

    // Rows: 30, 60, 30 with 4 between, 10 padding top and bottom.
    EXPECT_FLOAT_EQ(content->size().y, 10 + 30 + 4 + 60 + 4 + 30 + 10);
    // The width is 200 less 5 of padding on each side. Below the content's top at 550, the rows
    // start at 10, then 10 + 30 + 4 = 44, then 44 + 60 + 4 = 108.
    ExpectRect(a->ScreenRect(), {105, 600 - 50 - 10 - 30, 190, 30}, "A");
    ExpectRect(b->ScreenRect(), {105, 600 - 50 - 44 - 60, 190, 60}, "B");
    ExpectRect(c->ScreenRect(), {105, 600 - 50 - 108 - 30, 190, 30}, "C");
}

TEST(TextLayout, WrapsAtWordsAndTruncatesToTheRect) {
    // With the estimate a 10-point character is 5.5 wide.
    auto lines = hw::Text::Wrap("one two three four", 60, 10, hw::FontStyle::Normal);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "one two");
    EXPECT_EQ(lines[1], "three four");
    // 33 / 5.5 is exactly six letters, so sixteen letters break into 6, 6 and 4.
    lines = hw::Text::Wrap("abcdefghijklmnop", 33, 10, hw::FontStyle::Normal);
    ASSERT_EQ(lines.size(), 3u) << "a long word breaks between letters";
    EXPECT_EQ(lines[0], "abcdef");
    lines = hw::Text::Wrap("a\n\nb", 100, 10, hw::FontStyle::Normal);
    EXPECT_EQ(lines.size(), 3u) << "blank lines are kept";
}

TEST_F(LayoutTest, TextMeasuresItsPreferredSize) {
    auto* canvas = MakeCanvas("Canvas");
    auto* t = Add<hw::Text>(Element("Label", canvas, 0, 0, 60, 30));
    t->fontSize = 10;
    t->text = "one two three four";
    // The preferred width is that of the text on a single line, 99, although the rect is only 60
    // wide; the preferred height counts the lines after wrapping to the rect.
    EXPECT_NEAR(t->preferredWidth(), 18 * 5.5f, 1e-3);
    EXPECT_NEAR(t->preferredHeight(), 2 * 11.5f, 1e-3);
    EXPECT_EQ(t->VisibleLines().size(), 2u);
    t->text = "one two three four five six";
    // Lines gives the wrapped text and VisibleLines the part that is shown: three lines need 3 *
    // 11.5 = 34.5 units, more than the rect's 30.
    EXPECT_EQ(t->Lines().size(), 3u);
    EXPECT_EQ(t->VisibleLines().size(), 2u) << "only whole lines that fit 30 pixels";
    t->verticalOverflow = hw::VerticalWrapMode::Overflow;
    EXPECT_EQ(t->VisibleLines().size(), 3u);
    t->horizontalOverflow = hw::HorizontalWrapMode::Overflow;
    // Horizontal overflow turns wrapping off, so the same text is a single line.
    EXPECT_EQ(t->Lines().size(), 1u);
}

}  // namespace
