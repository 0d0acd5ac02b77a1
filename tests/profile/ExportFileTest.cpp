/*
 * Checks the export of a player's best results to imp.dat, from the score threshold to the exact
 * bytes. Each fixture test fills the player and the settings store, calls ExportData and undoes
 * the scrambling with the same key to compare the plain line. The last test needs neither world
 * nor file and builds the line straight from a summary.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "profile/ExportFile.h"
#include "tests/profile/ProfileWorld.h"
#include "tests/settings/TempFolder.h"

using namespace tc;
using tc::testing::ProfileWorld;
using SH = SerialisationHelper;

namespace {

struct ExportFileTest : ::testing::Test {
    // The folder is declared before the world because the world's store path is built from it; it
    // is also destroyed after the world.
    TempFolder dir;
    ProfileWorld w{dir.File("settings.txt")};
    std::string ImpDat() { return dir.File("imp.dat"); }
    void MakePlayer(int gold, int exp) {
        Player* p = Player::LoadOrCreate(w.world, ProfileWorld::PlayerTemplate());
        p->Gold = gold;
        p->Experience = exp;
    }
};

} // namespace

TEST_F(ExportFileTest, BelowTheThresholdNothingIsWrittenOrLogged) {
    MakePlayer(1, 2);
    // One point short of the threshold. The next test exports at exactly 5000000, so the limit
    // itself counts.
    SH::SetTopScore(w.world, 4999999);
    eng::LogCapture log;
    SH::ExportData(w.world);
    EXPECT_FALSE(std::filesystem::exists(ImpDat()));
    EXPECT_FALSE(log.Contains("export data"));
}

TEST_F(ExportFileTest, TheFileHoldsTheScrambledLineAndALineEnd) {
    MakePlayer(1234, -5);
    SH::SetTopTopScore(w.world, 5000000);
    SH::SetParadigmLevel(w.world, 2);
    SH::SetBestBestTime(w.world, 3600);
    SH::SetAchievementProgress(w.world, "Advanced Runner", 100);
    SH::SetAchievementProgress(w.world, "Drinking Problem", 99);
    SH::SetAchievementProgress(w.world, "Vibranium", 250);
    eng::LogCapture log;
    SH::ExportData(w.world);
    EXPECT_TRUE(log.Contains("export data to " + dir.path));
    std::string bytes = TempFolder::Read(ImpDat());
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(bytes.back(), '\n');
    // The line end is not scrambled and has to come off before the key is applied.
    bytes.pop_back();
    // ZZZ parts twelve fields: three numbers, three flags, gold and experience, then four flags.
    // The progress values 100 and 250 give the two flags set here; 99 leaves xx.
    const std::string line = "5000000ZZZ2ZZZ3600ZZZARZZZxxZZZxxZZZ1234ZZZ-5ZZZxxZZZxxZZZxxZZZVV";
    EXPECT_EQ(bytes.size(), line.size());
    EXPECT_NE(bytes, line);
    EXPECT_EQ(ScrambleExport(bytes, SH::DefaultExportKey), line);
    EXPECT_EQ(SH::DefaultExportKey.size(), 29u);
}

TEST_F(ExportFileTest, TheScramblingKeyIsASetting) {
    MakePlayer(0, 0);
    SH::SetTopScore(w.world, 6000000);
    w.store->SetString(SH::ExportKeyName, "k");
    SH::ExportData(w.world);
    std::string bytes = TempFolder::Read(ImpDat());
    bytes.pop_back();
    // With nothing stored, the level is exported as 1 and the time as 99999999, whereas a bare
    // ExportSummary has time 0.
    EXPECT_EQ(ScrambleExport(bytes, "k"), "6000000ZZZ1ZZZ99999999ZZZxxZZZxxZZZxxZZZ0ZZZ0ZZZxxZZZxxZZZxxZZZxx");
}

TEST(ExportLine, FlagsNeedAProgressAbove99) {
    ExportSummary s;
    s.progress = {100, 99, 101, 0, -1, 100, 99};
    EXPECT_EQ(BuildExportLine(s), "0ZZZ1ZZZ0ZZZARZZZxxZZZDPZZZ0ZZZ0ZZZxxZZZxxZZZNPZZZxx");
}
