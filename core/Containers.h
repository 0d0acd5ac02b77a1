#pragma once
#include <stdexcept>
#include <utility>
#include <vector>

namespace tc {

// First in, first out over one growable list: the front is element 0.
template <class T>
class ylQueue {
public:
    std::vector<T> backingList;

    void Enqueue(T item) { backingList.push_back(std::move(item)); }
    // Moves the rest of the list down; the queues of this game stay short.
    T Dequeue() {
        if (backingList.empty()) throw std::out_of_range("Dequeue on an empty ylQueue");
        T item = std::move(backingList.front());
        backingList.erase(backingList.begin());
        return item;
    }
    int Count() const { return static_cast<int>(backingList.size()); }
    // Keeps the capacity.
    void Clear() { backingList.clear(); }
};

// Last in, first out over one growable list: the top is the last element.
template <class T>
class ylStack {
public:
    std::vector<T> backingList;

    void Push(T item) { backingList.push_back(std::move(item)); }
    T Pop() {
        if (backingList.empty()) throw std::out_of_range("Pop on an empty ylStack");
        T item = std::move(backingList.back());
        backingList.pop_back();
        return item;
    }
    int Count() const { return static_cast<int>(backingList.size()); }
    void Clear() { backingList.clear(); }
};

// A pair held by value.
template <class T1, class T2>
struct Tuple {
    T1 First{};
    T2 Second{};
    Tuple() = default;
    Tuple(T1 first, T2 second) : First(std::move(first)), Second(std::move(second)) {}
    bool operator==(const Tuple&) const = default;
};

// A triple shared by reference: hold it through a pointer (std::shared_ptr) where it is shared.
template <class T1, class T2, class T3>
class Triple {
public:
    T1 First{};
    T2 Second{};
    T3 Third{};
    Triple(T1 first, T2 second, T3 third)
        : First(std::move(first)), Second(std::move(second)), Third(std::move(third)) {}
};

// A counter that a table hands out and its holder changes in place.
class IntRef {
public:
    int Value = 0;
};

} // namespace tc
