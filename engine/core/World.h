#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {

struct Time {
    float deltaTime = 0;          // game time of this frame: unscaled x timeScale
    float unscaledDeltaTime = 0;
    float timeScale = 1;          // 0 stops game time, tweens and waits
    double time = 0;              // game seconds since start
    double unscaledTime = 0;
    double timeSinceLevelLoad = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f; // a long stall never becomes one huge step
    long frameCount = 0;
    int targetFrameRate = -1;     // -1: as fast as vertical sync allows
    int vSyncCount = 0;
    bool runInBackground = false;

    // Holds on game time (an open dialog). While any holder lives and holds, game time stands
    // still whatever timeScale says, so another writer of timeScale (a hit-stop) cannot lift the
    // pause; it only decides how fast time runs once the last hold is gone. A destroyed holder
    // holds no longer.
    void HoldPause(const Object* holder);
    void ReleasePause(const Object* holder);
    bool paused() const;
    // The scale game time runs at this frame: 0 while paused, else timeScale.
    float effectiveTimeScale() const { return paused() ? 0 : timeScale; }

private:
    std::vector<Ref<const Object>> pauseHolders_;
};

// The points of a frame where engine systems (routines, tweens, triggers, drawing) do their work.
// FrameStart comes first, before the Starts: input takes its state for the frame there.
enum class FramePhase { BeforeUpdate, AfterUpdate, AfterLateUpdate, Render, EndOfFrame, FrameStart };

class FrameSystem {
public:
    // What a system is called for: a bit for each FramePhase, and the object events below. The
    // world reads it once, when the system is added, and calls the system for nothing else, so a
    // system with work in a phase or event must name it here.
    static constexpr unsigned PhaseHook(FramePhase p) { return 1u << static_cast<unsigned>(p); }
    static constexpr unsigned kDestroyedHook = 1u << 6, kDeactivatedHook = 1u << 7, kSceneLoadedHook = 1u << 8;
    static constexpr unsigned kAllHooks = (1u << 9) - 1;
    virtual unsigned Hooks() const { return kAllHooks; }

    virtual ~FrameSystem() = default;
    virtual void OnPhase(World& world, FramePhase phase) {}
    // Called for every GameObject and Component just before it is deleted.
    virtual void OnObjectDestroyed(Object* obj) {}
    virtual void OnSceneLoaded(World& world) {}
    // Called for every GameObject that stops being active in the hierarchy.
    virtual void OnObjectDeactivated(GameObject* go) {}
};

using SceneBuilder = std::function<void(World&)>;
// A template builds a fresh object tree and returns its root.
using Template = std::function<GameObject*(World&)>;

// Everything one running game (or one test) holds: its objects in creation order, the registered
// scenes, the clock, the frame systems (input, routines, tweens, contacts, drawing, sound) and the
// services that outlive every object (settings store, draw list, localisation). There is no current
// world: code that needs one is given it, or reaches it through a component's world().
//
// The lifecycle it runs. A scene is built whole first; then Awake (and OnEnable) runs for its
// active components in creation order, so every field the builder set is in place. Building a
// template with Instantiate is the same; a component added to an active object outside a build
// gets Awake at once. Start runs at the beginning of the next frame, before that component's first
// Update. A frame is: input takes its state (FrameStart), the Starts, Update of every started,
// active and enabled component (by ExecutionOrder, then creation order), LateUpdate likewise, then
// drawing, the end of the frame, the destroys asked for during the frame, and last a scene load
// asked for during it. Destroy takes effect at the end of the frame: OnDisable and OnDestroy run,
// children first, the object's routines and tweens stop, and from then every Ref to it reads as
// empty; from the Destroy call on, find-by-type skips it and its event handlers are not called. A
// scene load destroys every object not marked DontDestroyOnLoad and builds the new scene. An
// exception out of any callback is logged with the object's name and the frame goes on.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time time;

    // ---- objects
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& templ, Vec3 position, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& templ) ;
    // Takes effect at the end of the frame.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject* go);

    // Scene building and Instantiate defer Awake until the whole tree stands (fields set by the
    // builder are in place when Awake runs).
    void BeginBuild();
    void EndBuild();

    // ---- finding: active objects of the loaded scene and the persistent ones, in creation order
    template <class T>
    T* FindObjectOfType() {
        ++findCount;
        for (auto& go : objects_) {
            if (go->IsDestroyPending() || !go->activeInHierarchy()) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() {
        ++findCount;
        std::vector<T*> out;
        for (auto& go : objects_) {
            if (go->IsDestroyPending() || !go->activeInHierarchy()) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    GameObject* Find(const std::string& name);
    long findCount = 0; // tests check that caches search once
    size_t ObjectCount() const { return objects_.size(); }
    // Objects without a parent, in creation order, those waiting to be destroyed left out.
    std::vector<GameObject*> RootObjects() const {
        std::vector<GameObject*> out;
        for (auto& go : objects_)
            if (!go->transform()->parent() && !go->IsDestroyPending()) out.push_back(go.get());
        return out;
    }

    // ---- scenes
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    std::vector<std::string> SceneNames() const;
    // Happens at the end of the frame; a later request in the same frame wins.
    void LoadScene(const std::string& name);
    // Loads at once; for start-up and tests, never from inside a frame.
    void LoadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    bool IsLoadPending() const { return !pendingScene_.empty(); }

    // ---- the frame
    void Frame(float unscaledDelta);
    bool InFrame() const { return inFrame_; }
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // ---- routines (see RoutineRunner.h); owner may be null
    RoutineHandle StartRoutine(Component* owner, Routine routine);

    // ---- systems and services
    void AddSystem(FrameSystem* s);
    void RemoveSystem(FrameSystem* s);
    template <class T>
    T* Service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T* SetService(std::shared_ptr<T> s) {
        T* raw = s.get();
        services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(s));
        return raw;
    }

    // Runs f; an exception is logged with the object's name and the frame goes on.
    template <class F>
    void Guarded(const Object* who, const char* what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogException(who, what, e.what());
        } catch (...) {
            LogException(who, what, "unknown exception");
        }
    }

private:
    friend class GameObject;
    friend class Component;
    void OnComponentAttached(Component* c);
    void AwakeAndEnable(Component* c);
    void Activate(GameObject* go);
    void Deactivate(GameObject* go);
    void MarkDestroyed(GameObject* go);
    void ProcessDestroys();
    void DestroyNow(GameObject* go);
    void DropDestroyed();
    void DestroyComponentNow(Component* c);
    void DoLoadScene(const std::string& name);
    // A frame list: the components one pass of the frame calls, by execution order then creation
    // order, with the keys beside the pointers so that keeping the order visits no component. A
    // component joins when it may have work there (turned active and enabled, or started) and
    // leaves when a pass finds it has none; its bit in Component::inLists_ says it is held.
    struct Slot {
        int order;
        uint64_t serial;
        Component* c;
    };
    struct FrameList {
        uint8_t bit;
        std::vector<Slot> slots;
        bool sorted = true;
        // While a pass runs: what it walks (a copy, as callbacks change the list) and where it is.
        std::vector<Slot> pass;
        bool inPass = false;
        size_t cursor = 0;
        explicit FrameList(uint8_t b) : bit(b) {}
    };
    static bool RunsBefore(const Slot& a, const Slot& b) {
        return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    }
    // A component turned active and enabled: back on the lists it may have work in.
    void OnBecameLive(Component* c);
    void Enlist(FrameList& list, Component* c);
    void BeginPass(FrameList& list);
    // Ends the pass; drop: some component may have left (its bit is cleared with it).
    template <class Leaves>
    void EndPass(FrameList& list, bool drop, Leaves leaves);
    void Unlist(Component* c);
    void RunStarts();
    void RunUpdates(FrameList& list, bool late);
    void Phase(FramePhase p);
    void LogException(const Object* who, const char* what, const char* msg);

    std::vector<std::unique_ptr<GameObject>> objects_;
    // The components not started yet that may start (active and enabled), and those started with
    // possible work in Update and in LateUpdate. Components on inactive objects or disabled are on
    // none of them.
    FrameList starts_{1}, updaters_{2}, lateUpdaters_{4};
    // A component made during the start pass starts next frame: it has a serial from this on.
    uint64_t startPassSerial_ = 0;
    size_t destroyedWaiting_ = 0; // destroyed objects still in objects_
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    int buildDepth_ = 0;
    std::vector<Component*> pendingAwake_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    std::vector<FrameSystem*> systems_;
    // systems_ by hook, one list for each bit of FrameSystem::Hooks.
    static constexpr size_t kHookLists = 9;
    std::vector<FrameSystem*> hooked_[kHookLists];
    // Calls f for each system with the hook (one bit of FrameSystem::Hooks), as they stood when
    // the call began.
    template <class F>
    void ForEachHooked(unsigned hook, F&& f);
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

} // namespace eng
