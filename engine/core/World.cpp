/*
 * Owns a world's objects and drives their life: creation, Awake and OnEnable, Start, the updates,
 * destruction and scene changes. Attached components are awoken at once, or at the end of the
 * outermost build, and become due in the start list and then the update lists. Frame sets the
 * clock, runs those lists between the system phases, then carries out the queued destroys and any
 * requested scene load. Destroy only marks and queues, so raw pointers held by a running pass stay
 * valid until the frame's end.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace eng {
World::World() = default;

void Time::HoldPause(const Object* holder) {
    // Each holder counts once however often it asks, so one ReleasePause undoes several HoldPause
    // calls.
    if (!holder) return;
    for (const auto& r : pauseHolders_)
        if (r.get() == holder) return;
    pauseHolders_.emplace_back(holder);
}

void Time::ReleasePause(const Object* holder) {
    // Also sweeps out holders that no longer exist.
    std::erase_if(pauseHolders_, [holder](const Ref<const Object>& r) { return !r.get() || r.get() == holder; });
}

bool Time::paused() const {
    // A holder that died without releasing does not keep the world paused.
    return std::any_of(pauseHolders_.begin(), pauseHolders_.end(), [](const Ref<const Object>& r) { return alive(r); });
}

World::~World() {
    tearingDown_ = true;
    // Everything still standing gets its OnDestroy, persistent objects included (the settings store
    // flushes there).
    for (auto& go : objects_)
        if (!go->transform()->parent()) MarkDestroyed(go.get());
    // Roots are gathered first because an OnDestroy may create objects and so grow objects_ during
    // the walk.
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->transform()->parent()) roots.push_back(go.get());
    for (GameObject* r : roots) DestroyNow(r);
    // Objects go before services, so component destructors can still reach a service.
    objects_.clear();
    services_.clear();
}

void World::LogException(const Object* who, const char* what, const char* msg) {
    std::string name = "?";
    if (auto* c = dynamic_cast<const Component*>(who); c && c->gameObject())
        name = c->gameObject()->name();
    else if (auto* g = dynamic_cast<const GameObject*>(who))
        name = g->name();
    Log::Error(std::string("Exception in ") + what + " of '" + name + "': " + msg);
}

// The parent is set without keeping world values, so the new object's local values stay as they
// are and it sits relative to the parent. The world keeps ownership; the returned pointer is only
// a reference.
GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

// Builds nest: only the EndBuild that brings the depth back to 0 awakes components. Each
// BeginBuild needs its EndBuild, on failure too, or later components would never awake.
void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    if (buildDepth_ <= 0) throw std::logic_error("EndBuild without BeginBuild");
    if (--buildDepth_ > 0) return;
    std::vector<Component*> pending;
    // Taken out first, as an Awake may run a build of its own that fills pendingAwake_ again.
    pending.swap(pendingAwake_);
    for (Component* c : pending) {
        if (c->IsDestroyPending() || c->awoken_) continue;
        // Components on inactive objects are dropped from the queue here; Activate awakes them
        // when the object is turned on.
        if (c->gameObject()->activeInHierarchy()) AwakeAndEnable(c);
    }
}

GameObject* World::Instantiate(const Template& templ, Vec3 position, Transform* parent) {
    BeginBuild();
    GameObject* root = nullptr;
    try {
        root = templ(*this);
    } catch (...) {
        // Closes the build before passing the error on, so the depth stays balanced. Components
        // already made may awake here.
        EndBuild();
        throw;
    }
    if (root) {
        if (parent) root->transform()->SetParent(parent, false);
        // Set after parenting, so position is in world space, and before EndBuild, so Awake
        // already sees it.
        root->transform()->SetPosition(position);
    }
    EndBuild();
    return root;
}

// Leaves the root where the template put it.
GameObject* World::Instantiate(const Template& templ) {
    BeginBuild();
    GameObject* root = nullptr;
    try {
        root = templ(*this);
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
    return root;
}

void World::OnComponentAttached(Component* c) {
    c->RefreshLive();
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    if (c->gameObject()->activeInHierarchy()) AwakeAndEnable(c);
}

void World::AwakeAndEnable(Component* c) {
    if (!c->awoken_) {
        // Set before the call, so that an Awake which switches its object off and on does not run
        // a second time.
        c->awoken_ = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
    }
    // Checked anew after Awake, which may have disabled the component, destroyed it or deactivated
    // its object. enableCalled_ pairs each OnEnable with one OnDisable.
    if (c->enabled_ && !c->enableCalled_ && !c->IsDestroyPending() && c->gameObject()->activeInHierarchy()) {
        c->enableCalled_ = true;
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    }
}

void World::Activate(GameObject* go) {
    // An object switched on under an inactive parent stays inactive; it is reached when that
    // parent is activated.
    if (!go->activeInHierarchy()) return;
    // A copy: Awake may add components.
    std::vector<Component*> comps;
    for (auto& c : go->components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->IsDestroyPending()) continue;
        if (buildDepth_ > 0 && !c->awoken_) continue; // the build's end awakes it
        AwakeAndEnable(c);
    }
    std::vector<Transform*> kids = go->transform()->children();
    // Children that are switched off themselves stay off, along with everything below them.
    for (Transform* t : kids)
        if (t->gameObject()->activeSelf_) Activate(t->gameObject());
}

void World::Deactivate(GameObject* go) {
    for (auto& c : go->components_) {
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            Guarded(c.get(), "OnDisable", [&] { c->OnDisable(); });
        }
    }
    // Systems hear of each object after its components' OnDisable and before its children are
    // handled.
    ForEachHooked(FrameSystem::kDeactivatedHook, [&](FrameSystem* s) { s->OnObjectDeactivated(go); });
    std::vector<Transform*> kids = go->transform()->children();
    for (Transform* t : kids)
        if (t->gameObject()->activeSelf_) Deactivate(t->gameObject());
}

// Flags the whole subtree at once, so every part reports destroy pending straight after Destroy,
// though the callbacks come later.
void World::MarkDestroyed(GameObject* go) {
    go->destroyPending_ = true;
    for (auto& c : go->components_) {
        c->destroyPending_ = true;
        c->RefreshLive();
    }
    for (Transform* t : go->transform()->children()) MarkDestroyed(t->gameObject());
}

void World::Destroy(GameObject* go) {
    if (!go || go->IsDestroyPending()) return;
    MarkDestroyed(go);
    // Only the top object is queued; DestroyNow reaches the children from it.
    pendingDestroyObjects_.push_back(go);
}

void World::Destroy(Component* c) {
    if (!c || c->IsDestroyPending()) return;
    c->destroyPending_ = true;
    c->RefreshLive();
    pendingDestroyComponents_.push_back(c);
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Marks the root, since DoLoadScene looks at roots alone and a child would go with its root.
    go->transform()->root()->gameObject()->persistent_ = true;
}

GameObject* World::Find(const std::string& name) {
    // Searches in creation order and returns the first match, skipping inactive objects and those
    // waiting to be destroyed.
    for (auto& go : objects_)
        if (!go->IsDestroyPending() && go->activeInHierarchy() && go->name() == name) return go.get();
    return nullptr;
}

void World::DestroyComponentNow(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    // A component that never awoke gets no OnDestroy, though the systems are still told of it.
    if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    ForEachHooked(FrameSystem::kDestroyedHook, [&](FrameSystem* s) { s->OnObjectDestroyed(c); });
    Unlist(c);
}

void World::DestroyNow(GameObject* go) {
    // Children first, so that no child outlives the transform it hangs from.
    std::vector<Transform*> kids = go->transform()->children();
    for (Transform* t : kids) DestroyNow(t->gameObject());
    for (auto& c : go->components_) DestroyComponentNow(c.get());
    ForEachHooked(FrameSystem::kDestroyedHook, [&](FrameSystem* s) { s->OnObjectDestroyed(go); });
    go->transform()->DetachFromParent();
    // Gone for every reference from here; the memory goes with the others of the batch, in one
    // sweep of the object list (DropDestroyed).
    for (auto& c : go->components_) c->token_.reset();
    // Clearing the token also marks the object for DropDestroyed, which erases those without one.
    go->token_.reset();
    ++destroyedWaiting_;
}

void World::DropDestroyed() {
    if (destroyedWaiting_ == 0) return;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return !go->token_; });
    destroyedWaiting_ = 0;
}

void World::ProcessDestroys() {
    // Destroying may destroy more (OnDestroy handlers); keep going until nothing is pending.
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        // Swapped out because handlers may queue more while this batch runs; the outer loop picks
        // those up.
        std::vector<Component*> comps;
        comps.swap(pendingDestroyComponents_);
        for (Component* c : comps) {
            GameObject* owner = c->gameObject();
            if (owner->IsDestroyPending()) continue; // goes with its object
            DestroyComponentNow(c);
            auto& v = owner->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
        }
        std::vector<GameObject*> gos;
        gos.swap(pendingDestroyObjects_);
        for (GameObject* go : gos) {
            // A child destroyed together with its parent goes with the parent.
            bool ancestorPending = false;
            // Once a parent is marked, Destroy on its child returns at once. A child queued before
            // its parent is still attached here, so it is skipped and DestroyNow on the parent
            // takes it along.
            for (Transform* t = go->transform()->parent(); t; t = t->parent())
                if (std::find(gos.begin(), gos.end(), t->gameObject()) != gos.end()) ancestorPending = true;
            if (ancestorPending) continue;
            DestroyNow(go);
        }
    }
    // Memory is released only after the loop, so pointers in later batches stay valid until then.
    DropDestroyed();
}

// Registering a name again replaces its builder.
void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : scenes_) out.push_back(k);
    return out;
}

// Only one name is kept: of several requests in a frame, the last valid one is loaded. An unknown
// name leaves an earlier request in place.
void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    // Asked for between frames, the next frame's end loads it.
    pendingScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
    // Loading destroys objects at once, which a running pass may still point to.
    if (inFrame_) throw std::logic_error("LoadSceneNow inside a frame; use LoadScene");
    if (!HasScene(name)) throw std::runtime_error("Scene '" + name + "' is not registered");
    DoLoadScene(name);
}

void World::DoLoadScene(const std::string& name) {
    for (auto& go : objects_)
        if (!go->transform()->parent() && !go->persistent_) Destroy(go.get());
    // Finished before the build starts, so the old scene's OnDestroy calls come before the new
    // scene's Awakes.
    ProcessDestroys();
    sceneName_ = name;
    time.timeSinceLevelLoad = 0;
    BeginBuild();
    try {
        scenes_.at(name)(*this);
    } catch (const std::exception& e) {
        // What was built before the error remains, is awoken by EndBuild and is reported to the
        // systems as loaded.
        Log::Error("Building scene '" + name + "' failed: " + e.what());
    }
    EndBuild();
    ForEachHooked(FrameSystem::kSceneLoadedHook, [&](FrameSystem* s) { s->OnSceneLoaded(*this); });
}

void World::AddSystem(FrameSystem* s) {
    systems_.push_back(s);
    // Hooks is asked once, here; a system that changes its answer later must be added again.
    const unsigned hooks = s->Hooks();
    for (size_t h = 0; h < kHookLists; ++h)
        if (hooks & (1u << h)) hooked_[h].push_back(s);
}

void World::RemoveSystem(FrameSystem* s) {
    // Asks nothing of the systems: at the world's end, some of them are gone already.
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
    for (auto& list : hooked_) list.erase(std::remove(list.begin(), list.end(), s), list.end());
}

template <class F>
void World::ForEachHooked(unsigned hook, F&& f) {
    // hook must have exactly one bit set; its position is the list's index, so 1 << 3 selects
    // hooked_[3].
    const std::vector<FrameSystem*>& list = hooked_[std::countr_zero(hook)];
    if (list.empty()) return;
    // A copy, as a system may add or remove systems; on the stack while there are few.
    constexpr size_t kFew = 8;
    if (list.size() <= kFew) {
        FrameSystem* copy[kFew];
        const size_t n = list.size();
        std::copy(list.begin(), list.end(), copy);
        for (size_t i = 0; i < n; ++i) f(copy[i]);
    } else {
        std::vector<FrameSystem*> copy = list;
        for (FrameSystem* s : copy) f(s);
    }
}

// Start comes before any update: a component that has not started goes only into the start list,
// and RunStarts moves it on.
void World::OnBecameLive(Component* c) {
    if (!c->started_) {
        Enlist(starts_, c);
        return;
    }
    if (!c->noUpdate_) Enlist(updaters_, c);
    if (!c->noLateUpdate_) Enlist(lateUpdaters_, c);
}

void World::Enlist(FrameList& list, Component* c) {
    // The bit records membership, so a component is listed once however often it is switched. One
    // turned off and on again within a pass still has its bit and its place.
    if (c->inLists_ & list.bit) return;
    c->inLists_ |= list.bit;
    const bool starts = &list == &starts_;
    // One made during the start pass is first seen next frame, when its maker has set its fields
    // (its execution order among them); the order of the others is read again then too.
    if (list.inPass && starts && c->Serial() < startPassSerial_) c->order_ = c->ExecutionOrder();
    Slot slot{c->order_, c->Serial(), c};
    list.slots.push_back(slot);
    list.sorted = false;
    if (!list.inPass || (starts && c->Serial() >= startPassSerial_)) return;
    // Turned on during the pass: called in it when its place comes later than the one running, as
    // it would have been had it never left.
    std::vector<Slot>& pass = list.pass;
    // With orders 0, 10 and 20 in the pass and 10 running, a component of order 15 is inserted
    // before 20 and called this frame, while one of order 5 waits for the next.
    if (list.cursor >= pass.size() || !RunsBefore(pass[list.cursor], slot)) return;
    auto at = std::upper_bound(pass.begin() + static_cast<long>(list.cursor) + 1, pass.end(), slot, RunsBefore);
    pass.insert(at, slot);
}

void World::Unlist(Component* c) {
    for (FrameList* list : {&starts_, &updaters_, &lateUpdaters_}) {
        if (!(c->inLists_ & list->bit)) continue;
        auto& v = list->slots;
        v.erase(std::remove_if(v.begin(), v.end(), [c](const Slot& s) { return s.c == c; }), v.end());
        c->inLists_ &= static_cast<uint8_t>(~list->bit);
    }
}

void World::BeginPass(FrameList& list) {
    // Sorting is needed only when Enlist has added something since the last pass; removals keep
    // the order.
    if (!list.sorted) {
        if (&list == &starts_)
            for (Slot& s : list.slots) s.order = s.c->order_ = s.c->ExecutionOrder();
        std::sort(list.slots.begin(), list.slots.end(), RunsBefore);
        list.sorted = true;
    }
    // The pass walks a copy, so slots can gain and lose entries while callbacks run.
    list.pass.assign(list.slots.begin(), list.slots.end());
    list.inPass = true;
    list.cursor = 0;
}

template <class Leaves>
void World::EndPass(FrameList& list, bool drop, Leaves leaves) {
    list.inPass = false;
    // Without a reason to drop, the scan of the list is saved.
    if (!drop) return;
    const uint8_t keep = static_cast<uint8_t>(~list.bit);
    std::erase_if(list.slots, [&](const Slot& s) {
        if (!leaves(s.c)) return false;
        // Clearing the bit lets Enlist take the component again when it is next turned on.
        s.c->inLists_ &= keep;
        return true;
    });
}

void World::RunStarts() {
    if (starts_.slots.empty()) return;
    // Components made from here on have serials no lower than this, which is how Enlist tells them
    // from older ones.
    startPassSerial_ = Object::NextSerial();
    BeginPass(starts_);
    // What a Start makes starts next frame.
    bool drop = false;
    // Indexed through the cursor, as Enlist may insert into the pass and move its storage.
    for (; starts_.cursor < starts_.pass.size(); ++starts_.cursor) {
        Component* c = starts_.pass[starts_.cursor].c;
        if (c->started_ || !c->live_) {
            drop = true;
            continue;
        }
        if (!c->awoken_) continue; // its Awake is still to come
        c->started_ = true;
        drop = true;
        // Listed before Start runs; as RunStarts precedes the updates in Frame, the first Update
        // comes in the same frame.
        if (!c->noUpdate_) Enlist(updaters_, c);
        if (!c->noLateUpdate_) Enlist(lateUpdaters_, c);
        Guarded(c, "Start", [&] { c->Start(); });
    }
    EndPass(starts_, drop, [](const Component* c) { return c->started_ || !c->live_; });
}

void World::RunUpdates(FrameList& list, bool late) {
    if (list.slots.empty()) return;
    BeginPass(list);
    bool drop = false;
    for (; list.cursor < list.pass.size(); ++list.cursor) {
        Component* c = list.pass[list.cursor].c;
        if (!c->live_ || !c->started_) {
            drop = true;
            continue;
        }
        if (late) {
            if (!c->noLateUpdate_) Guarded(c, "LateUpdate", [&] { c->LateUpdate(); });
            // Read after the call, since the flag may have been set during it.
            drop = drop || c->noLateUpdate_;
        } else {
            if (!c->noUpdate_) Guarded(c, "Update", [&] { c->Update(); });
            drop = drop || c->noUpdate_;
        }
    }
    // Components found to have nothing to do each frame leave the list, and so do those turned off.
    if (late)
        EndPass(list, drop, [](const Component* c) { return c->noLateUpdate_ || !c->live_; });
    else
        EndPass(list, drop, [](const Component* c) { return c->noUpdate_ || !c->live_; });
}

void World::Phase(FramePhase p) {
    ForEachHooked(FrameSystem::PhaseHook(p), [&](FrameSystem* s) { s->OnPhase(*this, p); });
}

void World::Frame(float unscaledDelta) {
    // Negative steps count as 0 and long ones are cut: with a maximum of 0.1, a stall of 2 seconds
    // advances both the scaled and the unscaled clock by 0.1.
    if (unscaledDelta < 0) unscaledDelta = 0;
    if (unscaledDelta > time.maximumDeltaTime) unscaledDelta = time.maximumDeltaTime;
    time.unscaledDeltaTime = unscaledDelta;
    time.deltaTime = unscaledDelta * time.effectiveTimeScale();
    time.unscaledTime += unscaledDelta;
    time.time += time.deltaTime;
    time.timeSinceLevelLoad += time.deltaTime;
    ++time.frameCount;

    inFrame_ = true;
    Phase(FramePhase::FrameStart);
    RunStarts();
    Phase(FramePhase::BeforeUpdate);
    RunUpdates(updaters_, false);
    Phase(FramePhase::AfterUpdate);
    RunUpdates(lateUpdaters_, true);
    Phase(FramePhase::AfterLateUpdate);
    Phase(FramePhase::Render);
    Phase(FramePhase::EndOfFrame);
    // Placed after the last phase, when no pass or system walk still needs the destroyed objects.
    ProcessDestroys();
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        std::string name;
        // Emptied before loading, so a LoadScene from one of the new scene's Awakes is kept for
        // the end of the next frame.
        name.swap(pendingScene_);
        DoLoadScene(name);
    }
}

} // namespace eng
