#include "scenes/EndgameScene.h"

#include <algorithm>
#include <string>

#include "core/ExtensionMethods.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "profile/Database.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loc/Localize.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/CameraLoader.h"
#include "presentation/FingerTappable.h"
#include "presentation/LevelTransition.h"
#include "presentation/ReturnTap.h"
#include "presentation/ShakeController.h"
#include "presentation/TapRouter.h"
#include "presentation/TransitionRemover.h"
#include "presentation/ViewCuller.h"
#include "profile/SerialisationHelper.h"
#include "shell/EndGameScript.h"
#include "shell/EndgameJukebox.h"
#include "shell/EndgameMessage.h"
#include "shell/Initialiser.h"

namespace tc {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

constexpr float kPixelsPerUnit = 4.8f;

// What stands on each card and who lunges at it, weakest first and the dragons at the end.
struct CardLook {
    const char* emblem;
    const char* mob;
    bool number; // a lifetime total, drawn large
};
constexpr CardLook kCards[kEndgameCardCount] = {
    {"CreditsLogo", "RoomMob_GiantRat", false},          {"Credits_Design", "RoomMob_Goblin", false},
    {"Credits_Time", "RoomMob_GreenSlime", true},        {"Credits_Monsters", "RoomMob_CaveBat", true},
    {"Credits_Chests", "RoomMob_Kobold", true},          {"Credits_BestScore", "RoomMob_Skeleton", true},
    {"Credits_AllScore", "RoomMob_WildBoar", true},      {"Credits_Icons", "RoomMob_Bandit", false},
    {"Credits_Licence", "RoomMob_GiantSpider", false},   {"Credits_Sprites", "RoomMob_Zombie", false},
    {"Credits_Sound", "RoomMob_Orc", false},             {"Credits_Double", "RoomMob_WaterElemental", true},
    {"Credits_Triple", "RoomMob_Ghoul", true},           {"Credits_Chain", "RoomMob_Troll", true},
    {"Credits_Boss", "RoomMob_Minotaur", true},          {"Credits_Font", "RoomMob_Ninja", false},
    {"Credits_Gold", "RoomMob_DarkKnight", true},        {"Credits_Wood", "RoomMob_Treant", true},
    {"Credits_Stone", "RoomMob_StoneGolem", true},       {"Credits_Exp", "RoomMob_Lich", true},
    {"Credits_Four", "RoomMob_Wyvern", true},            {"Credits_Five", "RoomMob_Hydra", true},
    {"Credits_CjkFont", "RoomMob_VampireLord", false},   {"Credits_Tools", "RoomMob_FrostGiant", false},
    {"Credits_Thanks", "RoomMob_RedDragon", false},      {"Credits_Return", "RoomMob_BlackDragon", false},
};

struct Layout {
    float ortho;
    float spacing;    // between cards along the row
    float floorY;     // where the monsters stand
    float wallTop;    // how far up the wall reaches (the tallest view)
    float floorBottom;
    Vec2 panelAt, panelSize;
    float emblemY, headerY, valueY;
    float headerSize, numberSize, textSize, textWidth;
    float mobScale, mobMaxWidth, mobGap;
    float brickScale;
    float torchX, torchY;
};

Layout MakeLayout(bool portrait) {
    if (portrait) {
        // A view 133 units wide, 200 high on a 2:3 screen and taller on taller ones.
        return {.ortho = 100, .spacing = 180, .floorY = -78, .wallTop = 230, .floorBottom = -230,
                .panelAt = {-22, -12}, .panelSize = {84, 104}, .emblemY = 28, .headerY = 7, .valueY = -22,
                .headerSize = 6.5f, .numberSize = 11, .textSize = 5.5f, .textWidth = 72,
                .mobScale = 2, .mobMaxWidth = 38, .mobGap = 2, .brickScale = 3, .torchX = 58, .torchY = 72};
    }
    // A view 160 high, 213 wide at 4:3 and up to 373 at 21:9.
    return {.ortho = 80, .spacing = 300, .floorY = -48, .wallTop = 90, .floorBottom = -90,
            .panelAt = {-16, -2}, .panelSize = {112, 76}, .emblemY = 24, .headerY = 4, .valueY = -16,
            .headerSize = 7.5f, .numberSize = 12, .textSize = 6.5f, .textWidth = 100,
            .mobScale = 2, .mobMaxWidth = 56, .mobGap = 2, .brickScale = 3, .torchX = 96, .torchY = 48};
}

constexpr Color Hex(unsigned rgb) {
    return Color(static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f, 1);
}

// The hall of the corridor's looks, dimmed: the cards are what shows.
constexpr Color kWall = Hex(0x4a3e30), kFloor = Hex(0x5a5660), kInk = Hex(0x2a1f33);

eng::SpriteRenderer* Sprite(eng::World& w, GameObject* parent, const std::string& name, const char* sprite,
                            Vec3 at, Vec3 scale = {1, 1, 1}, Color tint = Color::White()) {
    GameObject* go = w.CreateGameObject(name, parent->transform());
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->color = tint;
    return sr;
}

eng::SlicedSprite* Sliced(eng::World& w, GameObject* parent, const char* name, const char* sprite, Vec3 at,
                          Vec2 size) {
    GameObject* go = w.CreateGameObject(name, parent->transform());
    go->transform()->SetLocalPosition(at);
    auto* sr = go->AddComponent<eng::SlicedSprite>();
    sr->SetSprite(sprite);
    sr->dimensions = size * kPixelsPerUnit;
    return sr;
}

eng::VectorText* Text(eng::World& w, GameObject* parent, const char* name, Vec3 at, float size, float width,
                      Color top, Color bottom) {
    GameObject* go = w.CreateGameObject(name, parent->transform());
    go->transform()->SetLocalPosition(at);
    auto* t = go->AddComponent<eng::VectorText>();
    t->fontSize = size;
    t->rectSize = {width, 0};
    t->SetVerticalGradient(top, bottom);
    t->color = Color::White();
    go->AddComponent<eng::Localize>();
    return t;
}

// One card's stretch of the hall: wall, floor, a pillar at its left end, torches and cobwebs.
GameObject* HallSegment(eng::World& w, GameObject* row, const Layout& l, float x, int index) {
    GameObject* hall = w.CreateGameObject("Hall" + std::to_string(index + 1), row->transform());
    hall->transform()->SetLocalPosition({x, 0, 0});
    // Planes are 10 units square; a hair of overlap hides the seam between two stretches.
    const float wide = (l.spacing + 0.4f) / 10;
    Sprite(w, hall, "Floor", "Room_Plane", {0, (l.floorY + l.floorBottom) / 2, 7.9f},
           {wide, (l.floorY - l.floorBottom) / 10, 1},
           Color(kFloor.r * 0.7f, kFloor.g * 0.7f, kFloor.b * 0.7f, 1));
    // The wall's pattern, in staggered rows.
    const float brick = 10 * l.brickScale;
    int row_ = 0;
    for (float y = l.floorY + brick / 2; y < l.wallTop + brick / 2; y += brick, ++row_)
        for (float bx = -l.spacing / 2 + (row_ % 2 ? brick : brick / 2); bx < l.spacing / 2 + brick / 2;
             bx += brick)
            Sprite(w, hall, "Bricks", "CreditsBricks", {bx, y, 7.8f},
                   {l.brickScale / 4, l.brickScale / 4, 1});
    // Flagstones along the floor's edge and the shadow where the wall meets it.
    for (float fx = -l.spacing / 2 + 10; fx < l.spacing / 2 + 10; fx += 20)
        Sprite(w, hall, "Flagstone", "Room_Flagstone", {fx, l.floorY - 3.3f, 7.7f}, {2, 2, 1},
               Color::Lerp(kFloor, Color::White(), 0.5f));
    Sprite(w, hall, "Shade", "Room_Shade", {0, l.floorY + 3, 7.75f}, {l.spacing / 3.33f, 1, 1},
           Color(0, 0, 0, 0.35f));
    Sprite(w, hall, "Pillar", "Room_Pillar", {-l.spacing / 2, l.floorY + (l.wallTop - l.floorY) / 2, 7.6f},
           {2, (l.wallTop - l.floorY) / 34, 1});
    for (float side : {-1.0f, 1.0f}) {
        Sprite(w, hall, "TorchGlow", "Glow", {side * l.torchX, l.torchY, 7.55f}, {3, 3, 1},
               Color(1, 0.7f, 0.3f, 0.35f))
            ->additive = true;
        Sprite(w, hall, "Torch", "Room_WallTorch", {side * l.torchX, l.torchY, 7.5f}, {1.5f, 1.5f, 1});
    }
    Sprite(w, hall, "Cobweb", "Room_Cobweb", {-l.spacing / 2 + 14, l.torchY + 30, 7.5f}, {1.2f, 1.2f, 1})
        ->flipX = true;
    return hall;
}

// One card: the monster and the framed parchment with its emblem and its two (hidden) texts.
EndgameMessage* Card(eng::World& w, GameObject* row, const Layout& l, float x, int index) {
    const CardLook& look = kCards[index];
    GameObject* root = w.CreateGameObject("Card" + std::to_string(index + 1), row->transform());
    root->transform()->SetLocalPosition({x, 0, 0});
    auto* card = root->AddComponent<EndgameMessage>();
    card->maxTextWidth = l.panelSize.x - 8;
    GameObject* pair = w.CreateGameObject("MobBackgroundPair", root->transform());

    const Vec3 panelAt{l.panelAt.x, l.panelAt.y, -1};
    Sliced(w, pair, "Frame", "CreditsFrame", {panelAt.x, panelAt.y, -0.9f}, l.panelSize + Vec2{6, 6});
    eng::SlicedSprite* panel = Sliced(w, pair, "BackgroundMessage", "CreditsCard", panelAt, l.panelSize);
    GameObject* back = panel->gameObject();

    const bool logoCard = index == 0;
    if (!logoCard) Sprite(w, back, "Emblem", look.emblem, {0, l.emblemY, -0.1f}, {1.3f, 1.3f, 1});

    const Color headTop = Hex(0x5a3a2a), headBottom = kInk;
    const Color valueTop = look.number ? Hex(0xd8433b) : Hex(0x4a4656),
                valueBottom = look.number ? Hex(0x7a1f1a) : kInk;
    Text(w, back, "NewHeaderText", {0, logoCard ? l.emblemY - 2 : l.headerY, -0.1f}, l.headerSize,
         l.textWidth, headTop, headBottom);
    Text(w, back, "NewInfoText", {0, l.valueY, -0.1f}, look.number ? l.numberSize : l.textSize, l.textWidth,
         valueTop, valueBottom);

    if (logoCard) {
        // The makers' logo: their shield and their name, shown when the blow lands.
        eng::SpriteRenderer* logo =
            Sprite(w, back, "Logo", look.emblem, {0, l.headerY - 8, -0.1f}, {0.8f, 0.8f, 1});
        eng::VectorText* name = Text(w, logo->gameObject(), "Makers", {0, -20 / 0.8f, -0.05f},
                                     l.textSize / 0.8f, l.textWidth / 0.8f, Hex(0x4a4656), kInk);
        ExtensionMethods::FancySetText(name, "the Tilecrawl developers");
        logo->gameObject()->SetActive(false);
        card->logoSprite = logo;
    }

    // The monster stands on the floor right of the card, facing it; the biggest are drawn a little
    // smaller, to stay inside the narrowest view.
    GameObject* mobGo = w.CreateGameObject("Mob", pair->transform());
    auto* mob = mobGo->AddComponent<eng::SpriteRenderer>();
    mob->SetSprite(look.mob);
    Vec2 size = mob->LocalSize();
    if (size.x <= 0) size = {16, 16};
    const float scale = std::min(l.mobScale, l.mobMaxWidth / size.x);
    mobGo->transform()->SetLocalScale({scale, scale, 1});
    size = size * scale;
    const float panelRight = l.panelAt.x + l.panelSize.x / 2 + 3;
    mobGo->transform()->SetLocalPosition({panelRight + l.mobGap + size.x / 2, l.floorY + size.y / 2, -2});
    card->mobSprite = mob;
    // Its shadow on the floor.
    Sprite(w, pair, "MobShadow", "Glow", {panelRight + l.mobGap + size.x / 2, l.floorY + 0.5f, -1.5f},
           {size.x / 13, 0.25f, 1}, Color(0, 0, 0, 0.45f));
    return card;
}

// A developer entry straight into the credits comes without start-up: make what it would have.
void EnsureStartUp(eng::World& world) {
    if (world.FindObjectOfType<Database>()) return;
    world.CreateGameObject("Initialiser")->AddComponent<Initialiser>();
}

} // namespace

void BuildEndgameScene(eng::World& world, bool portrait) {
    Locator::Portrait = portrait;
    const Layout l = MakeLayout(portrait);

    GameObject* cameraGo = world.CreateGameObject("Main Camera");
    cameraGo->transform()->SetPosition({0, 0, -100});
    auto* camera = cameraGo->AddComponent<eng::Camera>();
    camera->orthographicSize = l.ortho;
    // The hall's wall is the camera's own background: a screen-sized plane would only cost drawing.
    camera->backgroundColor = kWall;
    cameraGo->AddComponent<CameraLoader>();

    world.CreateGameObject("ObjectBroker")->AddComponent<ObjectBroker>();
    world.CreateGameObject("SerialisationHelper")->AddComponent<SerialisationHelper>();
    EnsureStartUp(world);
    world.CreateGameObject("ShakeController")->AddComponent<ShakeController>();
    world.CreateGameObject("TransitionRemover")->AddComponent<TransitionRemover>();
    world.CreateGameObject("TapRouter")->AddComponent<TapRouter>();
    EndgameJukebox* jukebox = EndgameJukebox::Create(world, eng::AudioSystem::Bank());

    // The row of cards and the hall they hang in.
    GameObject* row = world.CreateGameObject("HeaderParent");
    // Only what is near the view is drawn: the row is many screens long.
    auto* culler = world.CreateGameObject("ViewCuller")->AddComponent<ViewCuller>();
    culler->halfWidth = l.spacing / 2;
    std::vector<eng::Ref<EndgameMessage>> cards;
    for (int i = -1; i <= kEndgameCardCount; ++i)
        culler->pieces.emplace_back(HallSegment(world, row, l, l.spacing * static_cast<float>(i), i + 1));
    for (int i = 0; i < kEndgameCardCount; ++i) {
        EndgameMessage* card = Card(world, row, l, l.spacing * static_cast<float>(i), i);
        cards.emplace_back(card);
        culler->pieces.emplace_back(card->transform()->Find("MobBackgroundPair")->gameObject());
    }

    // Anywhere on the screen leads back to the town, once the credits let it.
    GameObject* tapGo = world.CreateGameObject("ReturnTap");
    tapGo->transform()->SetPosition({0, 0, -50});
    auto* collider = tapGo->AddComponent<eng::BoxCollider>();
    collider->size = {4000, 4000};
    collider->SetEnabled(false);
    auto* tappable = tapGo->AddComponent<FingerTappable>();
    auto* returnTap = tapGo->AddComponent<ReturnTap>();
    returnTap->tappable = tappable;
    returnTap->transitionTemplate = LevelTransition::MakeTemplate();

    auto* script = world.CreateGameObject("EndGameScript")->AddComponent<EndGameScript>();
    script->messageTemplates = cards;
    script->headerParent = row;
    script->returnTap = returnTap;
    script->jukebox = jukebox;
}

} // namespace tc
