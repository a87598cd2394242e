/*
 * Keeps a selected index into options, mirrors it in a caption, and builds a pop-up list on
 * demand. Show creates two objects under the root canvas, a full-size blocker and the list with
 * one button per option; clicking the blocker calls Hide, and clicking an item calls Hide and then
 * SetValue. Value changes go through Set, which clamps, refreshes the caption and optionally
 * notifies. The list exists only while open, so whether list_ is set is the expanded state.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hw {

void DropdownOption::Bind(TypeBuilder<DropdownOption>& b) {
    b.Field("text", &DropdownOption::text);
    b.Field("image", &DropdownOption::image);
}

void Dropdown::Bind(TypeBuilder<Dropdown>& b) {
    b.Field("captionText", &Dropdown::captionText);
    b.Field("captionImage", &Dropdown::captionImage);
    b.Field("options", &Dropdown::options);
    b.Property("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify);
    b.Field("itemHeight", &Dropdown::itemHeight);
    b.Field("onValueChanged", &Dropdown::onValueChanged);
    b.Method("SetValue", &Dropdown::SetValue);
    b.Method("Show", &Dropdown::Show);
    b.Method("Hide", &Dropdown::Hide);
    b.Method("RefreshShownValue", &Dropdown::RefreshShownValue);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0. With no options last is 0, so the value is
    // 0.
    int last = std::max(0, static_cast<int>(options.size()) - 1);
    v = std::clamp(v, 0, last);
    // An unchanged value neither refreshes the caption nor notifies. Code that edits options has
    // to call RefreshShownValue itself, as AddOptions does.
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The index can be out of range when options is empty or was shortened directly. The caption
    // is then blank and the image is disabled.
    const DropdownOption* shown =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<size_t>(value_)]
                                                                 : nullptr;
    if (Text* caption = captionText.Get()) caption->text = shown ? shown->text : "";
    if (Image* image = captionImage.Get()) {
        image->sprite = shown ? shown->image : AssetRef<Sprite>();
        image->SetEnabled(shown && shown->image);
    }
}

bool Dropdown::isExpanded() const { return static_cast<bool>(list_); }

SceneObject* Dropdown::ItemObject(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<size_t>(index)].Get();
}

void Dropdown::Show() {
    if (isExpanded() || !IsInteractable() || !isActiveAndEnabled()) return;
    auto* self = GetComponent<RectTransform>();
    Canvas* canvas = self ? self->rootCanvas() : nullptr;
    World* world = gameObject()->world();
    if (!canvas || !world) {
        Debug::LogWarning("Dropdown '" + name() + "' is not on a canvas; its list cannot open");
        return;
    }
    Transform* root = canvas->transform();

    // Catches a press anywhere else, so the list closes as players expect.
    SceneObject* blocker = world->CreateObject("Blocker", root);
    // Anchored to all four corners with no size delta, the blocker covers the whole canvas. It is
    // created before the list, so as the earlier sibling it draws beneath it.
    auto* br = blocker->AddComponent<RectTransform>();
    br->SetAnchors({0, 0}, {1, 1});
    br->SetSizeDelta({0, 0});
    br->SetAnchoredPosition({0, 0});
    blocker->AddComponent<Graphic>()->color = Color::clear();
    // The listeners hold a Ref rather than this, so a click after the dropdown is destroyed does
    // nothing.
    Ref<Dropdown> me(this);
    blocker->AddComponent<Button>()->onClick.AddListener([me] {
        if (me) me->Hide();
    });
    blocker_ = blocker;

    // The list hangs from the dropdown's lower edge, in canvas space.
    auto corners = self->GetWorldCorners();
    Vector3 lowerLeft = root->InverseTransformPoint(corners[0]);
    Vector3 lowerRight = root->InverseTransformPoint(corners[3]);
    float width = lowerRight.x - lowerLeft.x;
    // Without a positive itemHeight, rows are as tall as the dropdown itself.
    float rowHeight = itemHeight > 0 ? itemHeight : self->size().y;
    int count = static_cast<int>(options.size());

    SceneObject* list = world->CreateObject("Dropdown List", root);
    auto* lr = list->AddComponent<RectTransform>();
    lr->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the list's top left corner, so the list grows down from the dropdown's lower
    // edge. Three rows of 30 make it 90 high.
    lr->SetPivot({0, 1});
    lr->SetSizeDelta({width, rowHeight * static_cast<float>(count)});
    Vector2 ref = lr->AnchorReference();
    // An anchored position is relative to the anchor reference, so that point is subtracted from
    // the canvas-space corner.
    lr->SetAnchoredPosition(Vector2{lowerLeft.x, lowerLeft.y} - ref);
    list->AddComponent<Image>()->color = Color::white();
    list_ = list;

    int fontSize = captionText ? captionText->fontSize : 14;
    items_.clear();
    for (int i = 0; i < count; ++i) {
        SceneObject* item = world->CreateObject("Item " + std::to_string(i), list->transform());
        auto* ir = item->AddComponent<RectTransform>();
        ir->SetPivot({0.5f, 1});
        ir->SetAnchors({0, 1}, {1, 1});
        ir->SetSizeDelta({0, rowHeight});
        // Rows are pinned to the list's top edge and step down: with a row height of 30, row 2
        // sits at -60.
        ir->SetAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
        auto* bg = item->AddComponent<Image>();
        bg->color = i == value_ ? Color{0.8f, 0.8f, 0.8f, 1} : Color::white();
        auto* button = item->AddComponent<Button>();
        button->onClick.AddListener([me, i] {
            if (!me) return;
            // Hiding first means the list is already closed when onValueChanged listeners run. The
            // index is captured by value, so clearing items_ does not affect it.
            me->Hide();
            me->SetValue(i);
        });
        SceneObject* label = world->CreateObject("Item Label", item->transform());
        auto* lrt = label->AddComponent<RectTransform>();
        lrt->SetAnchors({0, 0}, {1, 1});
        // The label stretches with its row but is 20 units narrower.
        lrt->SetSizeDelta({-20, 0});
        lrt->SetAnchoredPosition({0, 0});
        auto* text = label->AddComponent<Text>();
        text->text = options[static_cast<size_t>(i)].text;
        text->fontSize = fontSize;
        text->color = Color::black();
        text->alignment = TextAnchor::MiddleLeft;
        // The label takes no pointer hits, leaving them to the item behind it.
        text->raycastTarget = false;
        items_.push_back(item);
    }
}

void Dropdown::Hide() {
    // The items are children of the list, so only their references need clearing. Each Ref is
    // reset even if its object is already gone, which makes a repeated Hide harmless.
    for (Ref<SceneObject>* r : {&list_, &blocker_}) {
        if (SceneObject* o = r->Get()) {
            o->SetActive(false);
            if (o->world()) o->world()->Destroy(o);
        }
        r->Reset();
    }
    items_.clear();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    // Options may have changed while disabled, so the value is clamped again without notifying.
    // Set returns early when nothing changed, hence the separate refresh.
    Set(value_, false);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The list and blocker hang under the canvas, not under this object, so disabling the dropdown
    // would not hide them.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Show();
}

}  // namespace hw
