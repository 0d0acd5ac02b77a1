#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class VectorText;
} // namespace eng

namespace tc {

// The town's eight-digit display of the best single run. After a record run it rolls like a slot
// machine from the old best to the new one; at 10,000,000 it opens the end-game door for good.
// While the door is open it keeps the lowest total play time seen at a town visit.
class OverworldScoreCounter : public eng::Component {
public:
    // ---- scene data
    eng::Ref<eng::VectorText> scoreMesh;   // the digits
    eng::Ref<eng::VectorText> freedomMesh; // the score that opens the door, laid out like the digits
    eng::Ref<eng::SpriteRenderer> CounterBackground;
    eng::Ref<eng::VectorText> LocTextScore, LocTextFreedom; // captions, for the plain plates
    // The lettering of the English plate: its words are part of that plate, not captions.
    eng::Ref<eng::GameObject> englishLettering;
    int skipCount = 0; // not used

    static constexpr int FreedomScore = 10000000;
    static constexpr float StartWait = 0.4f;
    static constexpr float StepWait = 0.025f;
    static constexpr float ClickDelayMax = 0.15f;
    static constexpr float ClickVolume = 0.2f;
    static constexpr int Positions = 8;

    // After the title overlay, which reads the same record before the counter takes it.
    int ExecutionOrder() const override { return 50; }
    void Start() override;
    // A language chosen while the town is up lays the plate out again.
    void Update() override;

    // Reports "Freedom" at 10,000,000 or more, and opens the door the first time.
    void DoDoorCheck(float toScore);
    // Lays the counter out for a language ("": the font the digits use now).
    void SizeCheck(const std::string& languageName);
    // One click, a little later.
    void DoSoundOffset();

    // The spinning time at which each digit position (0 = units) settles, for a new score.
    static std::array<float, Positions> SettleTimes(int score);
    // The score as the counter writes it: at least eight digits, zero-filled.
    static std::string Digits(int score);

    // ---- what the roll is doing, for the tools
    bool Rolling() const { return rolling_; }
    float SpinTime() const { return spinTime_; }
    int ClicksPlayed() const { return clicksPlayed_; }
    int RollTarget() const { return rollTarget_; }

private:
    std::string sizedFor_; // the language the plate was last laid out for
    eng::Routine DoAnimate(int fromScore, int toScore);
    eng::Routine DelayedClick();
    void ShowDigits(const std::string& digits);
    void ReportFreedom();
    void KeepBestRunTime();

    bool rolling_ = false;
    float spinTime_ = 0;
    int clicksPlayed_ = 0;
    int rollTarget_ = 0;
};

} // namespace tc
