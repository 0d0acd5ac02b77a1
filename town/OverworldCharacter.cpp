/*
 * Moves the hero through the town and plays his waking. MoveToNode turns a target into NodeRoute,
 * and Update walks to the front point, removes it on arrival and calls the actioner once the route
 * is empty. Waking runs from OnWake through the jump to Landed, which clears inBed; a route set
 * before that waits, since Update does nothing while he is in bed.
 */
#include "town/OverworldCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loc/Localization.h"
#include "presentation/FingerTappable.h"
#include "presentation/OverworldJukebox.h"
#include "profile/SerialisationHelper.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/Pathfinder.h"
#include "town/SpeechBubble.h"

namespace tc {
namespace {

std::vector<eng::Ref<NavPoint>> Refs(const std::vector<NavPoint*>& points) {
    return {points.begin(), points.end()};
}

// Stops at the goal instead of passing it: from 10 to 12 with a step of 5 gives 12, and from 12 to
// 10 with a step of 0.5 gives 11.5.
float StepTowards(float from, float to, float step) {
    if (from < to) return std::min(from + step, to);
    return std::max(from - step, to);
}

} // namespace

void OverworldCharacter::Start() {
    if (!actioner) actioner = world().FindObjectOfType<OverworldActioner>();
    StartRoutine(Zees());
    if (FingerTappable* t = wakeUpTrigger.get()) t->OnTap.Add(this, &OverworldCharacter::OnWake);
    for (NavPoint* p : world().FindObjectsOfType<NavPoint>()) allNodes.push_back(p);
}

void OverworldCharacter::MoveToNode(NavPoint* target) {
    if (!target || !currentNavPoint) return;
    if (!NodeRoute.empty() && currentTarget) {
        auto through = Pathfinder::FindPath(currentNavPoint.get(), target);
        if (!through) return;
        // Turning back: the point he was heading for counts as reached, and the new route starts there.
        if (std::find(through->begin(), through->end(), currentTarget.get()) == through->end())
            currentNavPoint = currentTarget;
    }
    auto route = Pathfinder::FindPath(currentNavPoint.get(), target);
    if (!route) return; // unreachable: he keeps his route
    NodeRoute = Refs(*route);
    // He already stands on the tapped point, so Update would never report an arrival and the
    // action is run here.
    if (NodeRoute.empty() && actioner) actioner->Action(currentNavPoint.get());
}

void OverworldCharacter::Update() {
    if (inBed || NodeRoute.empty()) return;
    // A point destroyed under his feet ends the walk where he stands.
    if (!NodeRoute.front() || !currentNavPoint) {
        NodeRoute.clear();
        return;
    }
    NavPoint* next = NodeRoute.front().get();
    const eng::Vec3 here = transform()->position();
    // The animation is chosen once per leg, when the front of the route changes, and not on every
    // frame.
    if (next != currentTarget.get()) {
        currentTarget = next;
        AnimationToPoint anim = AnimationToPoint::Walk;
        try {
            anim = currentNavPoint->GetAnimationTo(next);
        } catch (const std::out_of_range&) {
            eng::Log::Warning("No edge from " + currentNavPoint->gameObject()->name() + " to " + next->gameObject()->name());
        }
        SetAnimation(anim, currentNavPoint->transform()->position().x > next->transform()->position().x);
    }
    const eng::Vec3 to = next->transform()->position();
    const float step = world().time.deltaTime * moveSpeed;
    // The axes move independently: at speed 45 and a frame of 0.02 seconds, x and y each change by
    // up to 0.9, so the shorter one finishes first.
    transform()->SetPosition({StepTowards(here.x, to.x, step), StepTowards(here.y, to.y, step), here.z});
    // The tiny distance is enough because StepTowards lands exactly on the goal. The difference
    // includes z, which the step leaves alone, so hero and point must share a depth for the walk
    // to end.
    if ((transform()->position() - to).Length() < ArrivalDistance) {
        currentNavPoint = currentTarget;
        NodeRoute.erase(NodeRoute.begin());
        if (NodeRoute.empty()) {
            SetAnimation(AnimationToPoint::Idle, false);
            // The route is already empty here, so Walking() is false by the time the screen opens.
            if (actioner) actioner->Action(currentTarget.get());
        }
    }
}

eng::Routine OverworldCharacter::Zees() {
    // Checked again after each one-second wait, so the routine ends by itself once Landed clears
    // the flag.
    while (inBed) {
        if (zeeTemplate) {
            const eng::Vec3 p = transform()->position();
            world().Instantiate(zeeTemplate, {p.x + eng::Random::Range(-10.0f, -7.0f), p.y + eng::Random::Range(1.0f, 2.0f), p.z});
        }
        co_await eng::WaitForSeconds(1);
    }
}

void OverworldCharacter::OnWake(eng::Object*) {
    if (!inBed) return;
    // Removing the trigger keeps a second tap from starting another jump while inBed is still true
    // in the air.
    if (FingerTappable* t = wakeUpTrigger.get()) world().Destroy(t->gameObject());
    transform()->Translate({0, WakeRise, 0});
    DoJump([this] { Landed(); }, WakeJumpTime, WakeJumpLength);
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) j->PlayJump();
    SetAnimation(AnimationToPoint::Jump, false);
}

void OverworldCharacter::Landed() {
    SetAnimation(AnimationToPoint::Idle, false);
    transform()->SetLocalEulerAngles({0, 0, 0});
    inBed = false;
    StartRoutine(Greeting());
}

eng::Routine OverworldCharacter::Greeting() {
    const eng::Localization* loc = world().Service<eng::Localization>();
    // Leaves before the flag is written, so a start in another language does not use up the
    // greeting.
    if (!loc || loc->CurrentLanguage() != "English") co_return;
    co_await eng::WaitForSeconds(1);
    if (SerialisationHelper::HasSaidWhereAmI(world())) co_return;
    // Saved before the bubble is made, so the line is said once per profile.
    SerialisationHelper::SetHasSaidWhereAmI(world());
    const eng::Vec3 p = transform()->position();
    SpeechBubble::Make(world(), speechBubbleTemplate, {p.x + 2.5f, p.y + 16, p.z}, 2, "Where am I?");
}

} // namespace tc
