/*
 * Turns the tutorial's plain data into templates. BuildPayload writes the tile letters and wraps
 * each RoomPlan in a room template on an inactive payload; the rooms themselves are built later,
 * when a template is called with a world. A room template takes the corridor's designed look and
 * adds what its plan asks for: a message with its trigger and tap target, a mob spawner or chest,
 * and the leeway trigger. Plans refer to messages by index, so the two lists have to change
 * together.
 */
#include "run/TutorialTemplates.h"

#include <stdexcept>

#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/loc/Localize.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/FingerTappable.h"
#include "run/LeewayResetter.h"
#include "run/Room.h"
#include "run/Spawner.h"
#include "run/TutorialPayload.h"
#include "run/TutorialTrigger.h"

namespace tc::TutorialTemplates {

namespace {

const eng::Color Ink{0.165f, 0.12f, 0.2f, 1};
const eng::Color FadedInk{0.45f, 0.3f, 0.2f, 1};
// A message box stands in front of everything in the run, its tap target just behind it.
constexpr float MessageDepth = -50;
constexpr float DismissDepth = -49;
// Larger than the widest and the tallest view, wherever the camera stands.
constexpr float DismissSize = 600;

// The words come from the term through Localize, so callers pass no text. The colour starts as
// Ink; a caller may change it on the returned component.
eng::VectorText* Text(eng::World& w, eng::GameObject* parent, const char* name, eng::Vec3 at, float size, float width,
                      const char* term, eng::TextAlign align) {
    eng::GameObject* go = w.CreateGameObject(name, parent->transform());
    go->transform()->SetLocalPosition(at);
    auto* t = go->AddComponent<eng::VectorText>();
    t->fontSize = size;
    t->alignment = align;
    t->rectSize = {width, 0};
    t->color = Ink;
    go->AddComponent<eng::Localize>()->SetTerm(term);
    return t;
}

eng::SpriteRenderer* Sprite(eng::World& w, eng::GameObject* parent, const char* name, const char* sprite, eng::Vec3 at,
                            float scale = 1) {
    eng::GameObject* go = w.CreateGameObject(name, parent->transform());
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->SetSprite(sprite);
    return sr;
}

// The full-view target a tap on which dismisses a message; up only while the message is. Like the
// message, it stands on the screen rather than in the room that scrolls past.
eng::GameObject* DismissTarget(eng::World& w) {
    eng::GameObject* go = w.CreateGameObject("TutorialDismiss");
    go->transform()->SetPosition({0, 0, DismissDepth});
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->size = {DismissSize, DismissSize};
    // A cascade turns board input off; the message must still take its tap.
    go->AddComponent<FingerTappable>()->ForceTappable = true;
    // Handed back active; TutorialTrigger::Start switches it off until its message shows.
    return go;
}

// A trigger area the height of the corridor at local x of the room.
eng::BoxCollider* TriggerArea(eng::World& w, eng::GameObject* room, const char* name, float x) {
    eng::GameObject* go = w.CreateGameObject(name, room->transform());
    go->transform()->SetLocalPosition({x, 12, 0});
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    // Centred on y 12 and 40 high, it covers -8 to 32. At 4 wide, an area placed at x 40 runs from
    // 38 to 42.
    box->size = {4, 40};
    return box;
}

eng::Template TutorialRoom(const RoomPlan& plan, const CorridorTemplates::Options& corridor, bool portrait) {
    eng::Template look = CorridorTemplates::DesignedRoom(Look);
    eng::Template chest = CorridorTemplates::Chest(corridor);
    // Captured by value, because the template is called long after the arguments of this function
    // are gone. The look and chest templates are made once and shared by the rooms this template
    // builds.
    return [plan, corridor, look, chest, portrait](eng::World& w) {
        eng::GameObject* room = look(w);
        room->SetName(std::string("TutorialRoom_") + Look);
        if (plan.message >= 0) {
            // A negative index means no message; one past the end makes at() throw
            // std::out_of_range.
            const Message& m = Messages().at(static_cast<size_t>(plan.message));
            // The component goes on the collider's own object, so that its OnTriggerEnter hears of
            // the hero reaching this area.
            auto* trigger = TriggerArea(w, room, "TutorialTrigger", plan.messageAt)->gameObject()->AddComponent<TutorialTrigger>();
            trigger->tutorialObject = w.Instantiate(MessagePopup(m, portrait), MessageStart(portrait));
            trigger->tutorialDismiss = DismissTarget(w)->GetComponent<FingerTappable>();
            // Replaces the trigger's default positions with those of the layout. Start already
            // reads startPosition, so these have to be set while the room is being built.
            trigger->startPosition = MessageStart(portrait);
            trigger->targetPosition = MessagePosition(portrait);
        }
        if (!plan.mob.empty()) {
            eng::GameObject* go = w.CreateGameObject("Spawner", room->transform());
            go->transform()->SetLocalPosition({plan.componentAt, 10, 0});
            // The spawner makes its mob in Start from these fields, at its own place and under the
            // same room. The chest below uses componentAt too, so a plan should hold a mob or a
            // chest, not both.
            auto* spawner = go->AddComponent<Spawner>();
            spawner->MobToSpawn = plan.mob;
            spawner->mobTemplate = corridor.mobTemplate;
            spawner->neuterMob = plan.neuterMob;
            spawner->itemCarrying = plan.itemCarrying;
        }
        if (plan.chest) {
            eng::GameObject* go = w.Instantiate(chest, {}, room->transform());
            go->transform()->SetLocalPosition({plan.componentAt, 10, 0});
        }
        if (plan.endsLeeway) TriggerArea(w, room, "LeewayResetter", plan.leewayAt)->gameObject()->AddComponent<LeewayResetter>();
        return room;
    };
}

} // namespace

// RoomPlan::message is a position in this list, and TutorialTrigger compares the popup's name with
// its BackpackMessage, so reordering or renaming entries means changing those as well.
const std::vector<Message>& Messages() {
    static const std::vector<Message> messages = {
        {"PopupMessage1", "TUT_MATCH_TITLE", "TUT_MATCH_BODY", "Tut_IconMatch"},
        {"PopupMessage2", "TUT_ATTACK_TITLE", "TUT_ATTACK_BODY", "Tut_IconAttack"},
        {"PopupMessage3", "TUT_BACKPACK_TITLE", "TUT_BACKPACK_BODY", "Tut_IconBackpack"},
        {"PopupMessage4", "TUT_KEYS_TITLE", "TUT_KEYS_BODY", "Tut_IconKeys"},
        {"PopupMessage5", "TUT_SHIELDS_TITLE", "TUT_SHIELDS_BODY", "Tut_IconShields"},
        {"PopupMessage6", "TUT_PACE_TITLE", "TUT_PACE_BODY", "Tut_IconPace"},
    };
    return messages;
}

const std::vector<std::string>& StartBoard() {
    // Every kind can be matched in one slide; swords and rings in several.
    static const std::vector<std::string> board = {
        "BPKIBIB", //
        "SWWBMKK", //
        "MSWWBBM", //
        "IPKMKSI", //
        "MPPMKIW", //
        "MSPKPIP", //
        "ISKPMBP", //
        "KMMSIMM", //
    };
    // The rows must be equally long: TileString takes the width from the first one and indexes the
    // others with it.
    return board;
}

// With bufferSize 3 the string opens with "PMP", goes on with the board's first column read
// upwards, "KIMMIMSB", then its other columns, and ends with the refills from their fourth letter,
// "KPMSW" and so on.
std::string TileString(int bufferSize) {
    // The first refills: swords and rings for the first fights, keys for the chest after them.
    const std::string refills = "PMPKPMSWPMKPWSBIPMKPSWMPKBIPMKPWSPMIKBPMKKPM";
    std::string s;
    // The modulo starts the refills over when the buffer is longer than they are.
    for (int i = 0; i < bufferSize; ++i) s += refills[static_cast<size_t>(i) % refills.size()];
    const std::vector<std::string>& rows = StartBoard();
    const size_t height = rows.size(), width = rows.front().size();
    // Rows are stored top first while tiles are dealt from the bottom, hence height - 1 - y.
    for (size_t x = 0; x < width; ++x)
        for (size_t y = 0; y < height; ++y) s += rows[height - 1 - y][x];
    // Carries on where the first fill stopped. With 44 refill letters, a buffer of 50 uses them
    // all plus 6, so the rest begins at index 6.
    s += refills.substr(static_cast<size_t>(bufferSize) % refills.size());
    return s;
}

// Fields not set here keep the RoomPlan defaults: a message at the room's middle and the mob or
// chest at 32, which leaves 32 units between reading about a thing and standing at it.
const std::vector<RoomPlan>& Rooms() {
    static const std::vector<RoomPlan> rooms = [] {
        std::vector<RoomPlan> r(6);
        r[0].message = 0;
        r[0].messageAt = -30;
        // A rat that never bites, to learn the attack on.
        r[1].message = 1;
        r[1].mob = "Giant Rat";
        r[1].neuterMob = true;
        r[2].message = 2;
        r[2].mob = "Giant Rat";
        r[2].neuterMob = true;
        // This room shows the backpack message, so the drop is named instead of rolled.
        r[2].itemCarrying = "Bread";
        r[3].message = 3;
        r[3].chest = true;
        r[4].message = 4;
        r[4].mob = "Goblin";
        r[5].message = 5;
        r[5].messageAt = -20;
        r[5].endsLeeway = true;
        return r;
    }();
    return rooms;
}

eng::Vec3 MessagePosition(bool portrait) {
    // Over the board, below the corridor, so the hero and what he meets stay in view.
    return portrait ? eng::Vec3{0, -22, MessageDepth} : eng::Vec3{28, -12, MessageDepth};
}

// A portrait box is 60 high, so centred at 240 its lower edge is at 210, clear of that 177.
eng::Vec3 MessageStart(bool portrait) {
    // Above the tallest view of the layout (9:21 in portrait reaches 177 up).
    return portrait ? eng::Vec3{0, 240, MessageDepth} : eng::Vec3{28, 180, MessageDepth};
}

eng::Vec2 MessageSize(bool portrait) { return portrait ? eng::Vec2{126, 60} : eng::Vec2{150, 52}; }

// Children are laid out from the middle of the box, with the parchment at depth -0.1 and the text
// and icons at -0.2 so that they draw in front of it.
eng::Template MessagePopup(const Message& m, bool portrait) {
    return [m, portrait](eng::World& w) {
        const eng::Vec2 size = MessageSize(portrait);
        eng::GameObject* root = w.CreateGameObject(m.name);
        auto* frame = root->AddComponent<eng::SlicedSprite>();
        frame->SetSprite("Tut_Frame");
        frame->dimensions = {size.x * 4.8f, size.y * 4.8f};
        eng::GameObject* panelGo = w.CreateGameObject("Parchment", root->transform());
        panelGo->transform()->SetLocalPosition({0, 0, -0.1f});
        auto* panel = panelGo->AddComponent<eng::SlicedSprite>();
        panel->SetSprite("Tut_Panel");
        // Five less each way leaves a rim of 2.5 of the frame showing all round.
        panel->dimensions = {(size.x - 5) * 4.8f, (size.y - 5) * 4.8f};

        const float left = -size.x / 2 + 6;
        Sprite(w, root, "Icon", m.icon, {left + 6, size.y / 2 - 11, -0.2f}, 0.9f);
        const float textLeft = left + 15;
        // The title is placed by its middle. In portrait (width 126) left is -57 and textLeft -42,
        // so textWidth is 63 - 5 + 42 = 100 and the middle lies at x 8.
        const float textWidth = size.x / 2 - 5 - textLeft;
        auto* title = Text(w, root, "Title", {textLeft + textWidth / 2, size.y / 2 - 10, -0.2f}, 6.2f, textWidth,
                           m.title, eng::TextAlign::Left);
        // The title stays on one line, so a translation has to fit textWidth.
        title->enableWordWrapping = false;
        const float bodyWidth = size.x - 14;
        auto* body = Text(w, root, "Body", {0, 0.5f, -0.2f}, 4.3f, bodyWidth, m.body, eng::TextAlign::Left);
        body->lineSpacing = 1.05f;
        auto* hint = Text(w, root, "TapHint", {size.x / 2 - 30, -size.y / 2 + 6, -0.2f}, 3.6f, 44, "TUT_TAP",
                          eng::TextAlign::Right);
        hint->color = FadedInk;
        Sprite(w, root, "TapFinger", "Finger", {size.x / 2 - 6, -size.y / 2 + 6.5f, -0.2f}, 0.6f);
        return root;
    };
}

TutorialPayload* BuildPayload(eng::World& world, const CorridorTemplates::Options& corridor, int bufferSize) {
    // The layout is read once and fixed in the room templates, while TutorialTrigger reads
    // Locator::Portrait again as it runs; the two must agree.
    const bool portrait = Locator::Portrait;
    eng::GameObject* go = world.CreateGameObject("TutorialPayloadTemplate");
    auto* payload = go->AddComponent<TutorialPayload>();
    // bufferSize has to equal the refill buffer's length, or the board's letters land on the wrong
    // tiles.
    payload->TileString = TileString(bufferSize);
    for (const RoomPlan& plan : Rooms()) payload->tutorialRoomTemplates.push_back(TutorialRoom(plan, corridor, portrait));
    // A template: nothing of it runs; the run makes an instance.
    go->SetActive(false);
    return payload;
}

} // namespace tc::TutorialTemplates
