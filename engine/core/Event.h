#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

// A multicast event. Handlers run in the order they were added; a handler whose owner has been
// destroyed (from the Destroy call on) is dropped and never called; handlers added while the event is raised wait for the next
// raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // owner may be null for a handler that lives until removed. Returns the id Remove takes.
    uint64_t Add(const Object* owner, Handler handler) {
        Entry e;
        e.id = nextId_++;
        e.bound = owner != nullptr;
        if (owner) {
            e.owner = owner->Token();
            e.ownerPtr = owner;
        }
        e.handler = std::make_shared<Handler>(std::move(handler));
        entries_.push_back(std::move(e));
        return entries_.back().id;
    }
    void Remove(uint64_t id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAll(const Object* owner) {
        if (!owner) return;
        auto token = owner->Token().lock();
        std::erase_if(entries_, [&](const Entry& e) { return e.bound && e.owner.lock() == token; });
    }
    void Clear() { entries_.clear(); }

    // Live handlers only.
    size_t size() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.Live() ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

    void Raise(Args... args) {
        RaiseEach([&](Handler& h, const Object*) { h(args...); });
    }
    // Calls call(handler, owner) for each live handler, so a caller can wrap every call (for example
    // in World::Guarded with the owner's name).
    template <class F>
    void RaiseEach(F&& call) {
        std::erase_if(entries_, [](const Entry& e) { return !e.Live(); });
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            // Removed, or its owner destroyed, by an earlier handler of this same raise.
            if (!e.Live() || !Contains(e.id)) continue;
            call(*e.handler, e.ownerPtr);
        }
    }

private:
    struct Entry {
        uint64_t id = 0;
        bool bound = false;
        std::weak_ptr<char> owner;
        const Object* ownerPtr = nullptr; // read only while the token says it exists
        std::shared_ptr<Handler> handler;
        // From its Destroy call on, an owner's handlers no longer run.
        bool Live() const { return !bound || (!owner.expired() && !ownerPtr->IsDestroyPending()); }
    };
    bool Contains(uint64_t id) const {
        for (auto& e : entries_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
};

} // namespace eng
