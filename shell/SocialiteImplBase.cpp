/*
 * Holds the table that ties each achievement's name to its Game Center number and Play Games
 * identifier, and looks up the one for the running platform. SocialiteGC walks the whole table to
 * build its own dictionary, while SocialiteGooglePlay asks GetIDForAcheivement for a single name.
 */
#include "shell/SocialiteImplBase.h"

#include "core/Locator.h"
#include "engine/core/Log.h"

namespace tc {

const std::map<std::string, Cheev, std::less<>>& SocialiteImplBase::CheevDict() {
    // The Play Games identifiers are the ones the game's console entries are to be registered under.
    static const std::map<std::string, Cheev, std::less<>> dict = [] {
        // Stored achievements are looked up by exactly these names, so renaming one here leaves
        // entries already in a player's store without a match.
        const Cheev all[] = {
            {std::string(ACH_PELLIMAR), "1", "tilecrawl_the_pellimar"},
            {std::string(ACH_ADVANCED), "2", "tilecrawl_advanced_runner"},
            {std::string(ACH_DRAGON), "3", "tilecrawl_fus_do_rah"},
            {std::string(ACH_OP), "4", "tilecrawl_whos_op_now"},
            {std::string(ACH_SWORD), "5", "tilecrawl_excalibur"},
            {std::string(ACH_ARMOR), "6", "tilecrawl_shining_armor"},
            {std::string(ACH_STAFF), "7", "tilecrawl_shall_not_pass"},
            {std::string(ACH_SHIELD), "8", "tilecrawl_vibranium"},
            {std::string(ACH_DIY), "9", "tilecrawl_spot_of_diy"},
            {std::string(ACH_IMPROVED), "10", "tilecrawl_home_improved"},
            {std::string(ACH_TOTALLY), "11", "tilecrawl_totally_meant_that"},
            {std::string(ACH_DRINKING), "12", "tilecrawl_drinking_problem"},
            {std::string(ACH_BIGHITTER), "13", "tilecrawl_big_hitter"},
            {std::string(ACH_FREEDOM), "14", "tilecrawl_freedom"},
        };
        std::map<std::string, Cheev, std::less<>> d;
        // emplace keeps the first entry for a name, so a repeated name would be dropped without a
        // word.
        for (const Cheev& c : all) d.emplace(c.AcheivementName, c);
        return d;
    }();
    return dict;
}

std::string SocialiteImplBase::GetIDForAcheivement(std::string_view name) {
    const auto& dict = CheevDict();
    auto it = dict.find(name);
    if (it == dict.end()) {
        eng::Log::Warning("No achievement is called \"" + std::string(name) +
                          "\"; nothing to report it under");
        return {};
    }
    // "Excalibur" gives "tilecrawl_excalibur" where IsGooglePlay holds and "5" elsewhere.
    return Locator::IsGooglePlay() ? it->second.googleID : it->second.iOSID;
}

} // namespace tc
