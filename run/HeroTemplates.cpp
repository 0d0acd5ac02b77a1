/*
 * Builds the hero's scene objects in code. Build makes a root object with the character, the
 * trigger box and the interaction controller, hangs the figure below it as a child, and puts the
 * box for shots on a separate object. It also hands the character the AttackEffect template, which
 * is instantiated when a lunge lands and whose slash destroys itself after its fade.
 */
#include "run/HeroTemplates.h"

#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "run/InGameCharacter.h"
#include "run/InteractionController.h"
#include "run/MobTemplates.h"
#include "run/RoomControllerBase.h"
#include "run/TightCharacterColliderHack.h"

namespace tc::HeroTemplates {

namespace {

constexpr float SlashTime = 0.3f;

// A landed lunge's slash: it grows and fades, then goes.
class AttackSlash : public eng::Component {
public:
    // Set by AttackEffect straight after AddComponent; the fade uses it without a null check, so
    // it must be filled before the first tween update.
    eng::SpriteRenderer* sprite = nullptr;
    void Start() override {
        // Growth and fade share SlashTime, so the fade's completion can end the whole object.
        eng::Tween::ScaleBy(gameObject(), {1.5f, 1.5f, 1}, {.time = SlashTime});
        eng::Tween::Value(gameObject(), 1.0f, 0.0f,
                          {.time = SlashTime,
                           .onUpdate = [this](float a) { sprite->SetAlpha(a); },
                           .onComplete = [this] { world().Destroy(gameObject()); }});
    }
};

} // namespace

eng::Vec3 RunInStart(bool portrait) {
    // The start lies outside the view: half of 133.33 is about 66.7, which -84 passes by some 17
    // units, and -200 passes 187 by 13.
    const eng::Vec3 track = Locator::LevelFailPosition();
    // Portrait views are 133.33 wide; a landscape view at 21:9 reaches 187 to each side.
    return {portrait ? -84.0f : -200.0f, track.y, track.z};
}

eng::Template AttackEffect() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("HeroAttackSlash");
        // Nearer than the mob it lands on.
        eng::GameObject* slash = w.CreateGameObject("Slash", go->transform());
        // The depth sits on the child, leaving the root free to be placed at the landing point.
        slash->transform()->SetLocalPosition({0, 0, MobTemplates::FigureDepth - 2});
        auto* sr = slash->AddComponent<eng::SpriteRenderer>();
        sr->SetSprite("Hero_AttackSlash");
        go->AddComponent<AttackSlash>()->sprite = sr;
        return go;
    };
}

Hero Build(eng::World& w, RoomControllerBase* corridor) {
    Hero h;
    h.hero = w.CreateGameObject("StandardCharacter");
    h.hero->transform()->SetPosition(RunInStart(Locator::Portrait));
    h.character = h.hero->AddComponent<InGameCharacter>();
    h.character->attackEffectTemplate = AttackEffect();

    // The figure is a child, so that its feet stand on the floor line while the hero's origin
    // stays on the director's track.
    eng::GameObject* figure = w.CreateGameObject("HeroFigure", h.hero->transform());
    auto* sprite = figure->AddComponent<eng::SpriteRenderer>();
    sprite->SetSprite("Hero_Stand");
    // Needs the sprite set first, for its height. A sprite 24 high gets y = 24 / 2 - 10 = 2, so
    // its lower edge is 10 below the origin, on the floor line.
    figure->transform()->SetLocalPosition({-FigureBehind, sprite->LocalSize().y / 2 - OriginHeight, 0});
    h.character->animationComponent = figure->AddComponent<eng::SpriteAnimator>();

    auto* contact = h.hero->AddComponent<eng::BoxCollider>();
    // As a trigger it reports overlaps, which InteractionController::OnTriggerEnter on the same
    // object turns into engagements.
    contact->isTrigger = true;
    contact->size = ContactSize;
    h.controller = h.hero->AddComponent<InteractionController>();
    h.controller->roomController = corridor;

    eng::GameObject* tight = w.CreateGameObject(TightCharacterColliderHack::ObjectName);
    // This object has no parent, so it is placed at the hero's start by hand and gets its link to
    // him through theCharacter.
    tight->transform()->SetPosition(h.hero->transform()->position());
    auto* box = tight->AddComponent<eng::BoxCollider>();
    box->size = TightSize;
    h.tightCollider = tight->AddComponent<TightCharacterColliderHack>();
    h.tightCollider->theCharacter = h.character;
    return h;
}

} // namespace tc::HeroTemplates
