#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace tc {

// Names one added handler, for removing it again.
using EventHandlerId = std::uint64_t;

namespace detail {
EventHandlerId NextEventHandlerId();

// The handler list of one event. Copy on write: a raise walks the list it read, so handlers added
// or removed meanwhile change only later raises. A handler bound to an owner is skipped, and dropped
// from the list, once its owner is destroyed.
template <class Fn>
class HandlerList {
public:
    struct Handler {
        EventHandlerId id = 0;
        const eng::Object* owner = nullptr; // identity only; never dereferenced
        std::weak_ptr<char> ownerToken;
        bool owned = false;
        Fn fn;
        bool Alive() const { return !owned || !ownerToken.expired(); }
    };
    using List = std::vector<Handler>;

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    EventHandlerId AddFn(const eng::Object* owner, Fn fn) {
        Handler h;
        h.id = NextEventHandlerId();
        h.owner = owner;
        h.owned = owner != nullptr;
        if (owner) h.ownerToken = owner->Token();
        h.fn = std::move(fn);
        Change([&](List& l) { l.push_back(h); });
        return h.id;
    }
    // Removing a handler that is not there leaves the list as it was.
    void Remove(EventHandlerId id) {
        Change([&](List& l) {
            for (auto it = l.rbegin(); it != l.rend(); ++it)
                if (it->id == id) { l.erase(std::next(it).base()); return; }
        });
    }
    // Every handler the owner added.
    void RemoveAll(const eng::Object* owner) {
        Change([&](List& l) { std::erase_if(l, [&](const Handler& h) { return h.owned && h.owner == owner; }); });
    }
    void Clear() { list_.store(nullptr); }

    // Live handlers only.
    int Count() const {
        auto l = list_.load();
        int n = 0;
        if (l)
            for (auto& h : *l) n += h.Alive() ? 1 : 0;
        return n;
    }
    bool HasHandlers() const { return Count() > 0; }

protected:
    // Null when there are no handlers. An event that never had one is known by a plain flag, which
    // spares the most common raise the shared load; the flag only ever goes from false to true, so
    // it stays right whichever thread changes the list.
    std::shared_ptr<const List> Snapshot() const {
        if (!everHad_.load(std::memory_order_acquire)) return nullptr;
        return list_.load(std::memory_order_acquire);
    }

    template <class... A>
    void Call(const List& l, A&&... args) {
        bool dead = false;
        for (const Handler& h : l) {
            if (!h.Alive()) { dead = true; continue; }
            h.fn(args...);
        }
        if (dead) Change([](List& cur) { std::erase_if(cur, [](const Handler& h) { return !h.Alive(); }); });
    }

private:
    template <class F>
    void Change(F&& f) {
        auto cur = list_.load(std::memory_order_acquire);
        for (;;) {
            List next = cur ? *cur : List{};
            std::erase_if(next, [](const Handler& h) { return !h.Alive(); });
            f(next);
            std::shared_ptr<const List> want = next.empty() ? nullptr : std::make_shared<const List>(std::move(next));
            bool any = want != nullptr;
            if (list_.compare_exchange_weak(cur, want, std::memory_order_acq_rel)) {
                if (any) everHad_.store(true, std::memory_order_release);
                return;
            }
        }
    }

    // Empty is stored as null so that a raise without handlers is one read.
    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<bool> everHad_{false};
};
} // namespace detail

// A multicast event whose handlers receive the sender and one argument record. Handlers run in the
// order they were added; a raise without handlers builds no record.
template <class Record = void>
class Event : public detail::HandlerList<std::function<void(eng::Object*, const Record&)>> {
    using Base = detail::HandlerList<std::function<void(eng::Object*, const Record&)>>;

public:
    using Handler = std::function<void(eng::Object* sender, const Record& e)>;

    EventHandlerId Add(Handler fn) { return this->AddFn(nullptr, std::move(fn)); }
    // The handler is dropped, never called, once the owner is destroyed.
    EventHandlerId Add(const eng::Object* owner, Handler fn) { return this->AddFn(owner, std::move(fn)); }
    template <class C>
    EventHandlerId Add(C* owner, void (C::*method)(eng::Object*, const Record&)) {
        static_assert(std::is_base_of_v<eng::Object, C>);
        return this->AddFn(owner, [owner, method](eng::Object* s, const Record& e) { (owner->*method)(s, e); });
    }

    // Raises with a record the caller built.
    void Fire(eng::Object* sender, const Record& e) {
        if (auto l = this->Snapshot()) this->Call(*l, sender, e);
    }
    // Builds the record from args only when someone listens.
    template <class... A>
    void Raise(eng::Object* sender, A&&... args) {
        auto l = this->Snapshot();
        if (!l) return;
        const Record e(std::forward<A>(args)...);
        this->Call(*l, sender, e);
    }
};

// An event without an argument record.
template <>
class Event<void> : public detail::HandlerList<std::function<void(eng::Object*)>> {
public:
    using Handler = std::function<void(eng::Object* sender)>;

    EventHandlerId Add(Handler fn) { return AddFn(nullptr, std::move(fn)); }
    EventHandlerId Add(const eng::Object* owner, Handler fn) { return AddFn(owner, std::move(fn)); }
    template <class C>
    EventHandlerId Add(C* owner, void (C::*method)(eng::Object*)) {
        static_assert(std::is_base_of_v<eng::Object, C>);
        return AddFn(owner, [owner, method](eng::Object* s) { (owner->*method)(s); });
    }

    void Fire(eng::Object* sender) {
        if (auto l = Snapshot()) Call(*l, sender);
    }
};

} // namespace tc
