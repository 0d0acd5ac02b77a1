/*
 * Builds the walkable side of the town under the caller's parent transform. Build makes the nav
 * points first and keeps them by name in the returned Walk, since the edges and the hero's start
 * point are both looked up there. The hero, his bed and the wake-up tap are separate objects,
 * joined at the end through fields that point at one another. The twinkle trigger comes last and
 * depends on the hero only through his collider.
 */
#include "town/TownWalk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/FingerTappable.h"
#include "town/BedPicture.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/OverworldCharacter.h"
#include "town/OverworldInputManager.h"
#include "town/SpeechBubble.h"
#include "town/TownPicture.h"
#include "town/TwinkleTrigger.h"
#include "town/Zee.h"

namespace tc::TownWalk {
namespace {

// What a tap on a building covers, from its point on the street, in picture units before the
// layout's building scale.
constexpr eng::Vec2 kBuildingTapArea{36, 44};

// A tap area of zero width gives a bare point with no collider, which is how the layout's
// waypoints are made. The area is multiplied by the scale here, so callers pass it unscaled.
NavPoint* Point(eng::World& w, eng::Transform* parent, const std::string& name, eng::Vec2 at, eng::Vec2 tapArea,
                float scale) {
    eng::GameObject* go = w.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    auto* point = go->AddComponent<NavPoint>();
    if (tapArea.x > 0) {
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->size = tapArea * scale;
        // Raises the box by half its height less 4, so that it starts 4 units below the point at
        // any scale. A 44-high area at scale 1 gets an offset of 18 and covers -4 to 40.
        box->offset = {0, tapArea.y * scale / 2 - 4, 0};
        go->AddComponent<FingerTappable>();
    }
    return point;
}

} // namespace

// The scale goes on the figure alone, so the collider on the root keeps its 6 by 10 size whatever
// the hero's scale.
eng::GameObject* MakeHero(eng::World& w, eng::Transform* parent, float scale) {
    eng::GameObject* hero = w.CreateGameObject("Character", parent);
    auto* character = hero->AddComponent<OverworldCharacter>();
    eng::GameObject* figure = w.CreateGameObject("HeroFigure", hero->transform());
    auto* sprite = figure->AddComponent<eng::SpriteRenderer>();
    sprite->SetSprite("Hero_Stand");
    figure->transform()->SetLocalScale({scale, scale, 1});
    // Half the scaled height puts the sprite's lower edge 0.8 under the hero's origin. The sprite
    // must be set before this, as its size is read here: 20 high at scale 0.5 gives 4.2.
    figure->transform()->SetLocalPosition({0, sprite->LocalSize().y * scale / 2 - 0.8f, 0});
    character->animationComponent = figure->AddComponent<eng::SpriteAnimator>();
    auto* box = hero->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {6, 10};
    box->offset = {0, 5, 0};
    box->layer = OverworldInputManager::PlayerLayer;
    return hero;
}

// The layout must not be null: it is read at once, without a check.
Walk Build(eng::World& w, const Options& o) {
    Walk walk;
    const TownLayout& l = *o.layout;
    eng::GameObject* graph = w.CreateGameObject("NavGraph", o.parent);
    eng::Transform* g = graph->transform();
    const float s = l.buildingScale;
    // Names must differ, also from the dungeon's and the door's: a repeated one would replace the
    // earlier entry in the map and leave its object in the scene.
    for (const TownLayout::Building& b : l.buildings)
        walk.points[b.name] = Point(w, g, b.name, b.at, kBuildingTapArea, s);
    walk.points[std::string(OverworldActioner::Dungeon)] =
        Point(w, g, std::string(OverworldActioner::Dungeon), l.dungeon, {34, 36}, s);
    walk.door = Point(w, g, std::string(OverworldActioner::DoorOpenPoint), l.gate, {30, 34}, s);
    // The door is in the map as well, so that edges can name it like any other point.
    walk.points[std::string(OverworldActioner::DoorOpenPoint)] = walk.door;
    for (const TownLayout::Point& p : l.waypoints) walk.points[p.name] = Point(w, g, p.name, p.at, {}, s);
    for (const TownLayout::Edge& e : l.edges) {
        // Indexing adds a null entry for an unknown name. The check below then logs the edge and
        // skips it, but the null entry stays in the returned map.
        NavPoint* a = walk.points[e.from];
        NavPoint* b = walk.points[e.to];
        if (!a || !b) {
            eng::Log::Error("The town's nav graph names a point it lacks: " + e.from + " - " + e.to);
            continue;
        }
        NavPoint::Connect(a, b, e.anim, true, e.anim);
    }

    // The hero, asleep: he lies where his wake-up jump ends at the start point, a little low, as
    // the jump lands him that much higher.
    NavPoint* start = walk.points[l.startPoint];
    eng::GameObject* heroGo = MakeHero(w, o.parent, l.heroScale);
    heroGo->transform()->SetLocalPosition({l.bed.x, l.bed.y - OverworldCharacter::WakeRise, 0});
    walk.hero = heroGo->GetComponent<OverworldCharacter>();
    walk.hero->currentNavPoint = start;
    walk.hero->moveSpeed = o.moveSpeed;
    walk.hero->zeeTemplate = Zee::MakeTemplate();
    walk.hero->speechBubbleTemplate = SpeechBubble::MakeTemplate();

    // His bed, in front of the street and behind him; the tap that wakes him covers it.
    eng::GameObject* bed = w.CreateGameObject("Bed", o.parent);
    // The bed's own scale does not affect its position, so the offsets are multiplied by hand: at
    // a scale of 2 it stands 8 left of the layout's spot and 9.2 above it.
    bed->transform()->SetLocalPosition({l.bed.x - 4 * s, l.bed.y + 4.6f * s, 4});
    bed->transform()->SetLocalScale({s, s, 1});
    auto* picture = bed->AddComponent<BedPicture>();
    picture->sleeper = TownPicture::Sprite(w, bed->transform(), "Sleeper", "Town_BedSleeper", {}, 0.95f)->gameObject();
    picture->empty = TownPicture::Sprite(w, bed->transform(), "Empty", "Town_Bed", {0, 0.8f, 0}, 0.95f)->gameObject();
    // Relies on MakeHero creating the figure as the hero's first child.
    picture->heroFigure = heroGo->transform()->children()[0]->gameObject()->GetComponent<eng::SpriteRenderer>();
    walk.hero->bed = bed;
    eng::GameObject* wake = w.CreateGameObject("WakeUpTrigger", o.parent);
    // A child of the parent and not of the scaled bed, so its offset and its box both carry the
    // scale themselves.
    wake->transform()->SetLocalPosition({l.bed.x - 4 * s, l.bed.y + 5 * s, -1});
    auto* wakeBox = wake->AddComponent<eng::BoxCollider>();
    wakeBox->size = {24 * s, 16 * s};
    walk.hero->wakeUpTrigger = wake->AddComponent<FingerTappable>();
    picture->wakeUpTrigger = walk.hero->wakeUpTrigger;

    eng::GameObject* twinkle = w.CreateGameObject("TwinkleTrigger", o.parent);
    // Raised by half the box's height, so the box reaches from the layout's point to 10 above it,
    // the same span as the hero's box has over his feet.
    twinkle->transform()->SetLocalPosition({l.twinkleTrigger.x, l.twinkleTrigger.y + 5, 0});
    auto* twinkleBox = twinkle->AddComponent<eng::BoxCollider>();
    twinkleBox->isTrigger = true;
    twinkleBox->size = {4, 10};
    // Never in the way of a tap.
    twinkleBox->layer = OverworldInputManager::PlayerLayer;
    twinkle->AddComponent<TwinkleTrigger>()->twinkleTemplate = TwinkleTrigger::MakeTwinkleTemplate();
    return walk;
}

} // namespace tc::TownWalk
