#include <gtest/gtest.h>

#include <memory>

#include "core/Locator.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "profile/SerialisationHelper.h"
#include "run/GameDirector.h"
#include "run/HeroTemplates.h"
#include "run/InGameCharacter.h"
#include "scenes/SceneRegistry.h"

using namespace tc;

namespace {

constexpr float kStep = 1.0f / 60;

// A run scene as the game builds it on a screen of its layout, headless, with the settings in memory.
struct RealRun {
    eng::World world;
    eng::NullBackend backend;

    RealRun(const char* scene, bool portrait) : backend(world, portrait ? 540 : 1024, portrait ? 960 : 768, kStep) {
        SerialisationHelper::ClearCaches();
        world.SetService(std::make_shared<eng::SettingsStore>(std::string()));
        eng::Random::Seed(5);
        backend.platform().portrait = portrait;
        RegisterScenes(world);
        world.LoadSceneNow(scene);
    }
    ~RealRun() {
        SerialisationHelper::ClearCaches();
        Locator::ResetForTests();
    }
};

} // namespace

// The director stores the hero's home point as it sets up; the hero keeps to his start point and
// runs from there to his home in a steady walk.
TEST(RunIn, TheHeroRunsInFromHisStartPointToHisHome) {
    for (bool portrait : {true, false}) {
        const char* scene = portrait ? "testbed" : "WideTestbed";
        SCOPED_TRACE(scene);
        RealRun run(scene, portrait);
        ASSERT_EQ(Locator::Portrait, portrait);
        auto* hero = run.world.FindObjectOfType<InGameCharacter>();
        auto* director = run.world.FindObjectOfType<GameDirector>();
        ASSERT_TRUE(hero && director);
        const eng::Vec3 start = HeroTemplates::RunInStart(Locator::Portrait);
        const eng::Vec3 home = GameDirector::GetCharacterPosition(100);
        ASSERT_GT(home.x - start.x, 50) << "a run-in worth the name";

        run.world.Frame(kStep); // the director and the interaction controller set up
        EXPECT_EQ(hero->homePosition, home);
        const float perFrame = (home.x - start.x) / InGameCharacterBase::RunInTime * kStep;
        float x = hero->transform()->position().x;
        EXPECT_NEAR(x, start.x, perFrame + 0.01f) << "he starts where the scene put him";

        double t = 0;
        int frames = 0;
        while (!hero->HasOfficiallyStarted && frames < 4 * 60) {
            run.world.Frame(kStep);
            ++frames;
            t += kStep;
            const float now = hero->transform()->position().x;
            EXPECT_GT(now, x - 0.001f) << "he never steps back, frame " << frames;
            x = now;
            if (frames == 67) { // half way through his 2.25 s
                EXPECT_NEAR(now, (start.x + home.x) / 2, 2 * perFrame);
                // A boost that follows a finished component stores his home and leaves him be.
                director->BoostTime(25, true);
                EXPECT_EQ(hero->transform()->position().x, now);
                EXPECT_EQ(hero->homePosition, home);
            }
        }
        EXPECT_TRUE(hero->HasOfficiallyStarted);
        EXPECT_NEAR(t, InGameCharacterBase::RunInTime, 2.5 * kStep);
        EXPECT_NEAR(hero->transform()->position().x, home.x, 0.5f);
    }
}
