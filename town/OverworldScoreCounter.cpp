/*
 * Start compares the stored top score with the previous scores left on tokens, then either shows
 * the top at once or hands over to DoAnimate, which scrambles the digits until their settle times
 * from SettleTimes have passed. Both ways end in DoDoorCheck, which reports the achievement,
 * stores the open door and opens it in the scene. Layout runs apart from the score: SizeCheck
 * picks the plate, the captions and the digit spacing, and Update calls it again once the current
 * language differs from sizedFor_.
 */
#include "town/OverworldScoreCounter.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/AchievementFront.h"
#include "core/ExtensionMethods.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/OverworldJukebox.h"
#include "profile/LevelToken.h"
#include "profile/LifetimeStats.h"
#include "profile/SerialisationHelper.h"
#include "town/OverworldActioner.h"

namespace tc {

// Finds the highest non-zero position by dividing by ten, then takes the table up to it; a leading
// zero settles 0.1 after the position below it. For 12345 the highest is 4, so the times are 0.3,
// 0.6, 1.0, 1.5, 2.4, then 2.5, 2.6 and 2.7. For a positive score the times rise with the
// position, and DoAnimate relies on the last entry being the latest.
std::array<float, OverworldScoreCounter::Positions> OverworldScoreCounter::SettleTimes(int score) {
    static constexpr std::array<float, Positions> kSettle = {0.3f, 0.6f, 1.0f, 1.5f, 2.4f, 4.0f, 5.0f, 6.0f};
    std::array<float, Positions> out{};
    if (score <= 0) {
        out.fill(0.1f);
        return out;
    }
    int highest = 0;
    // The cap holds highest at 7 for scores of nine or ten digits, so the table is not read past
    // its end.
    for (int rest = score / 10; rest > 0 && highest < Positions - 1; rest /= 10) ++highest;
    // Position 0 is never above highest, so out[p - 1] is not reached at p = 0.
    for (int p = 0; p < Positions; ++p) out[size_t(p)] = p <= highest ? kSettle[size_t(p)] : out[size_t(p - 1)] + 0.1f;
    return out;
}

std::string OverworldScoreCounter::Digits(int score) {
    char buf[16];
    // A negative score is written as 00000000. Ten digits, the most a non-negative int can have,
    // still fit the buffer with the terminator.
    std::snprintf(buf, sizeof buf, "%08d", std::max(score, 0));
    return buf;
}

void OverworldScoreCounter::Start() {
    eng::World& w = world();
    const int top = SerialisationHelper::GetTopScore(w);
    // Every record run since the last visit left one; the roll starts from the oldest best.
    std::optional<int> lowest;
    for (LevelScoreToken* token : w.FindObjectsOfType<LevelScoreToken>()) {
        lowest = lowest ? std::min(*lowest, token->PreviousScore) : token->PreviousScore;
        // The token is used up here, so a later visit does not roll for the same record again.
        w.Destroy(token->gameObject());
    }
    // With tokens of 500 and 800 and a top of 1200, 500 is shown and the roll ends at 1200. The
    // door check then waits for the end of the roll, while the other branch makes it at once.
    if (lowest && *lowest < top) {
        ShowDigits(Digits(*lowest));
        StartRoutine(DoAnimate(*lowest, top));
    } else {
        ShowDigits(Digits(top));
        DoDoorCheck(float(top));
    }
    SizeCheck("");
    // Comes after the branch above, so a door opened there without a roll already counts for the
    // time kept here.
    KeepBestRunTime();
}

void OverworldScoreCounter::KeepBestRunTime() {
    eng::World& w = world();
    if (!SerialisationHelper::GetDoorOpen(w)) return;
    eng::Ref<LifetimeStats> stats = ObjectBroker::Find<LifetimeStats>(w);
    if (!stats) return;
    if (stats->TimeSpent < SerialisationHelper::GetBestBestTime(w)) {
        SerialisationHelper::SetBestBestTime(w, stats->TimeSpent);
        eng::Log::Debug("current lower, updating to " + std::to_string(stats->TimeSpent));
    }
}

void OverworldScoreCounter::ShowDigits(const std::string& digits) { ExtensionMethods::FancySetText(scoreMesh.get(), digits); }

// The old score needs no handling here: Start has already put it on the display, where it stays
// for StartWait before the digits begin to spin.
eng::Routine OverworldScoreCounter::DoAnimate(int /*fromScore*/, int toScore) {
    rolling_ = true;
    rollTarget_ = toScore;
    co_await eng::WaitForSeconds(StartWait);
    const std::string final = Digits(toScore);
    const std::array<float, Positions> settle = SettleTimes(toScore);
    const size_t n = final.size();
    spinTime_ = 0;
    for (;;) {
        // The roll keeps its own clock, adding the frame time and the step wait on each pass: with
        // a frame of 0.016 a pass adds 0.041. The settle times are measured on this clock.
        spinTime_ += world().time.deltaTime + StepWait;
        std::string shown = final;
        // Position 0 is the units; a score of more than eight digits settles its extra ones with the top position.
        for (int p = int(n) - 1; p >= 0; --p) {
            // The string runs from the left and positions from the right: with eight digits,
            // position 0 is character 7 and position 7 is character 0.
            const size_t at = n - 1 - size_t(p);
            if (spinTime_ > settle[size_t(std::min(p, Positions - 1))]) continue;
            shown[at] = char('0' + eng::Random::Range(1, 10));
            // One click for each digit still spinning in this pass, so the clicks thin out as the
            // digits settle.
            DoSoundOffset();
        }
        ShowDigits(shown);
        // The top position settles last, so on this pass no digit was scrambled and the final
        // score is already on the display.
        if (spinTime_ > settle[Positions - 1]) break;
        co_await eng::WaitForSeconds(StepWait);
    }
    rolling_ = false;
    DoDoorCheck(float(toScore));
}

void OverworldScoreCounter::DoSoundOffset() { StartRoutine(DelayedClick()); }

eng::Routine OverworldScoreCounter::DelayedClick() {
    // The random delay spreads out the clicks that one pass starts together.
    co_await eng::WaitForSeconds(eng::Random::Range(0.0f, ClickDelayMax));
    ++clicksPlayed_;
    if (eng::Ref<OverworldJukebox> jukebox = ObjectBroker::Find<OverworldJukebox>(world()))
        jukebox->PlayGenericUIClick(ClickVolume);
}

// The float comparison is exact around the limit, because a float holds whole numbers up to
// 16,777,216 without rounding: 9,999,999 stays below 10,000,000.
void OverworldScoreCounter::DoDoorCheck(float toScore) {
    eng::World& w = world();
    if (toScore < float(FreedomScore)) return;
    // Reported at every check, so a report the platform missed is made again.
    ReportFreedom();
    if (SerialisationHelper::GetDoorOpen(w)) return;
    // Stored before the sound and the scene are touched, so the door counts as open even when
    // there is no jukebox or actioner to show it.
    SerialisationHelper::SetDoorOpen(w, 1);
    if (eng::Ref<OverworldJukebox> jukebox = ObjectBroker::Find<OverworldJukebox>(w)) jukebox->PlayDoorOpen();
    if (OverworldActioner* actioner = w.FindObjectOfType<OverworldActioner>()) actioner->OpenDoor();
}

void OverworldScoreCounter::ReportFreedom() {
    // The front stores it and tells the platform's service where there is one.
    if (auto* front = world().FindObjectOfType<AchievementFront>()) front->ReportAchievement("Freedom", 100);
    else SerialisationHelper::SetAchievementProgress(world(), "Freedom", 100);
}

void OverworldScoreCounter::Update() {
    const eng::Localization* loc = world().Service<eng::Localization>();
    // An empty sizedFor_ means no layout has been done yet. SizeCheck sets it to the current
    // language, so a change causes one new layout and not one per frame.
    if (loc && !sizedFor_.empty() && loc->CurrentLanguage() != sizedFor_) SizeCheck("");
}

// Two languages are in play. The plate, the captions and the lettering follow the current
// language, while languageName only chooses the font whose spacing and offset the digits get.
void OverworldScoreCounter::SizeCheck(const std::string& languageName) {
    const bool mobile = Locator::Platform == PlatformKind::Android || Locator::Platform == PlatformKind::IPhone;
    const bool shortPhone = mobile && !Locator::IsTall && !Locator::IsSuperTall;
    const eng::Localization* loc = world().Service<eng::Localization>();
    const std::string current = loc ? loc->CurrentLanguage() : std::string("English");
    eng::Log::Debug(current);
    sizedFor_ = current;

    eng::SpriteRenderer* back = CounterBackground.get();
    // Set on each call before the language is looked at, so leaving Italian, which moves the plate
    // further below, brings it back here.
    if (back && shortPhone) back->transform()->SetLocalPosition({35.49325f, 82.33875f, -0.13f});
    const bool english = current == "English";
    auto show = [](const eng::Ref<eng::VectorText>& t, bool on) {
        if (eng::VectorText* text = t.get()) text->gameObject()->SetActive(on);
    };
    show(LocTextScore, !english);
    show(LocTextFreedom, !english);
    if (eng::GameObject* lettering = englishLettering.get()) lettering->SetActive(english);
    if (english) {
        ExtensionMethods::SetSpriteTo(back, "CounterBackground");
    } else if (current.find("Portuguese") != std::string::npos || current.find("Italian") != std::string::npos) {
        ExtensionMethods::SetSpriteTo(back, "CounterBackgroundExtraVBlank");
        if (back && shortPhone) back->transform()->SetLocalPosition({31.49325f, 76.33875f, -0.13f});
    } else {
        ExtensionMethods::SetSpriteTo(back, "CounterBackgroundVBlank");
    }

    std::string font;
    if (languageName.empty())
        font = scoreMesh ? scoreMesh->fontAsset : std::string("Rightsize");
    else if (languageName == "Japanese")
        font = "FontJP";
    else if (languageName == "Korean")
        font = "FontKO";
    else if (languageName == "Traditional Chinese")
        font = "FontHK";
    else if (languageName == "Simplified Chinese")
        font = "FontCN";
    else
        font = "Rightsize";

    struct Fit {
        const char* font;
        float spacing;
        eng::Vec3 at;
        const char* line;
    };
    static constexpr Fit kFits[] = {{"FontKO", 2.3f, {0.45f, 0.05f, 0}, "Yes KO"},
                                    {"FontJP", 2.2f, {0.45f, -0.05f, 0}, "yesJP"},
                                    {"FontHK", 1.84f, {0.45f, 0.05f, 0}, "yesHK"},
                                    {"FontCN", 1.84f, {0.45f, 0.05f, 0}, "yesCN"}};
    // Stays in force for a font with no row in the table, such as Rightsize: no extra spacing and
    // no offset.
    Fit fit{"", 0, {0, 0, 0}, "yesNormal"};
    for (const Fit& f : kFits)
        if (font == f.font) fit = f;
    eng::Log::Debug(fit.line);
    for (const eng::Ref<eng::VectorText>& mesh : {scoreMesh, freedomMesh}) {
        eng::VectorText* text = mesh.get();
        if (!text) continue;
        text->characterSpacing = fit.spacing;
        text->transform()->SetLocalPosition(fit.at);
    }
}

} // namespace tc
