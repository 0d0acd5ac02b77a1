/*
 * Writes a one-line summary of the player's best results to imp.dat in the settings folder.
 * ExportData collects the values from the store and the live Player, BuildExportLine joins them,
 * and ScrambleExport masks the text before it is written. A missing Player, data folder or key
 * skips the export with a logged error, so nothing is reported back to the caller.
 */
#include "profile/ExportFile.h"

#include "core/InvariantText.h"
#include "core/ObjectBroker.h"
#include "engine/core/Log.h"
#include "engine/settings/AtomicFile.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "profile/StoredText.h"

namespace tc {

std::string BuildExportLine(const ExportSummary& s) {
    // A progress of 100 gives the achievement's code and 99 gives "xx", so the field is present
    // either way and later fields keep their positions.
    auto flag = [&](size_t i) {
        return s.progress[i] > 99 ? std::string(ExportAchievements[i].code) : std::string("xx");
    };
    const std::string fields[] = {FormatInt(s.topTopScore), FormatInt(s.paradigmLevel),
                                  FormatInt(s.bestTime),    flag(0),
                                  flag(1),                        flag(2),
                                  FormatInt(s.gold),        FormatInt(s.experience),
                                  flag(3),                        flag(4),
                                  flag(5),                        flag(6)};
    std::string line;
    for (const std::string& f : fields) {
        // An empty line marks the first field, which works because the first field is a number and
        // so never empty text.
        if (!line.empty()) line += "ZZZ";
        line += f;
    }
    return line;
}

std::string ScrambleExport(std::string_view line, std::string_view key) {
    std::string out(line);
    // The key must not be empty, as the remainder by 0 is undefined; ExportData checks this before
    // calling. With a key of 3 bytes, byte 4 is combined with key byte 1.
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

void SerialisationHelper::ExportData(eng::World& world) {
    ExportSummary s;
    s.topTopScore = GetTopTopScore(world);
    s.paradigmLevel = GetParadigmLevel(world);
    s.bestTime = GetBestBestTime(world);
    for (size_t i = 0; i < ExportAchievements.size(); ++i)
        s.progress[i] = GetAcheivementProgress(world, ExportAchievements[i].name);
    // Tested before the Player lookup, so a low score ends quietly without an error in the log. A
    // score of exactly 5000000 is exported.
    if (s.topTopScore < ExportThreshold) return;

    eng::Ref<Player> player = ObjectBroker::Find<Player>(world);
    if (!player) {
        eng::Log::Error("export data skipped: there is no Player");
        return;
    }
    s.gold = player->Gold;
    s.experience = player->Experience;
    if (Store(world).Path().empty()) {
        eng::Log::Error("export data skipped: the settings store has no data folder");
        return;
    }
    const std::string folder = Store(world).Folder();
    eng::Log::Info("export data to " + folder);
    std::string key = Store(world).GetString(ExportKeyName, DefaultExportKey);
    if (key.empty()) {
        eng::Log::Error("export data skipped: the setting " + std::string(ExportKeyName) + " is empty");
        return;
    }
    const std::string path = folder + "/imp.dat";
    // The newline is added after scrambling and stays plain, so a reader must drop that last byte
    // before applying the key.
    eng::WriteResult r = eng::WriteFileAtomically(path, ScrambleExport(BuildExportLine(s), key) + "\n");
    if (!r.ok) eng::Log::Error("Failed to export data to imp.dat on path: " + path + " exception was " + r.error);
}

} // namespace tc
