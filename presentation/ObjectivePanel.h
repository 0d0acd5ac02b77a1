#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace eng {
class SpriteRenderer;
class VectorText;
}

namespace tc {

class CurrencyDisplay;
class Objective;

// One objective of a rank and, at the end of a run, whether it was met, with its rewards.
class ObjectivePanel : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> iconSprite;
    eng::Ref<eng::VectorText> objectiveName, objectiveDescription;
    eng::Ref<CurrencyDisplay> theCurrencyDisplay;
    Objective* thisObjective = nullptr;
    eng::Template completionEffect;

    void InitialiseToObjective(Objective* objective);
    // Green texts and the completion effect; after a second the rewards replace the description.
    void SwitchToObjectiveComplete();
    void SwitchToObjectiveFailed();

    // The panel of the run and town screens: icon, name, description and reward row.
    // The panel's backing in world units at scale 1.
    static constexpr float Width = 114, Height = 16;
    static eng::Template MakeTemplate();
    // A short burst of sparks that clears itself away.
    static eng::Template MakeCompletionEffect();

private:
    eng::Routine ObjectiveComplete();
};

} // namespace tc
