#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

// Switches a sprite to the picture set for the screen's aspect class.
class HomeSpriteSwitcher : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> spriteToSwitch; // empty: the sprite on this object
    std::string ThreeToTwoName;
    std::string SixteenToNineName;
    std::string FiveToThreeName;
    std::string SeventeenToTenName;
    std::string EightToFiveName;
    std::string SuperTallName;

    void Start() override;
};

} // namespace tc
