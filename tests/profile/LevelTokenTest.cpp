/*
 * Checks how a chosen level and its results are handed from one scene to the next, and which level
 * is picked when nothing was handed over. HandOver puts the data on token objects that outlive a
 * scene change; LevelLoader::ChooseLevel then looks for the level token and otherwise builds a
 * level from the Database. The tokens stay until DestroyAllTokens is called.
 */
#include <gtest/gtest.h>

#include "profile/LevelToken.h"
#include "tests/profile/ProfileWorld.h"

using namespace tc;
using tc::testing::ProfileWorld;

TEST(LevelToken, TokensCrossSceneChangesAndBothResetsEndThemAll) {
    ProfileWorld w;
    w.world.RegisterScene("Town", [](eng::World& world) { world.CreateGameObject("Scenery"); });
    w.world.RegisterScene("Run", [](eng::World& world) { world.CreateGameObject("Scenery"); });
    w.world.LoadSceneNow("Town");
    std::vector<Objective*> objectives{w.data().AllObjectives[0].get(), w.data().AllObjectives[2].get()};
    HandOver::MakeLevelToken(w.world, w.rank(2), objectives);
    HandOver::MakeRankUpToken(w.world);
    HandOver::MakeRankUpToken(w.world); // two unlocks in one run
    HandOver::MakeLevelScoreToken(w.world, 100, 2500);
    w.world.LoadSceneNow("Run");

    auto* token = w.world.FindObjectOfType<LevelDescriptorToken>();
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->gameObject()->name(), "LevelToken");
    EXPECT_EQ(token->_actual.LevelRank, w.rank(2));
    EXPECT_EQ(token->_actual.LevelObjectives, objectives);
    auto* score = w.world.FindObjectOfType<LevelScoreToken>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->PreviousScore, 100);
    EXPECT_EQ(score->Score, 2500);
    EXPECT_NE(w.world.Find("RankUpToken"), nullptr);

    HandOver::DestroyAllTokens(w.world);
    // The frame lets the destruction take effect before the lookups.
    w.world.Frame(0.01f);
    // Both tokens share one name, so finding none proves that the second went as well.
    EXPECT_EQ(w.world.Find("RankUpToken"), nullptr);
    EXPECT_EQ(w.world.FindObjectOfType<LevelDescriptorToken>(), nullptr);
    EXPECT_EQ(w.world.FindObjectOfType<LevelScoreToken>(), nullptr);
    // Ordinary scene objects must survive the clean-up.
    EXPECT_NE(w.world.Find("Scenery"), nullptr);
}

#include "run/LevelLoader.h"

TEST(LevelLoader, UsesTheTokenAsItIsOrFallsBackToTheSecondRank) {
    ProfileWorld w;
    // Held by reference, so the changes below reach the Database that ChooseLevel reads.
    auto& objectives = w.data().AllObjectives; // indices 1, 11, 2, 3; index 3 at rank 2, the rest at rank 1
    // No token: the open objectives the second rank reaches, lowest index first, at most three.
    LevelDescriptor fallback = LevelLoader::ChooseLevel(w.world, *w.db);
    EXPECT_EQ(fallback.LevelRank, w.rank(2));
    EXPECT_EQ(fallback.LevelObjectives,
              (std::vector<Objective*>{objectives[0].get(), objectives[2].get(), objectives[3].get()}));
    objectives[0]->_isComplete = true;
    objectives[3]->AtRank = w.rank(3); // out of reach
    fallback = LevelLoader::ChooseLevel(w.world, *w.db);
    // The order follows the objective index, not the place in the list: index 2 is third in the
    // list and still comes before 11, which is second.
    EXPECT_EQ(fallback.LevelObjectives, (std::vector<Objective*>{objectives[2].get(), objectives[1].get()}));

    // This list breaks each rule of the fallback: four entries, out of order, one complete and one
    // above the second rank. The token must pass it on unchanged.
    std::vector<Objective*> chosen{objectives[3].get(), objectives[0].get(), objectives[1].get(), objectives[2].get()};
    HandOver::MakeLevelToken(w.world, w.rank(3), chosen);
    LevelDescriptor fromToken = LevelLoader::ChooseLevel(w.world, *w.db);
    EXPECT_EQ(fromToken.LevelRank, w.rank(3));
    EXPECT_EQ(fromToken.LevelObjectives, chosen);
}
