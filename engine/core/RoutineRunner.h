#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace eng {

// Runs every started routine of a world. Waits for frames and seconds resume after the Updates
// (FramePhase::AfterUpdate); end-of-frame waits in FramePhase::EndOfFrame. A routine stops with its
// owner: when the owner or its object is destroyed (from the Destroy call on) or the object is
// deactivated.
class RoutineRunner : public FrameSystem, public std::enable_shared_from_this<RoutineRunner> {
public:
    explicit RoutineRunner(World& world) : world_(world) {}
    ~RoutineRunner() override;

    // The world's runner, made and registered on first use.
    static RoutineRunner& Of(World& world);

    // Runs the first step at once. owner may be null: the routine then lives until it ends or is
    // stopped. An owner on an inactive object cannot start a routine (logged, empty handle).
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(uint64_t id);
    void StopAll(const Component* owner);
    bool Running(uint64_t id) const;
    size_t Count() const;

    // Called by the waits when a routine suspends.
    void SetWait(RoutineState& state, WaitKind kind, double amount);

    unsigned Hooks() const override {
        return PhaseHook(FramePhase::AfterUpdate) | PhaseHook(FramePhase::EndOfFrame) | kDestroyedHook | kDeactivatedHook;
    }
    void OnPhase(World& world, FramePhase phase) override;
    void OnObjectDestroyed(Object* obj) override;
    void OnObjectDeactivated(GameObject* go) override;

private:
    struct Entry {
        uint64_t id = 0;
        Component* owner = nullptr;
        std::string ownerName;
        Routine routine;
        RoutineState state;
        bool running = false;
        bool ended = false;
    };
    void Resume(Entry& e);
    void Kill(Entry& e);
    bool Ready(const Entry& e, FramePhase phase) const;
    void Compact();

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int iterating_ = 0;
    bool inEndOfFrame_ = false;
};

} // namespace eng
