#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

// One object of a scene: a name, an active flag, a Transform (parent, children, local and world
// placement) and an ordered list of components, which give it its behaviour. It belongs to the
// World that made it (CreateGameObject, or Instantiate of a template) and goes when the world
// destroys it, its children with it.
//
// It is active in the hierarchy when it and every parent are active. Its components run only then:
// a component added while no build is under way gets Awake at once if the object is active, else
// when it first becomes active (or when the build ends); turning the object on or off calls
// OnEnable and OnDisable of its enabled components and of its children's. A component waiting to be
// destroyed is no longer found by GetComponent. An object whose root is marked DontDestroyOnLoad is
// persistent: it survives scene loads.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Kept as activation and parents change, so that asking costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }

    // First component of type T or derived from it; nullptr if none (destroyed ones are skipped).
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; includeInactive also searches inactive children.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (auto* t = ch->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->template GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool IsPersistent() const;

private:
    friend class World;
    friend class Transform;
    void AttachComponent(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->gameObject()->template CollectInChildren<T>(out, includeInactive);
    }
    void PropagateActivation(bool wasActive);
    // Recomputes activeInHierarchy for this object and everything under it.
    void RefreshActiveInHierarchy();

    World* world_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
};

} // namespace eng
