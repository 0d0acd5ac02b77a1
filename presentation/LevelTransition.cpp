/*
 * Covers a scene change with a curtain that slides in, loads the next scene once it is centred,
 * and waits there. It survives the load, and a later MoveAway call slides it off and destroys it.
 * Before sliding in it is dressed with a random mob on both sides and, if the profile allows, a
 * list of active potions. The template at the end builds the whole object in code, and the scene
 * name helpers choose by screen orientation.
 */
#include "presentation/LevelTransition.h"

#include <vector>

#include "core/ExtensionMethods.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/loc/Localize.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "profile/Database.h"
#include "profile/SerialisationHelper.h"

namespace tc {
namespace {
constexpr float kDepth = -30;
// Distance above or below centre at which the curtain starts and ends. Up enters from +450 and
// leaves at -450; down does the reverse.
constexpr float kOffscreen = 450;
} // namespace

void LevelTransition::TransitionToLevelUp(const std::string& sceneName) {
    Transition(sceneName, {0, kOffscreen, kDepth}, {0, 0, kDepth}, {0, -kOffscreen, kDepth});
}

void LevelTransition::TransitionToLevelDown(const std::string& sceneName) {
    Transition(sceneName, {0, -kOffscreen, kDepth}, {0, 0, kDepth}, {0, kOffscreen, kDepth});
}

void LevelTransition::Transition(const std::string& sceneName, eng::Vec3 from, eng::Vec3 target, eng::Vec3 end) {
    // The curtain must outlive the scene it started in, or it would vanish during the load it is
    // meant to hide.
    world().DontDestroyOnLoad(gameObject());
    sceneToLoad = sceneName;
    transform()->SetPosition(from);
    targetPosition = target;
    endPosition = end;
    // Must follow SetPosition: the potion lines are placed from the header's world position and
    // then parented, so they travel with the curtain.
    SetUp();
    eng::Tween::MoveTo(gameObject(), targetPosition, {.time = SlideInTime, .onComplete = [this] { AtTarget(); }});
}

// Both sides show the same mob. The potion list needs a store, a "Puzzled" building level of at
// least 1, a header and a line template; otherwise the header stays as it was.
void LevelTransition::SetUp() {
    if (auto db = ObjectBroker::Find<Database>(world())) {
        if (InactiveRoomMob* mob = db->GetRandomMob()) {
            ExtensionMethods::SetSpriteTo(leftMob.get(), mob->SpriteName);
            ExtensionMethods::SetSpriteTo(rightMob.get(), mob->SpriteName);
        }
    }
    if (!SerialisationHelper::HasStore(world()) ||
        SerialisationHelper::GetBuildingLevel(world(), "Puzzled") < 1)
        return;
    eng::VectorText* header = potionTextHeader.get();
    if (!header || !potionLineTemplate) return;
    header->SetEnabled(true);
    const eng::Vec3 p = header->transform()->position();
    std::vector<std::string> potions = SerialisationHelper::GetActivePotions(world());
    // An empty list still shows one line, so the header never stands alone.
    if (potions.empty()) potions.push_back("None");
    eng::Transform* parent = header->transform()->parent();
    for (size_t i = 0; i < potions.size(); ++i) {
        // The first line sits 12 below the header and each next one 8 lower: a header at y 400
        // gives 388, 380, 372.
        eng::GameObject* line = world().Instantiate(potionLineTemplate, {p.x, p.y - 12 - 8 * static_cast<float>(i), p.z});
        if (!line) continue;
        line->transform()->SetParent(parent, true);
        // Stored names, shown as they are.
        if (auto* text = line->GetComponent<eng::TextMesh>()) text->SetText(potions[i]);
    }
}

// Loading waits for the slide to finish, so the swap happens behind the centred curtain. It stays
// there until MoveAway is called.
void LevelTransition::AtTarget() { world().LoadScene(sceneToLoad); }

void LevelTransition::MoveAway() {
    // A repeated call would start a second slide, and with it a second Destroy.
    if (leaving_) return;
    leaving_ = true;
    eng::Tween::MoveTo(gameObject(), endPosition, {.time = SlideOutTime, .onComplete = [this] { AtEndPosition(); }});
}

// Scene loads don't remove the curtain, so it has to destroy itself.
void LevelTransition::AtEndPosition() { world().Destroy(gameObject()); }

// Returns whether a curtain was found, which includes one that is already leaving.
bool LevelTransition::MoveAwayFirst(eng::World& world) {
    LevelTransition* curtain = world.FindObjectOfType<LevelTransition>();
    if (!curtain) return false;
    curtain->MoveAway();
    return true;
}

std::string LevelTransition::TownScene(const eng::World& world) {
    std::string town = Locator::Portrait ? "NewOverworld" : "NewOverworldLandscape";
    // Falls back to the run scene when the world has no town scene for this orientation.
    return world.HasScene(town) ? town : RunScene();
}

std::string LevelTransition::RunScene() { return Locator::Portrait ? "testbed" : "WideTestbed"; }

// The text is left unset here; SetUp fills it in for each line it instantiates.
eng::Template LevelTransition::MakePotionLineTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("PotionLine");
        auto* text = go->AddComponent<eng::TextMesh>();
        text->font = eng::FontSlot::FourteenBorderCollected;
        text->color = {1, 0.96f, 0.85f, 1};
        text->color2 = {0.85f, 0.75f, 1, 1};
        return go;
    };
}

eng::Template LevelTransition::MakeTemplate() {
    return [](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject("LevelTransition");
        auto* curtain = root->AddComponent<LevelTransition>();
        // Wide and tall enough for 21:9 landscape and the tallest portrait screens.
        auto* cloth = root->AddComponent<eng::SlicedSprite>();
        cloth->SetSprite("CurtainPanel");
        cloth->dimensions = {2000, 1600};

        eng::GameObject* art = w.CreateGameObject("CurtainArt", root->transform());
        art->transform()->SetLocalPosition({0, 38, -0.1f});
        art->transform()->SetLocalScale({1.4f, 1.4f, 1});
        art->AddComponent<eng::SpriteRenderer>()->SetSprite("CurtainArt");

        // Captures by reference, which is fine because it is only called inside this template
        // call. The sprites stay unset until SetUp picks a mob, and flipping the right one mirrors
        // the pair.
        auto mobSlot = [&](const char* name, float x, bool flip) {
            eng::GameObject* go = w.CreateGameObject(name, root->transform());
            go->transform()->SetLocalPosition({x, 0, -0.2f});
            go->transform()->SetLocalScale({1.3f, 1.3f, 1});
            auto* s = go->AddComponent<eng::SpriteRenderer>();
            s->flipX = flip;
            return s;
        };
        curtain->leftMob = mobSlot("LeftMob", -38, false);
        curtain->rightMob = mobSlot("RightMob", 38, true);

        eng::GameObject* list = w.CreateGameObject("PotionList", root->transform());
        list->transform()->SetLocalPosition({0, -26, -0.2f});
        eng::GameObject* headerGo = w.CreateGameObject("PotionHeader", list->transform());
        auto* header = headerGo->AddComponent<eng::VectorText>();
        header->fontSize = 7;
        header->color = {0.95f, 0.85f, 1, 1};
        headerGo->AddComponent<eng::Localize>();
        header->SetText("Active Potions");
        ExtensionMethods::FancySetText(header, "Active Potions");
        // Hidden by default; SetUp enables it only when the potion list is to be shown.
        header->SetEnabled(false);
        curtain->potionTextHeader = header;
        curtain->potionLineTemplate = MakePotionLineTemplate();
        return root;
    };
}

} // namespace tc
