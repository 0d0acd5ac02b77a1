#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class World;

// Base of everything a scene holds. Its token expires when the object is really destroyed,
// which is how every Ref learns that it reads as empty.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Creation order over the whole process; ties in draw order and find order use it.
    uint64_t Serial() const { return serial_; }
    // The serial the next object made will get: everything made from now on has one at least this.
    static uint64_t NextSerial();
    std::weak_ptr<char> Token() const { return token_; }
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class World;
    std::shared_ptr<char> token_;
    uint64_t serial_;
    bool destroyPending_ = false;
};

// A weak handle: empty once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = static_cast<const Object*>(p)->Token();
    }
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.Raw()), token_(o.RawToken()) {
        if (!o.get()) { ptr_ = nullptr; token_.reset(); }
    }

    T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; token_.reset(); }

    T* Raw() const { return ptr_; }
    const std::weak_ptr<char>& RawToken() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

// The engine's "alive" test: an empty handle or a destroyed object counts as empty.
template <class T>
bool alive(const Ref<T>& r) { return r.get() != nullptr; }

} // namespace eng
