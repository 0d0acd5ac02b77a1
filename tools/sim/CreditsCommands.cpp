// Credits commands of tilecrawl-sim: lifetime totals to show, and what the credits show now.
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/VectorText.h"
#include "presentation/ReturnTap.h"
#include "profile/LifetimeStats.h"
#include "profile/SerialisationHelper.h"
#include "shell/EndGameScript.h"
#include "shell/EndgameMessage.h"
#include "tools/sim/SimRegistry.h"

namespace sim {
namespace {

// lifetime KEY=VALUE ...: sets lifetime totals by their stored keys (sMobsKilled=120 sTimeSpent=3725)
// and stores them.
bool Lifetime(Context& ctx, const std::vector<std::string>& a, std::ostream&) {
    auto* stats = ctx.world.FindObjectOfType<tc::LifetimeStats>();
    if (!stats) {
        Err(ctx) << "no lifetime totals in this game\n";
        return false;
    }
    if (a.empty()) {
        Err(ctx) << "usage: lifetime KEY=VALUE ...\n";
        return false;
    }
    // Totals not loaded yet are loaded before the pairs are applied, because the whole object is
    // serialised and stored below, not just the keys named in the command.
    if (!stats->loaded) stats->DoLoad();
    std::string text;
    // Every pair ends in a semicolon, the last one too: sMobsKilled=120 and sTimeSpent=3725 become
    // "sMobsKilled=120;sTimeSpent=3725;".
    for (const std::string& pair : a) text += pair + ";";
    std::string error;
    if (!stats->Deserialise(text, error)) {
        Err(ctx) << "lifetime: " << error << "\n";
        return false;
    }
    // Reached only when Deserialise took the whole text, so a refused pair means this store is
    // skipped.
    tc::SerialisationHelper::SetLifetimeStats(ctx.world, stats->Serialise());
    return true;
}

// "-" stands for a text that is missing or disabled. An enabled text that is empty prints as
// nothing, so the two can be told apart.
std::string Shown(const eng::Ref<eng::VectorText>& t) {
    return t && t->enabled() ? t->text() : std::string("-");
}

// credits [shown | card N | return]: everything, or one piece of it.
bool DumpCredits(Context& ctx, const std::vector<std::string>& a, std::ostream& out) {
    auto* script = ctx.world.FindObjectOfType<tc::EndGameScript>();
    if (!script) {
        Err(ctx) << "no credits in this scene\n";
        return false;
    }
    const std::string what = a.empty() ? "" : a[0];
    int shown = 0;
    // Empty entries are passed over here, yet they still count in the total that the full dump
    // prints after "of".
    for (const auto& card : script->messageTemplates) shown += card && card->Revealed() ? 1 : 0;
    // Stays false, and so reads "closed", when there is no return tap or it has no collider;
    // otherwise the collider's enabled flag decides.
    bool open = false;
    if (tc::ReturnTap* tap = script->returnTap.get())
        if (auto* c = tap->gameObject()->GetComponent<eng::Collider>()) open = c->enabled();
    // Does not check the card for null, so callers must do that before they ask for a line.
    auto line = [&](size_t i) {
        const tc::EndgameMessage* card = script->messageTemplates[i].get();
        return Shown(card->headerTextMesh) + " | " + Shown(card->valueTextMesh);
    };
    if (what == "shown") {
        out << shown << "\n";
    } else if (what == "return") {
        out << (open ? "open" : "closed") << "\n";
    } else if (what == "card") {
        int n = 0;
        // The count, the number and its range are tested before the list is indexed, and N counts
        // from 1, so card 1 is element 0. A card need not be revealed to be asked for, but an
        // empty entry is refused.
        if (a.size() != 2 || !ParseInt(a[1], n) || n < 1 ||
            n > static_cast<int>(script->messageTemplates.size()) ||
            !script->messageTemplates[static_cast<size_t>(n - 1)]) {
            Err(ctx) << "usage: dump credits card N (1 to " << script->messageTemplates.size() << ")\n";
            return false;
        }
        out << line(static_cast<size_t>(n - 1)) << "\n";
    } else if (what.empty()) {
        out << "cards " << shown << " of " << script->messageTemplates.size() << "\n";
        // Lines keep the card's own number, so hidden cards leave gaps: with only the first and
        // third revealed, the lines are card 1 and card 3.
        for (size_t i = 0; i < script->messageTemplates.size(); ++i)
            if (script->messageTemplates[i] && script->messageTemplates[i]->Revealed())
                out << "card " << i + 1 << " " << line(i) << "\n";
        out << "return " << (open ? "open" : "closed") << "\n";
        out << "watched " << (tc::SerialisationHelper::GetCreditsWatched(ctx.world) ? "yes" : "no") << "\n";
    } else {
        Err(ctx) << "usage: dump credits [shown | card N | return]\n";
        return false;
    }
    return true;
}

// The && means the dump is registered only if registering the command returned true.
const bool registered =
    RegisterCommand("lifetime", Lifetime,
                    "lifetime KEY=VALUE ...: sets lifetime totals by stored key (sMobsKilled=120)") &&
    RegisterDump("credits", DumpCredits,
                 "credits [shown | card N | return]: the cards shown so far and their texts, whether the way "
                 "back is open");

} // namespace
} // namespace sim
