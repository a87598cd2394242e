/*
 * Owns the scene objects and drives their lives: creation, activation, the per-frame hooks,
 * reparenting and destruction. An object is first built, then made live, and its components get
 * Awake and OnEnable as it becomes active; Start waits in a queue until the next RunStarts().
 * Step() runs one frame in a fixed order and leaves queued destructions and scene switches to its
 * end. Hooks may change the world while it is being walked, so loops use indices or Ref copies,
 * and destroyed components are nulled in the hook lists and removed later by CompactLists().
 */
#include "platform/objects/World.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/time/Time.h"

namespace hw {

// previous_ is saved in the initializer, before the body replaces current_, so worlds can nest and
// the destructor can restore the outer one.
World::World() : previous_(current_) {
    current_ = this;
    Time::Reset();
}

World::~World() {
    // Hooks do not run at teardown; objects just go, children with their parents.
    pendingBuild_ = nullptr;
    routines_.Clear();
    systems_.clear();
    // Flags every component before the first object is freed, so the flag already holds while the
    // objects go one by one.
    for (auto& o : objects_)
        for (auto& c : o->components_) c->destroyed_ = true;
    objects_.clear();
    Changed();
    // Leaves current_ alone if another world has become current since.
    if (current_ == this) current_ = previous_;
}

// The Transform is made here and is the first component of every object. A parent that belongs to
// another world is ignored, and the new object becomes a root.
SceneObject* World::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject());
    SceneObject& o = *object;
    o.name_ = std::move(name);
    o.world_ = this;
    o.sceneHandle_ = sceneHandle_;
    auto transform = std::make_unique<Transform>();
    transform->object_ = &o;
    transform->type_ = &TypeRegistry::Get<Transform>();
    o.transform_ = transform.get();
    o.components_.push_back(std::move(transform));
    objects_.push_back(std::move(object));
    Changed();
    if (parent && parent->gameObject() && parent->gameObject()->world_ == this) {
        o.transform_->parent_ = parent;
        parent->children_.push_back(o.transform_);
        o.sceneHandle_ = parent->gameObject()->sceneHandle_;
    }
    // During construction no hook runs yet; EndConstruction() makes the object live once the whole
    // batch is built. Outside it, MakeLive() runs at once.
    if (constructionDepth_ > 0) {
        constructed_.push_back(&o);
    } else {
        MakeLive(o);
    }
    return &o;
}

void World::MakeLive(SceneObject& o) {
    // Objects under a parent that is not yet live go live with that parent.
    Transform* p = o.transform_->parent_;
    if (p && !p->gameObject()->live_) return;
    std::vector<SceneObject*> tree;
    auto collect = [&](auto& self, SceneObject& x) -> void {
        if (x.live_ || x.destroying_) return;
        // The whole subtree is marked live before RefreshActive() runs any hook, so an Awake finds
        // its descendants live already. Objects that are live or being destroyed are skipped along
        // with what is below them.
        x.live_ = true;
        tree.push_back(&x);
        for (Transform* c : x.transform_->children_) self(self, *c->gameObject());
    };
    collect(collect, o);
    bool parentActive = !p || p->gameObject()->activeInHierarchy_;
    RefreshActive(o, parentActive);
}

Component* World::AddComponent(SceneObject& o, const TypeInfo& type) {
    if (!type.isComponent || !type.create) {
        Debug::LogError("Cannot add '" + type.name + "' to '" + o.name_ +
                        "': not a component that can be made");
        return nullptr;
    }
    // Asking for a Transform logs an error but still returns the existing one, so the caller gets
    // a usable component.
    if (type.cppType == std::type_index(typeid(Transform))) {
        Debug::LogError("'" + o.name_ + "' already has its Transform");
        return o.transform_;
    }
    std::unique_ptr<Component> component = type.create();
    Component& c = *component;
    c.object_ = &o;
    c.type_ = &type;
    o.components_.push_back(std::move(component));
    Changed();
    Track(c);
    // On a live, active object Awake and OnEnable run inside this call, before the caller gets the
    // pointer. Otherwise they wait until the object becomes active.
    if (o.live_ && o.activeInHierarchy_) Activate(c);
    return &c;
}

// A component enters the lists once, when it is added, and stays there while disabled; RunHook()
// checks its state on each pass. The lists thus keep the order in which components were added.
void World::Track(Component& c) {
    if (c.type_->hooks & kHookUpdate) updateList_.push_back(&c);
    if (c.type_->hooks & kHookLateUpdate) lateUpdateList_.push_back(&c);
    if (c.type_->hooks & kHookOnGUI) guiList_.push_back(&c);
}

void World::Activate(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        // Set before the call, so that an Awake which leads back here does not run twice.
        // enabledCalled_ is set ahead of OnEnable for the same reason.
        c.awoken_ = true;
        if (c.type_->hooks & kHookAwake) c.Awake();
    }
    // Awake may have disabled it or deactivated the object.
    if (c.enabled_ && !c.enabledCalled_ && c.object_->activeInHierarchy_ && !c.destroyed_) {
        c.enabledCalled_ = true;
        if (c.type_->hooks & kHookOnEnable) c.OnEnable();
        // Re-enabling before the first Start can queue a component twice; RunStarts() skips the
        // second entry through started_.
        if (!c.started_) startQueue_.push_back(&c);
    }
}

// enabledCalled_ pairs the hooks: OnDisable runs just for a component that has been enabled, and
// at most once for each time.
void World::Deactivate(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        if (c.type_->hooks & kHookOnDisable) c.OnDisable();
    }
}

void World::RefreshActive(SceneObject& o, bool parentActive) {
    bool now = o.live_ && !o.destroying_ && o.activeSelf_ && parentActive;
    // Nothing changed for this object, so nothing changes below it either, and the subtree is left
    // unvisited. An inactive child under a parent that is switched on ends here, for example.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    Changed();
    // Hooks may add components; index, and stop if the object flips again.
    for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_ == now; ++i) {
        Component& c = *o.components_[i];
        if (now) {
            Activate(c);
        } else {
            Deactivate(c);
            // Routines end when the object goes inactive. Disabling only the component, through
            // SetComponentEnabled(), does not stop them.
            routines_.StopAll(&c);
        }
    }
    // Copied as Refs because the hooks of one child may reparent or destroy another, which would
    // upset a loop over children_ itself.
    std::vector<Ref<SceneObject>> children;
    for (Transform* t : o.transform_->children_) children.emplace_back(t->gameObject());
    // Reads the object's current state instead of now, since a hook may have flipped it in the
    // meantime.
    for (auto& child : children)
        if (SceneObject* so = child.Get()) RefreshActive(*so, o.activeInHierarchy_);
}

void World::SetObjectActive(SceneObject& o, bool value) {
    if (o.activeSelf_ == value) return;
    o.activeSelf_ = value;
    // Before the object is live only the flag is stored; MakeLive() applies it later.
    if (!o.live_) return;
    Transform* p = o.transform_->parent_;
    RefreshActive(o, !p || p->gameObject()->activeInHierarchy_);
}

void World::SetComponentEnabled(Component& c, bool value) {
    if (c.enabled_ == value || c.destroyed_) return;
    c.enabled_ = value;
    ++edits_;
    // Under an inactive object the flag is just remembered, and Activate() reads it when the
    // object comes on.
    if (!c.object_->live_ || !c.object_->activeInHierarchy_) return;
    if (value)
        Activate(c);
    else
        Deactivate(c);
}

bool World::SetParent(Transform& child, Transform* parent, bool worldPositionStays) {
    if (parent == child.parent_) return true;
    // Refuses a parent that lies below the child, which would turn the tree into a loop, and a
    // parent that belongs to another world.
    if (parent && (parent->IsChildOf(child) || parent->gameObject()->world_ != this)) {
        Debug::LogError("Cannot parent '" + child.name() + "' under '" + parent->name() +
                        "': that would make a cycle");
        return false;
    }
    // The world placement must be read before the links change, because afterwards it would be
    // worked out from the new parent.
    Vector3 pos = child.position();
    Quaternion rot = child.rotation();
    Vector3 scale = child.lossyScale();
    if (Transform* old = child.parent_) {
        auto& sib = old->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &child), sib.end());
    }
    child.parent_ = parent;
    if (parent) parent->children_.push_back(&child);
    child.Moved();
    ++edits_;
    // A UI element that changes parent changes the draw order, where it lands or not.
    if (child.tracked_ || (parent && parent->tracked_)) ++Transform::trackedEdits_;
    if (worldPositionStays) {
        child.SetPosition(pos);
        child.SetRotation(rot);
        // Local scale is the old world scale divided by the new parent's. A child of world scale 2
        // under a parent of scale 4 gets 0.5. On an axis where the parent's scale is 0 the world
        // value is kept, which avoids dividing by zero.
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        child.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    SceneObject& o = *child.gameObject();
    if (parent) {
        SceneObject& po = *parent->gameObject();
        // A child takes its new parent's scene; going live follows the parent too.
        o.sceneHandle_ = po.sceneHandle_;
        // Runs after the links and placement are final, so hooks set off by the change see the
        // object in its new place. A root counts as having an active parent.
        if (o.live_) RefreshActive(o, po.activeInHierarchy_);
    } else if (o.live_) {
        RefreshActive(o, true);
    }
    return true;
}

// Only queues the target; ProcessDestructions() does the work at the end of a frame. The Ref lets
// the target vanish in the meantime without leaving a dangling entry.
void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (auto* t = dynamic_cast<Transform*>(target)) {
        Debug::LogError("Cannot destroy the Transform of '" + t->name() +
                        "'; destroy the object instead");
        return;
    }
    // A negative, infinite or NaN delay counts as 0, so the target goes at the next chance.
    double wait = std::isfinite(delay) && delay > 0 ? delay : 0;
    pendingDestroy_.push_back({Ref<Object>(target), Time::timeAsDouble() + wait});
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    if (object->transform_->parent_) {
        Debug::LogWarning("'" + object->name_ + "' is kept across loads only as a root object");
        return;
    }
    auto mark = [](auto& self, SceneObject& o) -> void {
        // The whole subtree takes handle -1. Objects created or parented under it later copy the
        // handle from their parent.
        o.sceneHandle_ = -1;
        for (Transform* c : o.transform_->children_) self(self, *c->gameObject());
    };
    mark(mark, *object);
}

// Calls nest, and just the outermost EndConstruction() makes the objects live. CreateObject()
// checks the depth to decide whether to wait.
void World::BeginConstruction() {
    ++constructionDepth_;
}

void World::EndConstruction() {
    // An unmatched call is ignored, so the depth cannot drop below zero.
    if (constructionDepth_ == 0) return;
    if (--constructionDepth_ > 0) return;
    // Moved to Refs, and constructed_ cleared, before any hook runs: hooks may destroy objects of
    // this batch or start a construction of their own. Objects are taken in creation order; one
    // that went live with its parent is passed over by MakeLive().
    std::vector<Ref<SceneObject>> built;
    for (SceneObject* o : constructed_) built.emplace_back(o);
    constructed_.clear();
    for (auto& r : built)
        if (SceneObject* o = r.Get()) MakeLive(*o);
}

// A bare name matches any active object, in creation order. With a slash the first part must be a
// root: "Hall/Door" gives first "Hall" and rest "Door", and "/Hall/Door" gives the same once its
// leading slash is dropped. If a root of that name lacks the path, the search goes on to the next
// one.
SceneObject* World::Find(std::string_view nameOrPath) const {
    std::string_view first = nameOrPath;
    std::string_view rest;
    bool path = false;
    if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        path = true;
        if (slash == 0) {  // "/Root/Child" names a root
            nameOrPath.remove_prefix(1);
            slash = nameOrPath.find('/');
        }
        first = nameOrPath.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    }
    for (const auto& o : objects_) {
        if (o->destroying_ || !o->activeInHierarchy_ || o->name_ != first) continue;
        if (!path) return o.get();
        if (o->transform_->parent_) continue;
        if (Transform* t = o->transform_->Find(rest); t && t->gameObject()->activeInHierarchy_)
            return t->gameObject();
    }
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroying_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->destroying_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

// Unlike the searches above, this includes inactive objects, which UnloadScene() needs to clear
// them as well.
std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->destroying_ && !o->transform_->parent_) out.push_back(o.get());
    return out;
}

// Only records the request, so the calling hook finishes in the old scene. Step() switches at the
// end of the frame, and a later request in the same frame replaces an earlier one.
void World::RequestSceneSwitch(std::string sceneName, std::function<void(World&)> build) {
    pendingSceneName_ = std::move(sceneName);
    pendingBuild_ = std::move(build);
}

void World::UnloadScene() {
    // Held as Refs because an OnDestroy run for one root may take others with it.
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* o : RootObjects())
        if (!o->isPersistent()) roots.emplace_back(o);
    for (auto& r : roots)
        if (SceneObject* o = r.Get()) DestroyNow(*o);
    CompactLists();
}

void World::RunStarts() {
    // Start may enable others that then need their own Start this frame.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c || c->started_ || c->destroyed_) continue;
        if (!c->enabled_ || !c->object_->activeInHierarchy_) continue;  // queued again on enable
        // Set before the call, so Start cannot run a second time for a duplicate entry.
        c->started_ = true;
        if (c->type_->hooks & kHookStart) c->Start();
    }
    startQueue_.clear();
}

void World::RunHook(std::vector<Component*>& list, void (Component::*hook)()) {
    // Components added during the pass have not started, so they wait for the next frame.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy_)
            (c->*hook)();
    }
}

void World::Step(double realDelta) {
    // 1. Input: key edges belong to this frame.
    Time::BeginFrame(realDelta);
    for (auto& s : systems_) s->ReadInput();

    // 2. Physics in fixed steps of game time; at most 8, so a long hitch cannot spiral.
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    // With 2.5 fixed steps of time saved up, two run and half a step carries over to the next
    // frame. The 1e-9 keeps rounding from putting off a step that is due.
    while (fixedAccumulator_ + 1e-9 >= Time::kFixedDeltaTime && steps < 8) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        for (auto& s : systems_) s->FixedStep(Time::kFixedDeltaTime);
    }
    // After a full 8 steps, at most one step of backlog is kept; the rest of that game time is
    // dropped for physics.
    if (steps == 8) fixedAccumulator_ = std::min(fixedAccumulator_, double{Time::kFixedDeltaTime});

    // 3. Start, before anyone's first Update.
    RunStarts();

    // 4. UI pointer events and the touch-controls layer, so Update sees this frame's clicks.
    for (auto& s : systems_) s->PointerEvents();

    // 5. Update.
    RunHook(updateList_, &Component::Update);

    // 6. Routines, then delayed calls.
    routines_.Tick(Time::frameCount());
    delayedCalls_.Tick();

    // 7. Tweens, animation, navigation agents.
    for (auto& s : systems_) s->Animate();

    // 8. LateUpdate: cameras follow what moved this frame.
    RunHook(lateUpdateList_, &Component::LateUpdate);

    // 9. GUI pass, then drawing.
    for (auto& s : systems_) s->BeginGUI();
    RunHook(guiList_, &Component::OnGUI);
    for (auto& s : systems_) s->EndGUI();
    // Headless worlds skip just the drawing; the GUI pass above still runs.
    if (!headless_)
        for (auto& s : systems_) s->Render();

    // 10. Destructions, then a pending scene switch.
    ProcessDestructions();
    if (pendingBuild_) {
        // Taken out and cleared before it runs, so a switch requested during the unload or the
        // build is kept for the next frame and not wiped.
        auto build = std::move(pendingBuild_);
        pendingBuild_ = nullptr;
        UnloadScene();
        // Raised after the unload and before the build, so the new objects carry the new handle.
        ++sceneHandle_;
        sceneName_ = pendingSceneName_;
        BeginConstruction();
        build(*this);
        // Awake and OnEnable of the new scene run in here, so SceneLoaded() comes after them.
        // Their Start waits for the next Step().
        EndConstruction();
        for (auto& s : systems_) s->SceneLoaded();
    }
    CompactLists();
    for (auto& s : systems_) s->EndFrame();
}

void World::ProcessDestructions() {
    // Hooks may destroy more; keep going until nothing due is left, within reason.
    for (int round = 0; round < 64 && !pendingDestroy_.empty(); ++round) {
        const double now = Time::timeAsDouble();
        std::vector<PendingDestroy> due, later;
        // Splits the queue by time. An object destroyed without delay from a hook is due at once
        // and is picked up in the next round; what is left after 64 rounds waits for the next
        // frame.
        for (auto& p : pendingDestroy_) (p.due <= now + 1e-9 ? due : later).push_back(p);
        // The queue is replaced before any hook runs, so hooks can append to it while due is being
        // walked.
        pendingDestroy_ = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            Object* target = p.target.Get();
            // The target may be gone already, for instance a child queued together with its
            // parent.
            if (!target) continue;
            if (auto* o = dynamic_cast<SceneObject*>(target))
                DestroyNow(*o);
            else if (auto* c = dynamic_cast<Component*>(target))
                DestroyNow(*c);
        }
    }
}

// Takes the subtree down in phases: mark, disable, OnDestroy, tell the systems, unlink, free. Each
// phase covers the whole tree before the next begins, so the hooks of one object can still reach
// the others.
void World::DestroyNow(SceneObject& root) {
    if (root.destroying_) return;
    std::vector<SceneObject*> tree;
    auto collect = [&](auto& self, SceneObject& o) -> void {
        if (o.destroying_) return;
        tree.push_back(&o);
        for (Transform* c : o.transform_->children_) self(self, *c->gameObject());
    };
    collect(collect, root);
    // Marked before any hook, so a nested call for a part of this tree returns at once and the
    // searches no longer find it.
    for (SceneObject* o : tree) o->destroying_ = true;
    Changed();
    for (SceneObject* o : tree)
        for (auto& c : o->components_) {
            Deactivate(*c);
            routines_.StopAll(c.get());
            delayedCalls_.Cancel(*c);
        }
    for (SceneObject* o : tree)
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            // A component that never had its Awake gets no OnDestroy either.
            if (c->awoken_ && (c->type_->hooks & kHookOnDestroy)) c->OnDestroy();
        }
    for (SceneObject* o : tree)
        for (auto& c : o->components_)
            for (auto& s : systems_) s->ComponentDestroyed(*c);
    // Only the root has to be unlinked from outside; links inside the tree go when its objects are
    // freed.
    if (Transform* p = root.transform_->parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root.transform_), sib.end());
        root.transform_->parent_ = nullptr;
        root.transform_->Moved();
    }
    for (SceneObject* o : tree) o->activeInHierarchy_ = false;
    listsDirty_ = true;
    Changed();
    // Free children before parents, each exactly once.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) FreeObject(**it);
}

// Clears the raw pointers held in the hook lists, the start queue and the construction list before
// erasing the object, since the erase ends the life of its components.
void World::FreeObject(SceneObject& o) {
    for (auto& c : o.components_) {
        std::replace(updateList_.begin(), updateList_.end(), c.get(),
                     static_cast<Component*>(nullptr));
        std::replace(lateUpdateList_.begin(), lateUpdateList_.end(), c.get(),
                     static_cast<Component*>(nullptr));
        std::replace(guiList_.begin(), guiList_.end(), c.get(), static_cast<Component*>(nullptr));
        std::replace(startQueue_.begin(), startQueue_.end(), c.get(),
                     static_cast<Component*>(nullptr));
    }
    constructed_.erase(std::remove(constructed_.begin(), constructed_.end(), &o),
                       constructed_.end());
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& p) { return p.get() == &o; });
    if (it != objects_.end()) objects_.erase(it);
    Changed();
}

// Removes one component and leaves its object alone. The order matches the subtree version:
// disable, stop routines and delayed calls, OnDestroy, then notify the systems while the component
// still exists.
void World::DestroyNow(Component& c) {
    if (c.destroyed_) return;
    SceneObject& o = *c.object_;
    Deactivate(c);
    routines_.StopAll(&c);
    delayedCalls_.Cancel(c);
    c.destroyed_ = true;
    Changed();
    if (c.awoken_ && (c.type_->hooks & kHookOnDestroy)) c.OnDestroy();
    for (auto& s : systems_) s->ComponentDestroyed(c);
    listsDirty_ = true;
    for (auto* list : {&updateList_, &lateUpdateList_, &guiList_, &startQueue_})
        std::replace(list->begin(), list->end(), &c, static_cast<Component*>(nullptr));
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    // This frees the component, so c must not be touched from here on.
    if (it != o.components_.end()) o.components_.erase(it);
    Changed();
}

// Called between passes, as erasing entries would shift the positions RunHook() counts on. The
// start queue is left out because RunStarts() empties it.
void World::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    for (auto* list : {&updateList_, &lateUpdateList_, &guiList_})
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
}

// The free functions act on the current world and do nothing, or return null, when there is none.
void Destroy(Object* target, float delay) {
    if (World* w = World::Current()) w->Destroy(target, delay);
}

void DontDestroyOnLoad(SceneObject* object) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(object);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    // A copy is made in the original's own world where it has one, even if another world is
    // current.
    World* w = original.world() ? original.world() : World::Current();
    return w ? w->Instantiate(original, parent) : nullptr;
}

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent) {
    World* w = original.world() ? original.world() : World::Current();
    return w ? w->Instantiate(original, position, rotation, parent) : nullptr;
}

SceneObject* Find(std::string_view nameOrPath) {
    return World::Current() ? World::Current()->Find(nameOrPath) : nullptr;
}

}  // namespace hw
