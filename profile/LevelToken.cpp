/*
 * Creates, fills and clears the objects that carry level choices and results from one scene to the
 * next. Each maker marks its object with DontDestroyOnLoad, so it outlives the scene change and
 * stays until something destroys it. DestroyAllTokens removes the three kinds made here.
 */
#include "profile/LevelToken.h"

#include <string>

#include "profile/SerialisationHelper.h"

namespace tc::HandOver {

LevelDescriptorToken* MakeLevelToken(eng::World& world, Rank* rank, std::vector<Objective*> objectives) {
    eng::GameObject* go = world.CreateGameObject(std::string(LevelTokenName));
    auto* token = go->AddComponent<LevelDescriptorToken>();
    // The token holds plain pointers, so the rank and objectives must outlive it.
    token->_actual.LevelRank = rank;
    token->_actual.LevelObjectives = std::move(objectives);
    world.DontDestroyOnLoad(go);
    return token;
}

eng::GameObject* MakeRankUpToken(eng::World& world) {
    eng::GameObject* go = world.CreateGameObject(std::string(RankUpTokenName));
    world.DontDestroyOnLoad(go);
    return go;
}

LevelScoreToken* MakeLevelScoreToken(eng::World& world, int previousScore, int score) {
    eng::GameObject* go = world.CreateGameObject(std::string(LevelScoreTokenName));
    auto* token = go->AddComponent<LevelScoreToken>();
    token->PreviousScore = previousScore;
    token->Score = score;
    world.DontDestroyOnLoad(go);
    return token;
}

bool KeepBestScore(eng::World& world, int score) {
    const int top = SerialisationHelper::GetTopScore(world);
    // A tie is no record. With a best of 100, a score of 150 leaves a token with 100 and 150,
    // while 100 returns false and changes nothing.
    if (top >= score) return false;
    MakeLevelScoreToken(world, top, score);
    SerialisationHelper::SetTopScore(world, score);
    return true;
}

void DestroyAllTokens(eng::World& world) {
    while (eng::GameObject* go = world.Find(std::string(RankUpTokenName))) world.Destroy(go);
    // These two are found by component type, so their object names do not matter. The rank-up
    // object gets no component and can be found by name only; that loop ends because Find stops
    // returning an object once it is destroyed.
    for (auto* t : world.FindObjectsOfType<LevelDescriptorToken>()) world.Destroy(t->gameObject());
    for (auto* t : world.FindObjectsOfType<LevelScoreToken>()) world.Destroy(t->gameObject());
}

} // namespace tc::HandOver
