#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "town/OverworldGui.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
class VectorText;
} // namespace eng

namespace tc {

class Database;
class FingerTappable;
class LevelDescriptorToken;
class Objective;
class ObjectivePanel;
class Rank;

// The dungeon entrance's screen: a carousel of the attained ranks with their multipliers, mobs and
// rare mob, up to three open objectives, and the way into the run. After a run that unlocked a rank
// it opens on the rank before and moves on to the new one by itself.
class DungeonSelectGui : public OverworldGui {
public:
    eng::Ref<Database> _theDatabase;
    eng::Template objectivePanelTemplate;
    eng::Ref<FingerTappable> _enterDungeonButton, _backButton;
    // Local to the screen; three each.
    std::vector<eng::Vec3> objectivePanelStartPositions, objectivePanelTargetPositions;
    float objectivePanelScale = 1;
    eng::Ref<FingerTappable> rankLeftButton, rankRightButton;
    eng::Ref<eng::TextMesh> rankLeftMesh, rankRightMesh;
    eng::Ref<eng::VectorText> rankNameTextMesh, nextRankNameTextMesh, previousRankNameTextMesh;
    eng::Vec3 rankNamePosition, previousNamePosition, nextNamePosition;
    Rank* selectedRank = nullptr;
    eng::Ref<eng::VectorText> scoreModifierTextMesh, collectionModifierTextMesh;
    std::array<eng::Ref<eng::SpriteRenderer>, 4> mobDisplaySprites;
    std::array<eng::Ref<eng::VectorText>, 4> mobDisplayTexts;
    std::vector<Objective*> currentObjectives;
    std::vector<eng::Ref<ObjectivePanel>> currentObjectivePanels;
    eng::Template transitionTemplate;
    bool rankSeeking = false;
    bool doingTransition = false;
    // Scene data beyond the carousel: the selected rank's emblem and the enter button's caption.
    eng::Ref<eng::SpriteRenderer> rankEmblem;
    eng::Ref<eng::VectorText> enterText;

    static constexpr eng::Color White{1, 1, 1, 1};
    static constexpr eng::Color Greyed{0.5f, 0.5f, 0.5f, 1};

    const std::vector<eng::Ref<ObjectivePanel>>& CurrentObjectivePanelPanels() const { return currentObjectivePanels; }

    TownScreen Kind() const override { return TownScreen::DungeonSelect; }
    void Start() override;
    void OnDestroy() override;
    void CloseGui() override;

    // Portrait: the animated step of the carousel.
    void MoveToRank(bool nextRank, float delay, bool effectOnComplete = false);
    void RankSeekFinished(int goingRight);
    // Landscape: the quick step, with a flourish when it moves by itself.
    void QuickSwitchRank(bool goingRight, float waitTime);

    void SyncRankButtonDisplay();
    void SyncMobDisplay();
    void CreateObjectivePanels();
    void UpdateObjectivePanels();
    std::vector<Objective*> GetObjectives() const;
    void ResetTextMeshPositions();
    LevelDescriptorToken* GenerateLevelToken();

private:
    eng::Routine QuickSwitch(bool goingRight, float waitTime);
    Rank* Neighbour(bool right) const;
    void OnEnter(eng::Object* sender);
    void OnBack(eng::Object* sender);
    void OnLeft(eng::Object* sender);
    void OnRight(eng::Object* sender);
};

} // namespace tc
