/*
 * Drives a slider, a toggle group, a dropdown, an input field and a scroll view by scripted input
 * and by direct calls, then checks their values, what their listeners heard and what they show.
 * The tests build a canvas and elements with the fixture's helpers, attach listeners, send input
 * and run frames before reading results, since pointer and key input reaches the controls only
 * when a frame runs. Values set from code are read back at once. Listeners write into the test's
 * own locals by reference, so those locals must outlive the last report.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/platform/ui/UITestFixture.h"

namespace {

using hw::ScriptedInput;

class ControlsTest : public hwtest::UITest {};

// A scene component that takes a control's value through a stored event entry.
class ValueSink : public hw::Component {
public:
    // Kept in order of arrival, so the whole sequence can be compared with what the plain listener
    // heard.
    std::vector<float> got;
    void Take(float v) { got.push_back(v); }
    // The stored entry finds its target by the texts "ValueSink" and "Take", so the bound name has
    // to match them exactly.
    static void Bind(hw::TypeBuilder<ValueSink>& b) { b.Method("Take", &ValueSink::Take); }
};

TEST_F(ControlsTest, SliderFollowsThePointerAndReportsChanges) {
    auto* canvas = MakeCanvas("Canvas");
    auto* track = Element("Slider", canvas, 100, 100, 200, 20);
    Add<hw::Image>(track);
    auto* slider = Add<hw::Slider>(track);
    auto* fillArea = Element("Fill Area", track, 0, 0, 200, 20);
    // Zero size and offset leave the fill's width to its anchors alone: with the right anchor at
    // 0.5 it is 0.5 x 200 = 100 pixels.
    auto* fill = Element("Fill", fillArea, 0, 0, 0, 0);
    slider->fillRect = fill;
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    auto* sink = world.CreateObject("Sink")->AddComponent<ValueSink>();
    slider->onValueChanged.entries.push_back({sink->gameObject(), "ValueSink", "Take", {}});

    // The track runs from x = 100 to 300, so 161 is 61 / 200 = 0.305 of the way, or 3.05 on the 0
    // to 10 range before rounding.
    ScriptedInput::MouseTo(161, 110);  // 30.5 % along: rounds to 3
    ScriptedInput::MouseButton(0, true);
    Frames(1);
    EXPECT_EQ(slider->value(), 3);
    // The button is still down, so this is a drag: the slider keeps following though the pointer
    // has left the track.
    ScriptedInput::MouseTo(1000, 110);  // past the end: clamps to the maximum
    Frames(1);
    EXPECT_EQ(slider->value(), 10);
    ScriptedInput::MouseButton(0, false);
    Frames(1);
    // One report for the press and one for the drag; the release changes no value and so adds
    // none.
    EXPECT_EQ(heard, (std::vector<float>{3, 10}));
    EXPECT_EQ(sink->got, heard) << "a stored entry with no argument gets the value";
    EXPECT_EQ(fill->anchorMax().x, 1.0f);

    // The fill has to follow a silent change too: 5 of 10 puts its right anchor at 0.5 while the
    // listener still has its two reports.
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
    Frames(1);
    hw::Rect f = fill->ScreenRect();
    EXPECT_NEAR(f.width, 100, 1e-3) << "the fill spans half the track";
}

TEST_F(ControlsTest, TogglesInAGroupExcludeEachOther) {
    auto* canvas = MakeCanvas("Canvas");
    auto* group = Add<hw::ToggleGroup>(canvas);
    std::vector<hw::Toggle*> toggles;
    std::vector<hw::Image*> checks;
    for (int i = 0; i < 3; ++i) {
        auto* r = Element("Toggle" + std::to_string(i), canvas, 100.0f * static_cast<float>(i), 0, 50, 50);
        Add<hw::Image>(r);
        auto* t = Add<hw::Toggle>(r);
        auto* check = Add<hw::Image>(Element("Check", r, 10, 10, 30, 30));
        // The check lies over the toggle's own image; kept out of raycasts, it leaves the click to
        // the toggle.
        check->raycastTarget = false;
        t->graphic = check;
        // Set before the group is joined, so the toggles enter it with just the first one on.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        toggles.push_back(t);
        checks.push_back(check);
    }
    int changes = 0;
    // Added after the setup, so it counts only what the clicks cause: one change, when the second
    // toggle turns the first one off.
    toggles[0]->onValueChanged.AddListener([&](bool) { ++changes; });

    // The toggles start at x = 0, 100 and 200 and are 50 wide, so (125, 25) is the middle of the
    // second.
    Click(125, 25);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(checks[0]->DrawnColor().a, 0.0f);
    EXPECT_EQ(checks[1]->DrawnColor().a, 1.0f);

    // A click on the toggle that is on would leave none on. The group refuses that until
    // allowSwitchOff is set, and then the same click works.
    Click(125, 25);
    EXPECT_TRUE(toggles[1]->isOn()) << "the group keeps one on";
    group->allowSwitchOff = true;
    Click(125, 25);
    EXPECT_FALSE(toggles[1]->isOn());
}

TEST_F(ControlsTest, DropdownOpensAListAndChoosesARow) {
    auto* canvas = MakeCanvas("Canvas");
    auto* box = Element("Dropdown", canvas, 100, 400, 200, 30);
    Add<hw::Image>(box);
    auto* dropdown = Add<hw::Dropdown>(box);
    auto* caption = Add<hw::Text>(Element("Label", box, 0, 0, 200, 30));
    dropdown->captionText = caption;
    dropdown->AddOptions(std::vector<std::string>{"Easy", "Normal", "Hard"});
    std::vector<int> chosen;
    dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    dropdown->SetValue(1);
    dropdown->SetValue(1);
    EXPECT_EQ(caption->text, "Normal");
    EXPECT_EQ(chosen, std::vector<int>{1}) << "setting the same value reports nothing";

    Click(150, 415);
    ASSERT_TRUE(dropdown->isExpanded());
    // Rows hang below the box, one box-height each: "Hard" is the third.
    hw::Rect row = dropdown->ItemObject(2)->GetComponent<hw::RectTransform>()->ScreenRect();
    // y points up and a row is 30 high, so the third row's lower edge is 400 - 3 x 30 = 310, and
    // the click at 325 hits its middle.
    EXPECT_NEAR(row.y, 400 - 90, 1e-3);
    Click(150, 400 - 75);
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text, "Hard");

    // A press beside the open list closes it and changes nothing.
    Click(150, 415);
    ASSERT_TRUE(dropdown->isExpanded());
    Click(700, 50);
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));

    // Three options make 2 the highest index.
    dropdown->SetValueWithoutNotify(9);
    EXPECT_EQ(dropdown->value(), 2) << "clamped to the options";
}

TEST_F(ControlsTest, InputFieldTakesTypingWhileFocused) {
    auto* canvas = MakeCanvas("Canvas");
    auto* box = Element("Name", canvas, 100, 100, 200, 30);
    Add<hw::Image>(box);
    auto* field = Add<hw::InputField>(box);
    auto* label = Add<hw::Text>(Element("Text", box, 0, 0, 200, 30));
    // The label covers the whole box, so it must let clicks through to the box's image.
    label->raycastTarget = false;
    field->textComponent = label;
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    // The frame runs before the click, so this text is used up while nothing has the focus and
    // cannot turn up in the field later.
    ScriptedInput::Type("ignored");
    Frames(1);
    EXPECT_EQ(field->text(), "") << "typing before focus goes nowhere";

    Click(150, 115);
    EXPECT_TRUE(field->isFocused());
    ScriptedInput::Type("Zoë Smith");
    Frames(1);
    EXPECT_EQ(field->text(), "Zoë S") << "five characters, not five bytes";
    EXPECT_EQ(label->text, "Zoë S");
    ScriptedInput::KeyPress("Backspace");
    Frames(1);
    EXPECT_EQ(field->text(), "Zoë ");
    ScriptedInput::KeyPress("Return");
    Frames(2);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Zoë "});

    // Focus again, type, then press elsewhere: the edit ends there too.
    Click(150, 115);
    // Focusing again keeps the old text, and the letter goes to its end: "Zoë " and "x" make
    // exactly the five characters allowed.
    ScriptedInput::Type("x");
    Frames(1);
    Click(600, 500);
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoë ", "Zoë x"}));

    field->contentType = hw::InputContentType::IntegerNumber;
    field->SetTextWithoutNotify("");
    field->ActivateInputField();
    // Characters an integer cannot hold are dropped before the limit of 5 is counted; otherwise
    // the last 5, sixth in the input, would be lost.
    field->Append("-12a.5");
    EXPECT_EQ(field->text(), "-125");
}

TEST_F(ControlsTest, ScrollListMovesToANormalisedPositionFromCode) {
    auto* canvas = MakeCanvas("Canvas");
    auto* view = Element("View", canvas, 0, 0, 200, 200);
    auto* scroll = Add<hw::ScrollRect>(view);
    scroll->horizontal = true;
    // Content of 400 in a view of 200 leaves 200 of travel on each axis; at y = -200 its top edge
    // meets the view's top.
    auto* content = Element("Content", view, 0, -200, 400, 400);  // top-left at the view's
    scroll->content = content;
    Frames(1);
    struct Case {
        float vertical, horizontal;
        hw::Vector2 position;  // the content's, where it ends
    } cases[] = {
        {0, 0, {0, 0}},         // the bottom-left corner in view
        {1, 1, {-200, -200}},   // the top-right
        {0.25f, 0.5f, {-100, -50}},
        {2, -1, {0, -200}},     // clamped to the ends
    };
    // A position is minus the travel times the normalised value: 0.25 down the vertical gives y =
    // -50, 0.5 across gives x = -100. Note that each case lists vertical first, while the position
    // lists x first.
    for (const Case& c : cases) {
        // No frame runs between setting and reading, so both setters must move the content at
        // once, and setting one axis must not disturb the other.
        scroll->SetVerticalNormalizedPosition(c.vertical);
        scroll->SetHorizontalNormalizedPosition(c.horizontal);
        EXPECT_NEAR(content->anchoredPosition().x, c.position.x, 1e-3) << c.horizontal;
        EXPECT_NEAR(content->anchoredPosition().y, c.position.y, 1e-3) << c.vertical;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), std::clamp(c.vertical, 0.0f, 1.0f),
                    1e-3);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), std::clamp(c.horizontal, 0.0f, 1.0f),
                    1e-3);
    }
}

}  // namespace
