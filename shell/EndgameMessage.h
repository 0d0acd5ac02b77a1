#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class VectorText;
} // namespace eng

namespace tc {

class EndgameJukebox;
class ShakeController;

// One card of the credits: a monster lunges at it, the screen shakes, and the card shows its header
// and its value (or the makers' logo).
class EndgameMessage : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> mobSprite;
    eng::Ref<eng::VectorText> headerTextMesh;
    eng::Ref<eng::VectorText> valueTextMesh;
    // The makers' logo: its object is shown in place of a value.
    eng::Ref<eng::SpriteRenderer> logoSprite;
    eng::Vec3 attackOffset{10, 0, 0};
    float attackTime = 0.15f;
    float waitTime = 0.3f;
    float retractTime = 0.8f;
    std::string headerText;
    std::string valueText;
    // The widest a text may stand on the card; a longer line is drawn smaller. 0: no limit.
    float maxTextWidth = 0;

    // The value that shows the logo instead of a text.
    static constexpr std::string_view LogoMarker = "VesskLogo";
    static constexpr const char* HeaderPath[] = {"MobBackgroundPair", "BackgroundMessage", "NewHeaderText"};
    static constexpr const char* ValuePath[] = {"MobBackgroundPair", "BackgroundMessage", "NewInfoText"};

    // Finds the two texts under the card and hides them.
    void Start() override;

    // Plays the lunge; returns its length in seconds.
    float DoMessage(const std::string& header, const std::string& value);
    // The blow lands: the shake, the hit, and the card's texts.
    void AttackAnimationComplete();

    bool Revealed() const { return revealed_; }

private:
    void FindTexts();
    void Show(eng::VectorText* text, const std::string& term) const;
    eng::Ref<ShakeController> shake_;
    eng::Ref<EndgameJukebox> jukebox_;
    bool revealed_ = false;
};

} // namespace tc
