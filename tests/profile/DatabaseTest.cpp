/*
 * Checks how a Database component reads its game data file as it wakes, what it reports when the
 * file is broken or absent, and how ranks are looked up by name. Each test hands MakeDatabase a
 * file, which is set before Awake runs, and then reads the outcome from the component and, in
 * places, from the captured log.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "profile/Database.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/data/MiniGameData.h"

namespace tc {
namespace {

std::string WriteTemp(const std::string& name, const std::string& text) {
    std::string path = std::string(TC_BUILD_DIR) + "/" + name;
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // the path is handed on. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

Database* MakeDatabase(eng::World& world, const std::string& file) {
    world.BeginBuild(); // the template's fields are in place before Awake loads
    auto* db = world.CreateGameObject("Database")->AddComponent<Database>();
    db->sourceFile = file;
    world.EndBuild();
    return db;
}

TEST(Database, LoadsOnceAndStaysAcrossScenes) {
    eng::World world;
    world.RegisterScene("Next", [](eng::World&) {});
    // Capturing starts before the Database is made, because the lines counted below are logged
    // while it wakes.
    eng::LogCapture log;
    Database* db = MakeDatabase(world, WriteTemp("db-mini.txt", testdata::MiniAsset()));
    EXPECT_TRUE(db->loaded);
    EXPECT_EQ(db->LoadError(), "");
    EXPECT_EQ(db->AllRanks().size(), 2u);
    EXPECT_EQ(log.Count("Culture on awake is "), 1);
    EXPECT_EQ(log.Count("Culture now Invariant Language (Invariant Country)"), 1);
    // Start-up asks again: only the two lines repeat.
    db->LoadAll();
    EXPECT_EQ(db->AllRanks().size(), 2u);
    EXPECT_EQ(db->AllPerks().size(), 1u);
    EXPECT_EQ(log.Count("Culture on awake is "), 2);
    EXPECT_EQ(log.Count("Culture now "), 2);
    world.LoadSceneNow("Next");
    EXPECT_EQ(world.FindObjectOfType<Database>(), db);
}

TEST(Database, BrokenDataIsReportedAndNotRetried) {
    eng::World world;
    eng::LogCapture log;
    std::string path = WriteTemp("db-broken.txt", testdata::MiniAssetWith("Protips", "<Protips><Protip Index=\"x\"/></Protips>"));
    Database* db = MakeDatabase(world, path);
    // A failed load sets loaded too, so the flag means that a load was tried; LoadError tells
    // whether it worked.
    EXPECT_TRUE(db->loaded);
    EXPECT_NE(db->LoadError().find(path + ":"), std::string::npos) << db->LoadError();
    EXPECT_NE(db->LoadError().find("a whole number, not \"x\""), std::string::npos) << db->LoadError();
    EXPECT_TRUE(log.Contains("The game data cannot be loaded: "));
    EXPECT_EQ(db->AllRanks().size(), 2u); // what was read before the fault stays
    size_t perks = db->AllPerks().size();
    db->LoadAll();
    EXPECT_EQ(db->AllPerks().size(), perks);
}

TEST(Database, MissingFile) {
    eng::World world;
    eng::LogCapture log;
    Database* db = MakeDatabase(world, std::string(TC_BUILD_DIR) + "/no-such-gamedata.txt");
    // No line of the file was reached, so the message carries line number 0.
    EXPECT_NE(db->LoadError().find("no-such-gamedata.txt:0: expected a readable file"), std::string::npos)
        << db->LoadError();
}

TEST(Database, ShippedFileByDefault) {
    eng::World world;
    Database* db = MakeDatabase(world, Database::DefaultSourceFile());
    EXPECT_EQ(db->LoadError(), "");
    EXPECT_EQ(db->AllRanks().size(), 10u);
    eng::LogCapture log;
    // Position 4 is the fifth of the ten ranks. Comparing pointers shows that the lookup returns
    // the Database's own record, not an equal copy.
    EXPECT_EQ(db->GetRankByName("Scout"), db->AllRanks()[4].get());
    EXPECT_EQ(db->GetRankByName("Nobody"), nullptr);
    EXPECT_TRUE(log.Contains("Could not find rank with name Nobody"));
}

} // namespace
} // namespace tc
