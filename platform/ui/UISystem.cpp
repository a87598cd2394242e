/*
 * Lays out the canvases, finds the graphic under each pointer, and turns raw touches or mouse
 * state into handler calls. PointerEvents feeds Hit and then Process, which runs hover, press,
 * drag, scroll and release in that order on the pointer's own record. Events climb from the object
 * hit to the nearest ancestor with a suitable handler. Edit stamps tell Hit when the last layout
 * or raycast still holds. BuildDrawList walks the same graphics order forward that raycasts walk
 * backward, so what is drawn on top is hit first.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <utility>

#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Shadow.h"

namespace hw {

namespace {

SceneObject* ParentObject(SceneObject* o) {
    Transform* p = o->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// Returns a list of its own, so Execute does not iterate the object's component list while
// handlers run. The dynamic_cast is needed because a handler interface is a separate base beside
// Component.
template <class H>
std::vector<std::pair<Component*, H*>> HandlersOn(SceneObject& o) {
    std::vector<std::pair<Component*, H*>> out;
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && Component::IsKind<H>(*c))
            out.emplace_back(c.get(), dynamic_cast<H*>(c.get()));
    return out;
}

// The first object from `start` up whose enabled components take H.
template <class H>
SceneObject* HandlerObject(SceneObject* start) {
    for (SceneObject* o = start; o; o = ParentObject(o))
        if (!HandlersOn<H>(*o).empty()) return o;
    return nullptr;
}

template <class H, class Fn>
void Execute(SceneObject* o, Fn&& fn) {
    if (!o) return;
    // Enabled state is tested again before each call because an earlier handler may have switched
    // a later component off.
    for (auto [component, handler] : HandlersOn<H>(*o))
        if (component->isActiveAndEnabled()) fn(*handler);
}

bool Contains(const std::vector<SceneObject*>& chain, const SceneObject* o) {
    return std::find(chain.begin(), chain.end(), o) != chain.end();
}

// `parent` is the rect of the nearest element above (null at a root canvas).
void LayoutTree(SceneObject& o, const Rect* parent) {
    if (!o.activeInHierarchy()) return;
    Rect own;
    // An object without a RectTransform hands its parent's rect on to its children unchanged.
    const Rect* below = parent;
    if (auto* r = o.GetComponent<RectTransform>()) {
        // The order matters: the fitter runs before the rect is applied, the group arranges the
        // children after that, and only then is the final rect read for them.
        if (auto* fit = o.GetComponent<ContentSizeFitter>(); fit && fit->enabled()) fit->Fit();
        r->ApplyIn(parent);
        if (auto* group = o.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange();
        own = r->LaidOut(parent);
        // Points at a local, which is valid because the recursion into the children ends before
        // this call returns.
        below = &own;
    }
    for (Transform* child : o.transform()->children()) LayoutTree(*child->gameObject(), below);
    // Clamping waits until the children have been laid out, and is left out while the user is
    // dragging.
    if (auto* scroll = o.GetComponent<ScrollRect>(); scroll && scroll->enabled() && !scroll->dragging())
        scroll->Clamp();
    for (const auto& c : o.components())
        if (!c->isDestroyed() && c->enabled() && Component::IsKind<Selectable>(*c))
            static_cast<Selectable*>(c.get())->RefreshTint();
}

// Collects parents before children and siblings in order, so later entries draw over earlier ones.
// An inactive object hides its whole subtree.
void CollectGraphics(const SceneObject& o, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
        if (!c->isDestroyed() && c->enabled() && Component::IsKind<Graphic>(*c))
            out.push_back(static_cast<Graphic*>(c.get()));
    for (Transform* child : o.transform()->children()) CollectGraphics(*child->gameObject(), out);
}

}  // namespace

UISystem::UISystem(World& world) : world_(world) {}
UISystem::~UISystem() = default;

UISystem* UISystem::Of(const Component& component) {
    SceneObject* o = component.gameObject();
    return o && o->world() ? o->world()->GetSystem<UISystem>() : nullptr;
}

std::vector<Canvas*> UISystem::Canvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : world_.FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) out.push_back(c);
    // The sort is stable, so canvases with equal sortingOrder keep the order in which the world
    // returned them.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Graphic*> UISystem::GraphicsInDrawOrder(const Canvas& canvas) const {
    std::vector<Graphic*> out;
    CollectGraphics(*canvas.gameObject(), out);
    return out;
}

void UISystem::Layout() {
    for (Canvas* c : Canvases()) LayoutTree(*c->gameObject(), nullptr);
    // Stamped after the pass, so edits made by the layout itself do not make it look out of date.
    laidOut_ = Now();
    hasLayout_ = true;
}

// Two equal stamps mean that no edit counter has moved and the screen has kept its size.
UISystem::Stamp UISystem::Now() const {
    return {world_.edits(), Transform::trackedEdits(), TypeInfo::reflectedEdits, Screen::width(),
            Screen::height()};
}

Graphic* UISystem::Raycast(Vector2 p) const { return RaycastAt(p, false); }

// Goes from the last drawn graphic to the first, so the first one that passes the tests is the
// topmost. With laidOut true it tests against the last layout, which the caller must have brought
// up to date.
Graphic* UISystem::RaycastAt(Vector2 p, bool laidOut) const {
    auto canvases = Canvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        auto graphics = GraphicsInDrawOrder(**c);
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            RectTransform* r = g->rectTransform();
            if (!r || !(laidOut ? r->ContainsLaidOut(p) : r->ContainsScreenPoint(p))) continue;
            Rect clip;
            // Points exactly on the clip rect's edge still count as inside.
            if (RectMask2D::ClipRect(*g->gameObject(), clip) &&
                (p.x < clip.xMin() || p.x > clip.xMax() || p.y < clip.yMin() || p.y > clip.yMax()))
                continue;
            if (!CanvasGroup::GroupsBlockRaycasts(*g->gameObject())) continue;
            return g;
        }
    }
    return nullptr;
}

UIDrawList UISystem::BuildDrawList() const {
    UIDrawList out;
    for (Canvas* canvas : Canvases()) {
        for (Graphic* g : GraphicsInDrawOrder(*canvas)) {
            // The graphic's commands are held back so that its effect copies enter the list first
            // and end up beneath it. Each shadow copies only these commands, never another
            // shadow's copies: two shadows with one offset each add two copies per command.
            UIDrawList own;
            g->Populate(own);
            if (own.empty()) continue;
            for (Shadow* s : g->gameObject()->GetComponents<Shadow>()) {
                if (!s->enabled()) continue;
                for (Vector2 off : s->Offsets()) {
                    // The offset passes through the graphic's transform before it is added to the
                    // screen corners.
                    Vector3 d = g->transform()->TransformVector({off.x, off.y, 0});
                    for (const UIDrawCommand& cmd : own) {
                        UIDrawCommand copy = cmd;
                        for (Vector2& v : copy.corners) v += {d.x, d.y};
                        for (Vector2& v : copy.polygon) v += {d.x, d.y};
                        copy.color = s->effectColor;
                        // A shadow alpha of 0.5 under a graphic at 0.4 gives 0.2.
                        if (s->useGraphicAlpha) copy.color.a *= cmd.color.a;
                        copy.effect = true;
                        out.push_back(std::move(copy));
                    }
                }
            }
            for (UIDrawCommand& cmd : own) out.push_back(std::move(cmd));
        }
    }
    return out;
}

SceneObject* UISystem::selected() const { return selected_.Get(); }

void UISystem::SetSelected(SceneObject* object) {
    if (object == selected_.Get()) return;
    SceneObject* old = selected_.Get();
    // Stored before either callback, so a deselect handler that asks for the selection gets the
    // new one. If that handler selects something else, the check below keeps the outdated object
    // from receiving OnSelect.
    selected_ = object;
    Execute<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselect(); });
    if (selected_.Get() == object)
        Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

void UISystem::PointerEvents() {
    const auto& touches = Input::touches();
    // While there are touches the mouse is not processed at all.
    if (!touches.empty()) {
        for (const Touch& t : touches) {
            Pointer& p = pointers_[t.fingerId];
            p.data.pointerId = t.fingerId;
            p.seen = true;
            bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            bool began = t.phase == TouchPhase::Began;
            Process(p, t.position, Hit(p, t.position, began || ended, {}), began, ended,
                    t.phase == TouchPhase::Canceled, {});
        }
    } else {
        Pointer& p = pointers_[PointerEventData::kMouse];
        p.data.pointerId = PointerEventData::kMouse;
        p.seen = true;
        Vector3 m = Input::mousePosition();
        // A locked pointer aims the view, not the interface: it points at nothing.
        const bool locked = Cursor::lockState() == CursorLockMode::Locked;
        Vector2 at = locked ? Vector2{-1, -1} : Vector2{m.x, m.y};
        const bool pressed = Input::GetMouseButtonDown(0), released = Input::GetMouseButtonUp(0);
        const Vector2 scroll = Input::mouseScrollDelta();
        // Drops the remembered hit, so the first frame after unlocking looks again instead of
        // reusing an old answer.
        if (locked) p.hasHit = false;
        SceneObject* hit = locked ? nullptr : Hit(p, at, pressed || released, scroll);
        Process(p, at, hit, pressed, released, false, scroll);
    }
    // Fingers that have gone (ended last frame, or vanished) leave their elements.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        Pointer& p = it->second;
        bool finger = it->first != PointerEventData::kMouse;
        bool gone = finger && (!p.seen || !p.down);
        // A finger that vanished while down is released as cancelled: its press target gets the up
        // event and any drag ends, but no click follows.
        if (finger && !p.seen && p.down) Release(p, nullptr, true);
        if (gone) {
            // Hovering over nothing sends the exit events, which must happen before the record is
            // erased.
            Hover(p, nullptr);
            it = pointers_.erase(it);
        } else {
            // Cleared for the next frame, in which a finger has to be reported again to keep its
            // record.
            p.seen = false;
            ++it;
        }
    }
    if (SceneObject* s = selected_.Get())
        Execute<UpdateSelectedHandler>(s, [](UpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

SceneObject* UISystem::Hit(Pointer& p, Vector2 position, bool button, Vector2 scroll) {
    // A pointer that has not moved over a tree nothing has changed in is over what
    // it was over: no layout, no raycast. Presses, releases and the wheel always look.
    const Stamp now = Now();
    // The remembered hit is reused only if position and stamp both match.
    if (p.hasHit && !button && scroll.x == 0 && scroll.y == 0 && p.hitAt == position &&
        p.hitStamp == now)
        return p.hit.Get();
    // Pointers handled in the same frame share one layout as long as nothing is edited between
    // them.
    if (!hasLayout_ || !(laidOut_ == now)) Layout();
    Graphic* g = RaycastAt(position, true);
    p.hit = g ? g->gameObject() : nullptr;
    p.hitAt = position;
    // Read again instead of reusing now, because Layout may have moved the counters and the old
    // stamp would then not match next time.
    p.hitStamp = Now();
    p.hasHit = true;
    return p.hit.Get();
}

void UISystem::Process(Pointer& p, Vector2 position, SceneObject* hit, bool pressed, bool released,
                       bool canceled, Vector2 scroll) {
    PointerEventData& d = p.data;
    // The first sample has no earlier position, so its delta is zero rather than a jump from the
    // origin.
    d.delta = p.hasLast ? position - p.last : Vector2{};
    p.last = position;
    p.hasLast = true;
    d.position = position;
    d.scrollDelta = scroll;
    d.button = 0;
    Hover(p, hit);
    if (pressed) Press(p, hit);
    // Skipped in the frame of the press; movement counts from the next one.
    if (p.down && !pressed) Drag(p);
    if (scroll.x != 0 || scroll.y != 0) {
        SceneObject* target = HandlerObject<ScrollHandler>(hit);
        Execute<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(d); });
    }
    // Press and release may fall in the same frame; since Press has already set down, the release
    // still completes the click.
    if (released && p.down) Release(p, hit, canceled);
}

// Compares the full ancestor chains of the old and new hit. Moving from child B to child C of A
// sends exit to B and enter to C, while A hears nothing. Exits go out before enters, and
// pointerEnter already names the new hit during both.
void UISystem::Hover(Pointer& p, SceneObject* hit) {
    std::vector<SceneObject*> now;
    for (SceneObject* o = hit; o; o = ParentObject(o)) now.push_back(o);
    std::vector<SceneObject*> before;
    for (const auto& r : p.hovered)
        if (SceneObject* o = r.Get()) before.push_back(o);
    p.data.pointerEnter = hit;
    for (SceneObject* o : before)
        if (!Contains(now, o))
            Execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(p.data); });
    for (SceneObject* o : now)
        if (!Contains(before, o))
            Execute<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.OnPointerEnter(p.data); });
    p.hovered.assign(now.begin(), now.end());
}

void UISystem::Press(Pointer& p, SceneObject* hit) {
    PointerEventData& d = p.data;
    // The drag threshold is measured from this point.
    d.pressPosition = d.position;
    d.dragging = false;
    d.delta = {};
    p.down = true;
    // Pressing anything but the selected element deselects it.
    if (HandlerObject<SelectHandler>(hit) != selected_.Get()) SetSelected(nullptr);
    SceneObject* press = HandlerObject<PointerDownHandler>(hit);
    // An object that takes only clicks is remembered as the press target too, so that Release can
    // match it.
    if (press)
        Execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
    else
        press = HandlerObject<PointerClickHandler>(hit);
    d.pointerPress = press;
    SceneObject* drag = HandlerObject<DragHandler>(hit);
    d.pointerDrag = drag;
    p.useDragThreshold = true;
    if (drag)
        for (auto [c, h] : HandlersOn<DragHandler>(*drag)) {
            (void)c;
            // One handler that declines the threshold is enough to drop it for the object. Slider
            // does so, and its drag begins with the first movement.
            p.useDragThreshold = p.useDragThreshold && h->UseDragThreshold();
        }
}

void UISystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    SceneObject* drag = d.pointerDrag.Get();
    // A pointer held still sends no drag events.
    if (!drag || d.delta.sqrMagnitude() == 0) return;
    if (!d.dragging) {
        float t = DragHandler::kDragThreshold;
        // Compares squared lengths, which avoids a square root; a move of exactly the threshold
        // already starts the drag.
        if (p.useDragThreshold && (d.position - d.pressPosition).sqrMagnitude() < t * t) return;
        Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // A drag taken by something else (a scroll list under a button) ends the press.
        SceneObject* press = d.pointerPress.Get();
        if (press && press != drag) {
            Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
            // With the press target forgotten, Release sends it neither a second up event nor a
            // click.
            d.pointerPress.Reset();
        }
    }
    Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(d); });
}

void UISystem::Release(Pointer& p, SceneObject* hit, bool canceled) {
    PointerEventData& d = p.data;
    SceneObject* press = d.pointerPress.Get();
    if (press) Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    // The click needs the same handler object at press and release. Letting go over a different
    // child of the same button therefore still clicks it.
    if (press && !canceled && press == HandlerObject<PointerClickHandler>(hit))
        Execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging)
        if (SceneObject* drag = d.pointerDrag.Get())
            Execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared only after the handlers have run, so they can still read the press and drag targets
    // from the event data.
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    d.dragging = false;
    p.down = false;
}

void UISystem::BeginGUI() {
    // Lays out whether or not the stamp has changed, which also refreshes the tints before the
    // pass begins.
    Layout();
    GUI::BeginPass();
}

void UISystem::EndGUI() { GUI::EndPass(); }

void UISystem::SceneLoaded() {
    // Pointer records and the selection are dropped without exit, up or deselect events, and the
    // next Hit has to lay out afresh.
    pointers_.clear();
    hasLayout_ = false;
    selected_.Reset();
}

}  // namespace hw
