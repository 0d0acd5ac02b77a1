/*
 * Plays one credits card. Start hides the texts, DoMessage stores the new words and sends the
 * monster forward, and the end of that move calls AttackAnimationComplete, which shakes the
 * screen, sounds the hit and reveals the words.
 */
#include "shell/EndgameMessage.h"

#include "core/ExtensionMethods.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/ShakeController.h"
#include "shell/EndgameJukebox.h"

namespace tc {

namespace {

template <size_t N>
eng::VectorText* TextAt(eng::Transform* from, const char* const (&path)[N]) {
    // Goes down one child per name; a missing step leaves null, which the remaining steps carry
    // through to the result.
    eng::Transform* t = from;
    for (const char* name : path) {
        t = t ? t->Find(name) : nullptr;
    }
    return t ? t->gameObject()->GetComponent<eng::VectorText>() : nullptr;
}

} // namespace

void EndgameMessage::Show(eng::VectorText* text, const std::string& term) const {
    if (!text) return;
    text->SetEnabled(true);
    ExtensionMethods::FancySetText(text, term);
    // A word too long to wrap (an address, a long word of another language) is drawn smaller instead.
    const float width = text->bounds().size().x;
    // The size shrinks in proportion: a text 10 wide with a limit of 8 is drawn at 0.8 of its font
    // size.
    if (maxTextWidth > 0 && width > maxTextWidth) text->fontSize *= maxTextWidth / width;
}

void EndgameMessage::FindTexts() {
    if (!headerTextMesh) headerTextMesh = TextAt(transform(), HeaderPath);
    if (!valueTextMesh) valueTextMesh = TextAt(transform(), ValuePath);
}

void EndgameMessage::Start() {
    FindTexts();
    if (auto* t = headerTextMesh.get()) t->SetEnabled(false);
    if (auto* t = valueTextMesh.get()) t->SetEnabled(false);
}

float EndgameMessage::DoMessage(const std::string& header, const std::string& value) {
    headerText = header;
    valueText = value;
    if (eng::GameObject* mob = mobSprite ? mobSprite->gameObject() : nullptr) {
        // The tween may outlast the card, so the callback holds a reference it can check instead
        // of a bare this.
        eng::Ref<EndgameMessage> self(this);
        eng::Tween::MoveBy(mob, -attackOffset, {.time = attackTime, .onComplete = [self] {
                                                    if (auto* m = self.get()) m->AttackAnimationComplete();
                                                }});
        // The opposite offset brings the monster back to where it began. By default the blow lands
        // at 0.15 seconds, the retreat starts at 0.45 and ends at 1.25.
        eng::Tween::MoveBy(mob, attackOffset, {.time = retractTime, .delay = attackTime + waitTime});
    } else {
        // A card without its monster still shows what it says.
        AttackAnimationComplete();
    }
    return attackTime + waitTime + retractTime;
}

void EndgameMessage::AttackAnimationComplete() {
    if (!shake_) shake_ = ObjectBroker::Find<ShakeController>(world());
    if (!jukebox_) jukebox_ = ObjectBroker::Find<EndgameJukebox>(world());
    if (ShakeController* s = shake_.get()) s->RequestShake({-1, 0, 0}, 2.5f, 0.3f, true);
    if (EndgameJukebox* j = jukebox_.get()) j->PlayHit();
    // Covers a card whose texts were not found earlier; references already set are kept.
    FindTexts();
    Show(headerTextMesh.get(), headerText);
    // The marker is compared, not displayed: the logo's object is activated and the value text
    // stays hidden.
    if (valueText == LogoMarker) {
        if (eng::SpriteRenderer* logo = logoSprite.get()) {
            logo->gameObject()->SetActive(true);
            logo->SetEnabled(true);
        }
    } else {
        Show(valueTextMesh.get(), valueText);
    }
    revealed_ = true;
}

} // namespace tc
