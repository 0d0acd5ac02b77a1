/*
 * Builds the town's backdrop as a tree of sprites, lights and particles under one root, at the
 * places a TownLayout gives. Build makes the root, runs the builders of land, ladders, houses,
 * dungeon, gate, fire and props on it, and returns a Picture of what later code must reach, such
 * as the ruined and restored houses. What covers what is settled by z, larger being farther, and
 * StreetDepth turns a street's height into the base depth the builders offset from. Variation
 * comes from loop counters instead of random numbers, so the same layout gives the same picture.
 */
#include "town/TownPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/FlickeringTorch.h"
#include "town/Pannable.h"

namespace tc::TownPicture {
namespace {

// Depths of the picture, far to near; the hero and the nav points stand at 0 in front of it all.
constexpr float kSky = 60, kSun = 59, kCloud = 58, kHillFar = 57, kHillNear = 56;
// Each street's land sits 15 nearer than the one above it, so a lower street's buildings stand in
// front of the stone face of the one above.
constexpr float kStreetStep = 15;

// Base depth for what stands on the street at streetY: 20 for the lowest, 35 for the next one up.
float StreetDepth(const TownLayout& l, float streetY) {
    // The lowest street is nearest.
    int i = 0;
    // Keeps the last match, which is the highest street at or below streetY; that needs the
    // streets sorted lowest first. With streets at 0 and 60, 60 gives index 1 and 45 gives index
    // 0. The 0.01 absorbs rounding in a computed height, and a height below the lowest street
    // falls back to index 0.
    for (size_t k = 0; k < l.streets.size(); ++k)
        if (l.streets[k].y <= streetY + 0.01f) i = static_cast<int>(k);
    return 20 + kStreetStep * static_cast<float>(i);
}

// An empty node that draws nothing; its children are placed around its origin, so a house or a
// cloud can be moved and scaled as one.
eng::Transform* Group(eng::World& w, eng::Transform* parent, const std::string& name, eng::Vec3 local = {}) {
    eng::GameObject* go = w.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(local);
    return go->transform();
}

void Smoke(eng::World& w, eng::Transform* parent, eng::Vec3 local, float scale) {
    eng::GameObject* go = w.CreateGameObject("Smoke", parent);
    go->transform()->SetLocalPosition(local);
    auto* p = go->AddComponent<eng::ParticleEmitter>();
    p->sprite = "Town_Smoke";
    p->rate = 2.2f;
    p->startLifetime = 3.2f;
    p->lifetimeJitter = 0.6f;
    p->speedMin = 3 * scale;
    p->speedMax = 5 * scale;
    p->direction = 80;
    p->spread = 25;
    p->startSize = 3 * scale;
    p->endSize = 8 * scale;
    p->startColor = {0.92f, 0.9f, 0.95f, 0.55f};
    p->endColor = {0.92f, 0.9f, 0.95f, 0};
    p->additive = false;
    p->burstOnStart = 3;
}

void Torch(eng::World& w, eng::Transform* parent, eng::Vec3 local, float scale) {
    Sprite(w, parent, "Torch", "Torch", local, 0.45f * scale);
    eng::GameObject* glow = w.CreateGameObject("TorchLight", parent);
    glow->transform()->SetLocalPosition(local + eng::Vec3{0, 2.5f * scale, -0.2f});
    auto* light = glow->AddComponent<eng::Light2D>();
    light->range = 11 * scale;
    light->color = {1, 0.72f, 0.35f, 1};
    light->intensity = 0.75f;
    auto* flicker = glow->AddComponent<FlickeringTorch>();
    // The two ends are equal for range and colour, so the flicker has just the intensity to move
    // between, 0.75 and 0.6.
    flicker->startAngle = flicker->endAngle = light->range;
    flicker->startIntensity = 0.75f;
    flicker->endIntensity = 0.6f;
    flicker->startColor = flicker->endColor = light->color;
}

// The restored building: walls, roof, door, lit windows, the trade's sign, a chimney that smokes.
eng::GameObject* Restored(eng::World& w, eng::Transform* parent, const TownLayout::Building& b) {
    // Drawn around the middle of the house front on the street line, so y 0 is the foot of the
    // wall. Door, windows and sign have negative z to come in front of it.
    eng::GameObject* root = w.CreateGameObject(b.name + "_Restored", parent);
    eng::Transform* t = root->transform();
    const float wallW = 26, wallH = 22;
    Sliced(w, t, "Walls", b.wall, {0, wallH / 2, 0}, {wallW, wallH});
    if (b.wall == "Town_WallTimber" || b.wall == "Town_WallPlaster")
        for (float x : {-wallW / 2 + 2.2f, wallW / 2 - 2.2f}) {
            auto* beam = Sprite(w, t, "Beam", "Town_Beam", {x, wallH / 2, -0.02f});
            beam->transform()->SetLocalScale({1, wallH / beam->LocalSize().y, 1});
        }
    if (b.chimney) {
        // At z 0.1 the chimney stands behind wall and roof, which hide its foot; the smoke at 0.05
        // passes in front of the chimney and still behind the roof at -0.05.
        Sprite(w, t, "Chimney", "Town_Chimney", {8.5f, wallH + 9, 0.1f}, 0.8f);
        Smoke(w, t, {8.5f, wallH + 13.5f, 0.05f}, 1);
    }
    auto* roof = Sprite(w, t, "Roof", b.roof, {0, wallH + 6.4f, -0.05f});
    // Fits the sprite into 33 by 15 units. Centred at 28.4 it reaches from 20.9 to 35.9, so it
    // laps 1.1 over the wall's top and hangs 3.5 over at either side.
    roof->transform()->SetLocalScale({33 / roof->LocalSize().x, 15 / roof->LocalSize().y, 1});
    Sprite(w, t, "Door", "Town_Door", {0, 5.9f, -0.1f}, 0.95f);
    for (float x : {-7.4f, 7.4f}) Sprite(w, t, "Window", "Town_Window", {x, 13.2f, -0.1f}, 0.9f);
    // The sign hangs from a bracket off the wall's right corner, over the street.
    Sprite(w, t, "SignBracket", "Town_SignBracket", {13.5f, 19.6f, -0.15f}, 0.8f);
    // The sprite's name is built from the building's name, so a building added to the layout needs
    // a Town_Sign_ sprite of that same name; Ruined uses it too.
    Sprite(w, t, "Sign", "Town_Sign_" + b.name, {15.6f, 14.2f, -0.2f}, 0.74f);
    return root;
}

// The ruin: stubs of the house's own walls, its roof fallen in a heap, rubble, a leaning beam, weeds,
// and the trade's sign fallen by a post, so the player can tell what stood here and will again.
eng::GameObject* Ruined(eng::World& w, eng::Transform* parent, const TownLayout::Building& b) {
    // Hangs from the same group and uses the same origin as the restored house, so switching the
    // two roots swaps the picture in place.
    eng::GameObject* root = w.CreateGameObject(b.name + "_Ruin", parent);
    eng::Transform* t = root->transform();
    const eng::Color weathered{0.78f, 0.76f, 0.74f, 1};
    auto* left = Sliced(w, t, "WallStub", b.wall, {-7.5f, 6.5f, 0}, {13, 13});
    left->color = weathered;
    auto* right = Sliced(w, t, "WallStub", b.wall, {8, 4, 0.01f}, {11, 8});
    right->color = weathered;
    Sprite(w, t, "Crack", "Town_RuinWall", {-8, 8.5f, -0.02f}, 0.55f)->color = {1, 1, 1, 0.9f};
    Sprite(w, t, "EmptyWindow", "Town_WindowDark", {-8.3f, 8.8f, -0.03f}, 0.8f);
    // What is left of the roof: a slab of it slid down against the stub.
    auto* roof = Sprite(w, t, "FallenRoof", b.roof, {4.5f, 3.2f, -0.05f});
    roof->transform()->SetLocalScale({15 / roof->LocalSize().x, 5.5f / roof->LocalSize().y, 1});
    roof->transform()->SetLocalEulerAngles({0, 0, -22});
    roof->color = {0.62f, 0.6f, 0.6f, 1};
    auto* beam = Sprite(w, t, "Beam", "Town_Beam", {13, 7, -0.06f});
    beam->transform()->SetLocalScale({1, 14 / beam->LocalSize().y, 1});
    beam->transform()->SetLocalEulerAngles({0, 0, 28});
    Sprite(w, t, "Rubble", "Town_Rubble", {2, 2.4f, -0.1f}, 0.46f);
    Sprite(w, t, "Rubble", "Town_Rubble", {12.5f, 2.2f, -0.12f}, 0.34f, true);
    auto* planks = Sprite(w, t, "Planks", "Town_Planks", {-13, 2.8f, -0.11f}, 0.36f);
    planks->transform()->SetLocalEulerAngles({0, 0, 10});
    Sprite(w, t, "Weeds", "Town_Weeds", {-16, 2.4f, -0.13f}, 0.45f);
    Sprite(w, t, "Weeds", "Town_Weeds", {3, 1.8f, -0.13f}, 0.36f, true);
    Sprite(w, t, "RuinPost", "Town_RuinSign", {17.5f, 4.2f, -0.15f}, 0.5f);
    auto* sign = Sprite(w, t, "FallenSign", "Town_Sign_" + b.name, {17.8f, 7.3f, -0.16f}, 0.5f);
    sign->transform()->SetLocalEulerAngles({0, 0, -12});
    return root;
}

// The bank under a street: a grass slope down to the street below, topped by a dry-stone wall.
void Bank(eng::World& w, eng::Transform* t, const TownLayout& l, float bottom, float top, float x0, float x1) {
    // Land passes top as the upper street's line less 8, so top + 8 finds that street again. The
    // bank then lies 1 nearer than the upper street's ground, which is at that depth plus 10.
    const float z = StreetDepth(l, top + 8) + 9;
    Stretch(w, t, "Slope", "Town_Slope", x0, bottom, x1, top, z);
    const float wallBottom = top - 8.4f;
    Stretch(w, t, "WallBed", "Town_Stones", x0, wallBottom, x1, top, z - 0.01f);
    int row = 0;
    // The wall is 8.4 high, so two rows fit, with their middles 2.1 and 6.3 above its foot. The
    // odd row starts half a block later to keep the joints from lining up, and running on to x1 +
    // 8 covers the right end.
    for (float y = wallBottom + 2.1f; y < top; y += 4.2f, ++row)
        for (float x = x0 + (row % 2 ? 4.15f : 0.0f); x < x1 + 8; x += 8.3f)
            Sprite(w, t, "StoneBlock", "Town_StoneBlock", {x, y, z - 0.02f});
    Stretch(w, t, "Lip", "Town_CliffLip", x0, top - 0.6f, x1, top + 0.8f, z - 0.03f);
    auto* shade = Stretch(w, t, "WallShade", "Town_Shade", x0, wallBottom - 2.5f, x1, wallBottom, z - 0.015f);
    shade->color = {0, 0, 0, 0.12f};
    // Things growing on the slope, placed the same way every time.
    int k = 0;
    for (float x = x0 + 9; x < x1; x += 23, ++k) {
        // Spreads the heights from 5 above the slope's foot to about 7 below the wall, which needs
        // a slope more than 12 high. On a slope of 29, k 1 gives 53 % 17 = 2 and 2 * 17 / 17 = 2,
        // so that plant stands 7 above the foot.
        const float y = bottom + 5 + static_cast<float>((k * 53) % 17) * (wallBottom - bottom - 12) / 17;
        // The test for 5 comes first, so k 15 is a rock and not a flower. The run starts rock,
        // tuft, tuft, flowers, tuft, rock.
        const char* sprite = k % 5 == 0 ? "Town_Rock" : k % 3 == 0 ? "Town_Flowers" : "Town_Tuft";
        Sprite(w, t, "Slope" + std::string(sprite), sprite, {x + static_cast<float>((k * 7) % 9), y, z - 0.04f},
               k % 5 == 0 ? 0.35f : 0.42f);
    }
}

// Fills the picture from the sky down to the lowest street and sets pic.extent on the way, which
// Build needs for panning.
void Land(eng::World& w, eng::Transform* t, const TownLayout& l, Picture& pic) {
    const float x0 = l.pictureLeft - 4, x1 = l.pictureRight + 4;
    // The land runs 4 past both sides to keep its ends out of view, but the sky has the picture's
    // exact width, because its renderer becomes the extent.
    pic.extent = Stretch(w, t, "Sky", "Town_Sky", l.pictureLeft, l.skyBottom - 20, l.pictureRight, l.pictureTop, kSky);
    const float sunX = l.portrait ? 34 : -60, sunY = l.portrait ? l.skyBottom + 64 : 56;
    Sprite(w, t, "SunGlow", "Town_Sun", {sunX, sunY, kSun + 0.1f}, 1.2f);
    Sprite(w, t, "Sun", "Town_SunDisc", {sunX, sunY, kSun}, 0.55f);
    // A row of clouds; portrait screens, taller, get a second row higher up.
    const std::vector<float> cloudRows = l.portrait ? std::vector<float>{l.skyBottom + 40, l.skyBottom + 92}
                                                    : std::vector<float>{52};
    int c = 0;
    for (size_t row = 0; row < cloudRows.size(); ++row)
        for (float x = x0 + 20 + 34 * static_cast<float>(row); x < x1; x += 68, ++c) {
            // The height varies from 8 below the row to 14 above it: c 1 gives 37 % 23 = 14, so 6
            // above. Neighbouring clouds differ by at least 0.1 in depth, more than the 0.02 one
            // cloud's puffs spread over, so their puffs do not mix.
            eng::Transform* cloud = Group(w, t, "Cloud",
                                          {x, cloudRows[row] + static_cast<float>((c * 37) % 23) - 8,
                                           kCloud - 0.1f * static_cast<float>(c % 3)});
            const float k = 0.8f + 0.15f * static_cast<float>(c % 3);
            cloud->SetLocalScale({k, k, 1});
            // Place and size of a puff are found under the same index, so the two arrays and the
            // loop's 5 have to change together.
            const eng::Vec3 puffs[] = {{0, 1.5f, 0}, {-8, -1.2f, 0.01f}, {8.5f, -0.8f, 0.01f}, {-3, -2.2f, -0.01f},
                                       {4, -2.4f, -0.01f}};
            const float sizes[] = {1.35f, 0.95f, 1.05f, 1.0f, 1.0f};
            for (int i = 0; i < 5; ++i) Sprite(w, cloud, "Puff", "Town_CloudPuff", puffs[i], sizes[i]);
            // Clouds drift slowly to the right.
            eng::Tween::MoveBy(cloud->gameObject(), {18, 0, 0},
                               {.time = 40 + 6 * static_cast<float>(c % 4), .easing = eng::Ease::InOutSine, .local = true});
        }
    // Rolling hills on the horizon: far, then near.
    int h = 0;
    for (float x = x0 - 20; x < x1 + 40; x += 58, ++h) {
        auto* far = Sprite(w, t, "HillFar", "Town_HillFar", {x, l.skyBottom + 2, kHillFar});
        const float tall = l.portrait ? 0.6f : 1.0f;
        far->transform()->SetLocalScale(
            {2.6f + 0.3f * static_cast<float>(h % 3), tall * (2.2f + 0.4f * static_cast<float>(h % 2)), 1});
    }
    h = 0;
    for (float x = x0; x < x1 + 40; x += 74, ++h) {
        auto* near = Sprite(w, t, "HillNear", "Town_HillNear", {x, l.skyBottom - 6, kHillNear});
        near->transform()->SetLocalScale({3.4f, (l.portrait ? 0.6f : 1.0f) * (1.8f + 0.3f * static_cast<float>(h % 3)), 1});
    }

    // Each street: its ground from the stone face below it (or the picture's bottom) to just over
    // its walking line, the road along the line, and the stone face it stands on.
    for (size_t i = 0; i < l.streets.size(); ++i) {
        const TownLayout::Street& s = l.streets[i];
        // The land lies 10 behind the street's own depth, which leaves room in front of it for
        // houses at -1 and ladders at -2. The grass edge, road and road edge step 0.01 nearer to
        // keep a fixed order.
        const float z = StreetDepth(l, s.y) + 10;
        const float groundBottom = i == 0 ? l.pictureBottom : s.y - 8;
        Stretch(w, t, "Ground", "Town_Grass", x0, groundBottom, x1, s.y + 2, z);
        Stretch(w, t, "GrassTop", "Town_GrassTop", x0, s.y + 1, x1, s.y + 2.6f, z - 0.01f);
        Stretch(w, t, "Road", "Town_Road", x0, s.y - 3.2f, x1, s.y + 0.8f, z - 0.02f);
        Stretch(w, t, "RoadEdge", "Town_RoadEdge", x0, s.y - 4, x1, s.y - 3.2f, z - 0.03f);
        // The highest street has no bank above it, hence the test. For streets at 0 and 60 the
        // bank runs from 1 to 52, and the upper street's ground goes on from 52 to 62.
        if (i + 1 < l.streets.size()) Bank(w, t, l, s.y + 1, l.streets[i + 1].y - 8, x0, x1);
    }
}

void Ladders(eng::World& w, eng::Transform* t, const TownLayout& l) {
    for (const TownLayout::Ladder& lad : l.ladders) {
        // Taking the lower street's depth less 2 puts the ladder in front of that street's houses
        // and of the bank it climbs. With the group's y at 0, the heights below are the picture's
        // own.
        eng::Transform* g = Group(w, t, "Ladder", {lad.x, 0, StreetDepth(l, lad.bottom) - 2});
        // The rails reach 1 under the lower line and 3 over the upper one; for a ladder from 0 to
        // 60 they are 64 long with their middle at 31.
        const float bottom = lad.bottom - 1, top = lad.top + 3, height = top - bottom;
        for (float dx : {-4.2f, 4.2f}) {
            auto* rail = Sprite(w, g, "Rail", "Town_LadderRail", {dx, bottom + height / 2, 0});
            rail->transform()->SetLocalScale({1, height / rail->LocalSize().y, 1});
        }
        for (float y = bottom + 3; y < top - 1; y += 5.2f) {
            auto* rung = Sprite(w, g, "Rung", "Town_LadderRung", {0, y, 0.05f});
            rung->transform()->SetLocalScale({8.4f / rung->LocalSize().x, 1, 1});
        }
    }
}

void Buildings(eng::World& w, eng::Transform* t, const TownLayout& l, Picture& pic) {
    for (const TownLayout::Building& b : l.buildings) {
        eng::Transform* g = Group(w, t, b.name + "_Picture", {b.at.x, b.at.y, StreetDepth(l, b.at.y) - 1});
        g->SetLocalScale({l.buildingScale, l.buildingScale, 1});
        // Both states are made at once, and the ruin shows until the pair is switched by name.
        // Names have to differ, since a second building of the same name would replace the first
        // one's entries in the maps.
        pic.restored[b.name] = Restored(w, g, b);
        pic.ruined[b.name] = Ruined(w, g, b);
        pic.restored[b.name]->SetActive(false);
    }
}

void Dungeon(eng::World& w, eng::Transform* t, const TownLayout& l) {
    const float s = l.buildingScale;
    eng::Transform* g = Group(w, t, "Dungeon_Picture", {l.dungeon.x, l.dungeon.y, StreetDepth(l, l.dungeon.y) - 1});
    g->SetLocalScale({s, s, 1});
    Sprite(w, g, "Rock", "Town_CaveRock", {0, 15, 0.2f}, 1.0f);
    Sprite(w, g, "Mouth", "Town_Cave", {0, 11.5f, 0}, 0.8f);
    Sprite(w, g, "Boulder", "Town_Rock", {-17, 3.5f, -0.05f}, 0.45f);
    Sprite(w, g, "Boulder", "Town_Rock", {18, 3, -0.05f}, 0.35f, true);
    Sprite(w, g, "Sign", "Town_CaveSign", {0, 27.5f, -0.1f}, 0.62f);
    Torch(w, g, {-13, 8, -0.2f}, 1);
    Torch(w, g, {13, 8, -0.2f}, 1);
    Sprite(w, g, "Skulls", "Room_SkullPile", {-19, 2.2f, -0.3f}, 0.5f);
}

void Gate(eng::World& w, eng::Transform* t, const TownLayout& l, Picture& pic) {
    const float s = l.buildingScale;
    eng::Transform* g = Group(w, t, "Gate_Picture", {l.gate.x, l.gate.y, StreetDepth(l, l.gate.y) - 1});
    g->SetLocalScale({s, s, 1});
    for (float dx : {-13.5f, 13.5f}) {
        auto* pillar = Sprite(w, g, "Pillar", "Town_GatePillar", {dx, 15.6f, 0.1f});
        pillar->transform()->SetLocalScale({0.85f, 0.98f, 1});
    }
    // Closed and open are separate objects in one place. Light and motes hang from the open one,
    // so a single SetActive brings them along with the portal.
    eng::GameObject* closed = w.CreateGameObject("GateClosed", g);
    Sprite(w, closed->transform(), "Gate", "Town_GateClosed", {0, 14.8f, 0}, 0.98f);
    eng::GameObject* open = w.CreateGameObject("GateOpen", g);
    Sprite(w, open->transform(), "Portal", "Town_GateOpen", {0, 14.8f, 0}, 0.98f);
    eng::GameObject* glow = w.CreateGameObject("PortalGlow", open->transform());
    glow->transform()->SetLocalPosition({0, 14, -0.2f});
    auto* light = glow->AddComponent<eng::Light2D>();
    light->range = 24;
    light->color = {0.6f, 0.85f, 1, 1};
    light->intensity = 0.9f;
    eng::GameObject* motes = w.CreateGameObject("PortalMotes", open->transform());
    motes->transform()->SetLocalPosition({0, 12, -0.3f});
    auto* p = motes->AddComponent<eng::ParticleEmitter>();
    p->sprite = "Spark";
    p->rate = 8;
    p->speedMin = 2;
    p->speedMax = 5;
    p->startSize = 1.6f;
    p->endSize = 0.2f;
    p->startColor = {0.75f, 0.95f, 1, 1};
    p->endColor = {0.6f, 0.5f, 1, 0};
    // The gate begins shut; whoever opens it has to switch gateClosed off as well, since the two
    // are drawn in the same place.
    open->SetActive(false);
    pic.gateOpen = open;
    pic.gateClosed = closed;
}

void Bed(eng::World& w, eng::Transform* t, const TownLayout& l) {
    const float s = l.buildingScale;
    // The group's origin is the spot where the hero lies. No bed is drawn, just a fire 12 units to
    // the right of it, times buildingScale, and the fire's light.
    eng::Transform* g = Group(w, t, "Bed_Picture", {l.bed.x, l.bed.y, StreetDepth(l, l.bed.y) - 1});
    g->SetLocalScale({s, s, 1});
    // The campfire is what he jumps over when he wakes.
    Sprite(w, g, "Campfire", "Town_Campfire", {12, 3.6f, -0.1f}, 0.55f);
    eng::GameObject* fire = w.CreateGameObject("FireLight", g);
    fire->transform()->SetLocalPosition({12, 5, -0.2f});
    auto* light = fire->AddComponent<eng::Light2D>();
    light->range = 13;
    light->color = {1, 0.62f, 0.3f, 1};
    light->intensity = 0.7f;
}

void Props(eng::World& w, eng::Transform* t, const TownLayout& l) {
    for (const TownLayout::Prop& p : l.props) {
        auto* s = Sprite(w, t, p.sprite, p.sprite, p.at, p.scale, p.flip);
        if (p.sprite == "Town_Lamp") {
            eng::GameObject* glow = w.CreateGameObject("LampGlow", s->transform());
            // The glow is a child of the scaled lamp, so its offset is divided by the scale first:
            // at scale 0.5 the 2.8 is halved again to the 1.4 wanted.
            glow->transform()->SetLocalPosition({1.4f / p.scale, 5.5f / p.scale, -0.1f});
            auto* light = glow->AddComponent<eng::Light2D>();
            light->range = 9;
            light->intensity = 0.55f;
            light->color = {1, 0.85f, 0.5f, 1};
        }
    }
}

} // namespace

// Hands back the renderer so that a caller can tint, turn or rescale it. Setting a local scale
// afterwards replaces the one given here.
eng::SpriteRenderer* Sprite(eng::World& w, eng::Transform* parent, const std::string& name, const std::string& sprite,
                            eng::Vec3 local, float scale, bool flip) {
    eng::GameObject* go = w.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* s = go->AddComponent<eng::SpriteRenderer>();
    s->SetSprite(sprite);
    s->flipX = flip;
    return s;
}

eng::SlicedSprite* Sliced(eng::World& w, eng::Transform* parent, const std::string& name, const std::string& sprite,
                          eng::Vec3 local, eng::Vec2 sizeUnits) {
    eng::GameObject* go = w.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(local);
    auto* s = go->AddComponent<eng::SlicedSprite>();
    s->SetSprite(sprite);
    // Sizes come in units and are stored at 4.8 per unit, so a wall of 26 by 22 becomes 124.8 by
    // 105.6.
    s->dimensions = sizeUnits * 4.8f;
    return s;
}

eng::SpriteRenderer* Stretch(eng::World& w, eng::Transform* parent, const std::string& name, const std::string& sprite,
                             float x0, float y0, float x1, float y1, float z) {
    auto* s = Sprite(w, parent, name, sprite, {(x0 + x1) / 2, (y0 + y1) / 2, z});
    const eng::Vec2 size = s->LocalSize();
    // A sprite of 10 by 5 over x 0 to 40 and y 0 to 20 gets scale 4 on both axes and its middle at
    // 20, 10. One without a size keeps scale 1 instead of dividing by zero. The corners are in the
    // parent's space, so they are world positions as long as the parent is unmoved and unscaled.
    if (size.x > 0 && size.y > 0) s->transform()->SetLocalScale({(x1 - x0) / size.x, (y1 - y0) / size.y, 1});
    return s;
}

Picture Build(eng::World& w, const Options& o) {
    Picture pic;
    // Options starts the layout as null, so the caller has to set it before calling.
    const TownLayout& l = *o.layout;
    pic.root = w.CreateGameObject("TownPicture");
    eng::Transform* t = pic.root->transform();
    Land(w, t, l, pic);
    Ladders(w, t, l);
    Buildings(w, t, l, pic);
    Dungeon(w, t, l);
    Gate(w, t, l, pic);
    Bed(w, t, l);
    Props(w, t, l);
    if (o.pannable) {
        auto* pan = pic.root->AddComponent<Pannable>();
        // Needs Land to have run, as that is where the extent is set.
        pan->pictureRenderer = pic.extent;
        // A drag that starts on open land or sky takes the picture; anything in front takes its own.
        auto* grab = pic.root->AddComponent<eng::BoxCollider>();
        grab->size = {l.pictureRight - l.pictureLeft, l.pictureTop - l.pictureBottom};
        // At the sky's depth the collider lies behind the rest of the picture. The y offset of 0
        // is the middle of a picture from -160 to 160, the layout's default range.
        grab->offset = {(l.pictureLeft + l.pictureRight) / 2, 0, kSky};
    }
    return pic;
}

} // namespace tc::TownPicture
