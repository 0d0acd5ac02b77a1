#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "town/OverworldGui.h"

namespace eng {
class SpriteRenderer;
class VectorText;
} // namespace eng

namespace tc {

class FingerTappable;

struct LanguagePair {
    std::string LanguageName; // as the localisation service knows it and as stored
    std::string SpriteName;   // its flag
};

// The language picker, opened from the settings screen: the current language's flag between two
// arrows. Each arrow switches at once: the choice is stored (and the store flushed), the
// localisation service switches and every text bound to a term re-renders. The return button or
// Escape closes it. It is a town screen: the back key, the frame it goes down, closes it, and the
// town's input opens no settings under it.
class LanguageGui : public OverworldGui {
public:
    eng::Ref<FingerTappable> switchLanguageLeft, switchLanguageRight, returnButton;
    eng::Ref<eng::SpriteRenderer> CurrentSprite;
    // The language's own name under the flag, for a player who does not know the flag.
    eng::Ref<eng::VectorText> nameText;
    int CurrentIndex = 0;
    std::vector<LanguagePair> languagePairs;

    // The eleven languages the game offers and their flags; English first.
    static const std::vector<LanguagePair>& Table();
    // A language's name in that language.
    static std::string OwnName(const std::string& languageName);

    static eng::Template MakeTemplate(bool portrait);

    void Awake() override;
    void Start() override;
    void Update() override;

    void Right();
    void Left();
    void CloseGui() override;

private:
    void Sync();
    void ShowCurrent();
    long madeInFrame_ = -1;
};

} // namespace tc
