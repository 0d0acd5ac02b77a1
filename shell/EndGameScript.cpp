/*
 * Runs the credits from the first sound to the moment the way back opens. Start gathers the
 * player's totals, puts the cards in left-to-right order and builds the texts before it launches
 * the Credits routine. That routine walks cards and texts by one shared index, so the order of
 * both lists decides what stands on which card. Each card plays its own lunge and returns its
 * length, which paces the next pan.
 */
#include "shell/EndGameScript.h"

#include <cmath>

#include "core/ObjectBroker.h"
#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider.h"
#include "presentation/ReturnTap.h"
#include "profile/LifetimeStats.h"
#include "profile/SerialisationHelper.h"
#include "shell/EndgameJukebox.h"
#include "shell/EndgameMessage.h"
#include "shell/SocialiteImplBase.h"
#include "shell/Socialite.h"

namespace tc {

namespace {

// Pads to two digits: 7 gives "07", 12 stays "12". It expects no minus sign, which FormatTimeSpan
// takes off first.
std::string Two(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string Decimal(int64_t v) { return std::to_string(v); }

// The x difference rounded to a whole number, halves to even.
int CompareX(const EndgameMessage& a, const EndgameMessage& b) {
    // In the default rounding mode a gap of 0.5 rounds to 0 and one of 1.5 to 2, so cards exactly
    // half a unit apart count as level.
    const double d = double(a.transform()->position().x) - double(b.transform()->position().x);
    return static_cast<int>(std::nearbyint(d));
}

} // namespace

std::string EndGameScript::FormatTimeSpan(int64_t seconds) {
    std::string sign;
    // The sign is taken off first because % keeps it in C++: every part would otherwise come out
    // negative.
    if (seconds < 0) {
        sign = "-";
        seconds = -seconds;
    }
    // 93784 seconds give 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds, written
    // "1.02:03:04".
    const int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60,
                  secs = seconds % 60;
    return sign + (days > 0 ? std::to_string(days) + "." : "") + Two(hours) + ":" + Two(minutes) + ":" +
           Two(secs);
}

std::vector<std::pair<std::string, std::string>> EndGameScript::BuildMessages(const LifetimeStats& s,
                                                                              bool portrait) {
    // The credits list: who made the game and where what it is made of comes from.
    const std::string makers = "the Tilecrawl developers";
    // The position in this list is the card's position from the left, so an entry added or moved
    // shifts the texts of the cards after it. The number of entries has to match the cards in the
    // scene.
    return {
        {"A Game By", std::string(EndgameMessage::LogoMarker)},
        {"Design and Code", makers},
        {"Time In Dungeon", FormatTimeSpan(s.TimeSpent)},
        {"Monsters Killed", Decimal(s.MobsKilled)},
        {"Chests Opened", Decimal(s.ChestsOpened)},
        {"Best Score", Decimal(s.FinalPoints)},
        {"All time Score", Decimal(s.TotalPoints)},
        {"Icons", "Game Icons, by GameIcons"},
        {"Icon Licence", "CC BY 3.0: github.com/game-icons/icons"},
        {"Sprites", "drawn from Game Icons by the Tilecrawl developers"},
        {"Music and Sound", "synthesised by the Tilecrawl developers"},
        {"Double Matches", Decimal(s.DoubleStrikes)},
        {"Triple Matches", Decimal(s.TripleStrikes)},
        {"Highest Chain", Decimal(s.HighestChain)},
        {"Boss Monsters Killed", Decimal(s.BossMobsKilled)},
        {"Font", "DejaVu, under the Bitstream Vera licence"},
        {"Gold Found", Decimal(s.GoldGained)},
        {"Wood Found", Decimal(s.WoodGained)},
        {"Stone Found", Decimal(s.StoneGained)},
        {"Experience Gained", Decimal(s.ExpGained)},
        {"Four-In-A-Rows", Decimal(s.FourInARows)},
        {"Five-In-A-Rows", Decimal(s.FiveInARows)},
        {"Chinese, Japanese and Korean Font", "Noto Sans CJK, under the SIL Open Font Licence"},
        {"Built With", "SDL2, SDL_image and SDL_ttf"},
        {"Thanks For Playing!", ""},
        {"Keep playing if you want", portrait ? "Tap to Return" : "Click to Return"},
    };
}

void EndGameScript::SortByX(std::vector<eng::Ref<EndgameMessage>>& cards) {
    // An insertion sort: the rounded comparison does not order cards closer than half a unit, which a
    // library sort may not be given; this keeps such cards in the order they were placed.
    for (size_t i = 1; i < cards.size(); ++i)
        for (size_t j = i; j > 0; --j) {
            // A card walks left until its neighbour is level with it or further left. An empty
            // reference also stops the walk, so empty ones must be removed before sorting.
            EndgameMessage* left = cards[j - 1].get();
            EndgameMessage* right = cards[j].get();
            if (!left || !right || CompareX(*left, *right) <= 0) break;
            std::swap(cards[j - 1], cards[j]);
        }
}

void EndGameScript::EnableReturn(bool on) {
    // Only the collider is switched; the object itself stays active. A scene without a return tap
    // or collider is left as it is.
    ReturnTap* tap = returnTap.get();
    if (!tap) return;
    if (auto* collider = tap->gameObject()->GetComponent<eng::Collider>()) collider->SetEnabled(on);
}

void EndGameScript::Start() {
    // Someone who has already seen the credits through can leave at once; otherwise Credits opens
    // the way at its end.
    EnableReturn(SerialisationHelper::GetCreditsWatched(world()));
    if (!stats) stats = ObjectBroker::Find<LifetimeStats>(world());
    // The totals must be loaded before BuildMessages turns them into text, as the cards are not
    // refreshed later.
    if (LifetimeStats* s = stats.get(); s && !s->loaded) s->DoLoad();
    if (!jukebox) jukebox = ObjectBroker::Find<EndgameJukebox>(world());
    // Empty slots go first: they would block the sort and shift the pairing of cards and texts.
    std::erase_if(messageTemplates, [](const eng::Ref<EndgameMessage>& m) { return !m; });
    SortByX(messageTemplates);
    messages =
        stats ? BuildMessages(*stats, Locator::Portrait) : BuildMessages(LifetimeStats(), Locator::Portrait);
    // A mismatch is logged but does not stop the credits: surplus cards get empty texts, and
    // surplus texts are not shown.
    if (messageTemplates.size() != messages.size())
        eng::Log::Error("I have " + std::to_string(messageTemplates.size()) + " templates but " +
                        std::to_string(messages.size()) + "  messages");
    // The achievement is earned by arriving here, not by watching to the end.
    if (Socialite* front = ObjectBroker::Find<Socialite>(world()).get())
        front->ReportAchievement(SocialiteImplBase::ACH_FREEDOM, 100);
    else
        SerialisationHelper::SetAchievementProgress(world(), SocialiteImplBase::ACH_FREEDOM, 100);
    StartRoutine(Credits());
    SerialisationHelper::ExportData(world());
}

eng::Routine EndGameScript::Credits() {
    if (EndgameJukebox* j = jukebox.get(); j && j->winSource) j->winSource->Play();
    co_await eng::WaitForSeconds(JingleTime);
    if (EndgameJukebox* j = jukebox.get()) j->DoScratch();
    co_await eng::WaitForSeconds(ScratchTime);
    if (EndgameJukebox* j = jukebox.get()) j->SwitchToMain();
    // Each move is relative to where the row stands now: with the cards under the row, one at
    // world x 12 moves it by -12 and ends at 0. The pan must therefore be over before the next
    // position is read, which holds because PanWait (2) is longer than PanTime (1).
    for (size_t i = 0; i < messageTemplates.size(); ++i) {
        EndgameMessage* card = messageTemplates[i].get();
        if (!card) continue;
        // The row moves so that this card comes to the middle.
        if (eng::GameObject* row = headerParent.get())
            eng::Tween::MoveBy(row, {-card->transform()->position().x, 0, 0},
                               {.time = PanTime, .easing = eng::Ease::Linear});
        co_await eng::WaitForSeconds(PanWait);
        // The card is fetched again because it may have been destroyed during the wait.
        card = messageTemplates[i].get();
        if (!card) continue;
        const auto& pair = i < messages.size() ? messages[i] : std::pair<std::string, std::string>{};
        const float length = card->DoMessage(pair.first, pair.second);
        // With a card's default times the lunge takes 1.25 seconds, so the next pan starts 2.25
        // seconds after this one's blow began.
        co_await eng::WaitForSeconds(length + AfterMessage);
    }
    // Reached only after the last card, so leaving earlier does not count as having watched.
    SerialisationHelper::SetCreditsWatched(world());
    EnableReturn(true);
    finished_ = true;
}

} // namespace tc
