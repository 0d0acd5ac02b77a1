/*
 * Steps small worlds by hand, a sixtieth of a second at a time, and checks the curtain that hides
 * a scene change, the tap that starts one and the camera's fade to black. A test makes its object
 * from the class's own template, triggers it, runs a counted number of frames and compares
 * positions, texts or alphas. Objects that destroy themselves are watched through an eng::Ref,
 * because a raw pointer cannot tell that its object is gone. Scene builders registered by name
 * record that a load took place.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "presentation/CameraFade.h"
#include "presentation/FingerTappable.h"
#include "presentation/LevelTransition.h"
#include "presentation/ReturnTap.h"
#include "presentation/TransitionRemover.h"
#include "profile/SerialisationHelper.h"
#include "tests/profile/ProfileWorld.h"

using namespace tc;
using namespace tc::testing;

namespace {

constexpr float kStep = 1.0f / 60;

// Notes, every frame of the scene it stands in, where the curtain is and whether it still rests.
class CurtainProbe : public eng::Component {
public:
    // Borrowed from the test and used unchecked, so it has to be set before the probe's first
    // Update.
    std::vector<eng::Vec3>* seen = nullptr;
    void Update() override {
        // A frame without a curtain still adds an entry, at a height no check expects, so that
        // entry i stays the probe's frame i.
        if (auto* c = world().FindObjectOfType<LevelTransition>()) seen->push_back(c->transform()->position());
        else seen->push_back({0, 999, 0});
    }
};

LevelTransition* MakeCurtain(eng::World& w) {
    return w.Instantiate(LevelTransition::MakeTemplate())->GetComponent<LevelTransition>();
}

TEST(LevelTransition, CoversLivesAcrossTheLoadRestsOneFrameThenLeaves) {
    struct Case {
        bool up;
        float from, leaveTo;
    };
    // Up enters at 450, rests at 0 and leaves towards -450, so it moves downwards; down is the
    // mirror image.
    for (Case k : {Case{true, 450, -450}, Case{false, -450, 450}}) {
        ProfileWorld pw;
        std::vector<eng::Vec3> seen;
        int built = 0;
        pw.world.RegisterScene("Next", [&](eng::World& w) {
            ++built;
            w.CreateGameObject("TransitionRemover")->AddComponent<TransitionRemover>();
            w.CreateGameObject("Probe")->AddComponent<CurtainProbe>()->seen = &seen;
        });
        LevelTransition* curtain = MakeCurtain(pw.world);
        eng::Ref<LevelTransition> ref(curtain);
        if (k.up) curtain->TransitionToLevelUp("Next");
        else curtain->TransitionToLevelDown("Next");
        EXPECT_EQ(curtain->transform()->position(), (eng::Vec3{0, k.from, -30}));
        EXPECT_EQ(curtain->endPosition, (eng::Vec3{0, k.leaveTo, -30}));
        EXPECT_TRUE(curtain->gameObject()->IsPersistent());
        int frames = 0;
        // Stops in the frame whose load built the scene. The cap of 60 frames, one second, turns a
        // curtain that does not load into a failed assertion instead of an endless loop.
        while (built == 0 && frames < 60) {
            pw.world.Frame(kStep);
            ++frames;
        }
        ASSERT_EQ(built, 1);
        EXPECT_NEAR(frames * kStep, LevelTransition::SlideInTime, 2 * kStep);
        ASSERT_TRUE(eng::alive(ref)) << "the curtain lives across the load";
        pw.world.Frame(kStep);
        pw.world.Frame(kStep);
        pw.world.Frame(kStep);
        // Three frames give three entries, so the probe did not already run in the loading frame
        // and seen[0] is the new scene's first.
        ASSERT_EQ(seen.size(), 3u);
        // The first frame of the new scene runs under the resting curtain; it leaves on the second.
        EXPECT_EQ(seen[0], (eng::Vec3{0, 0, -30}));
        EXPECT_EQ(seen[1], (eng::Vec3{0, 0, -30}));
        EXPECT_NE(seen[2], (eng::Vec3{0, 0, -30}));
        for (int i = 0; i < 20; ++i) pw.world.Frame(kStep);
        EXPECT_FALSE(eng::alive(ref)) << "destroyed once out";
    }
}

TEST(LevelTransition, ShowsOneMobTwiceAndTheActivePotionsOnceTheAlchemistIsRestored) {
    struct Case {
        int alchemist;
        std::vector<std::string> potions;
        std::vector<std::string> lines;
    };
    // Level 0 hides the list even with a potion active; level 1 without a potion still shows one
    // line, None; level 2 lists the names in the order they were made active.
    const Case cases[] = {
        {0, {"PotionOfMidas"}, {}},
        {1, {}, {"None"}},
        {2, {"Labourers Tonic", "Gamblers Brew", "Bottled Wind"}, {"Labourers Tonic", "Gamblers Brew", "Bottled Wind"}},
    };
    for (const Case& k : cases) {
        ProfileWorld pw;
        pw.world.RegisterScene("Next", [](eng::World&) {});
        SerialisationHelper::SetBuildingLevel(pw.world, "Puzzled", k.alchemist);
        for (auto& p : k.potions) SerialisationHelper::SetPotionActive(pw.world, p, true);
        LevelTransition* curtain = MakeCurtain(pw.world);
        curtain->TransitionToLevelUp("Next");
        EXPECT_FALSE(curtain->leftMob->spriteName().empty());
        EXPECT_EQ(curtain->leftMob->spriteName(), curtain->rightMob->spriteName());
        eng::VectorText* header = curtain->potionTextHeader.get();
        EXPECT_EQ(header->enabled(), k.alchemist >= 1);
        auto lines = header->transform()->parent()->gameObject()->GetComponentsInChildren<eng::TextMesh>();
        ASSERT_EQ(lines.size(), k.lines.size()) << k.alchemist;
        const float headerY = header->transform()->position().y;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->text(), k.lines[i]);
            // The first line sits 12 below the header and the following ones 8 apart: the third is
            // at 12 + 8 * 2 = 28.
            EXPECT_NEAR(headerY - lines[i]->transform()->position().y, 12 + 8 * static_cast<float>(i), 1e-4f);
        }
    }
}

TEST(ReturnTap, ASecondTapStartsNoSecondCurtain) {
    ProfileWorld pw;
    std::vector<std::string> loaded;
    pw.world.RegisterScene("WideTestbed", [&](eng::World&) { loaded.push_back("WideTestbed"); });
    eng::GameObject* go = pw.world.CreateGameObject("Return");
    auto* tap = go->AddComponent<FingerTappable>();
    auto* ret = go->AddComponent<ReturnTap>();
    ret->tappable = tap;
    ret->transitionTemplate = LevelTransition::MakeTemplate();
    pw.world.Frame(kStep);
    tap->Tap();
    // One more tap in the same frame, and another a frame later: neither may add a curtain.
    tap->Tap();
    pw.world.Frame(kStep);
    tap->Tap();
    EXPECT_EQ(pw.world.FindObjectsOfType<LevelTransition>().size(), 1u);
    EXPECT_EQ(pw.world.FindObjectOfType<LevelTransition>()->endPosition.y, 450) << "comes in from below";
    for (int i = 0; i < 20; ++i) pw.world.Frame(kStep);
    EXPECT_EQ(loaded.size(), 1u) << "no town scene yet: the run scene of the layout";
}

TEST(CameraFade, BlackAtTheApexOnceThenBackAndGone) {
    // Without a listener the fade has to run its full course just the same.
    for (bool subscribed : {true, false}) {
        eng::World world;
        eng::GameObject* go = world.Instantiate(CameraFade::MakeTemplate());
        auto* fade = go->GetComponent<CameraFade>();
        fade->fadeOutTime = 0.3f;
        fade->fadeInTime = 0.3f;
        fade->fullBlackDelay = 0.2f;
        eng::Ref<eng::GameObject> ref(go);
        int apex = 0;
        float alphaAtApex = -1;
        if (subscribed)
            fade->AtFadeApex.Add([&](eng::Object*) {
                ++apex;
                alphaAtApex = fade->planeSprite->color.a;
            });
        std::vector<float> alpha;
        // 0.3 s out, 0.2 s black and 0.3 s back make 0.8 s, or 48 frames, inside the bounds of 45
        // to 50 checked below.
        for (int i = 0; i < 60 && eng::alive(ref); ++i) {
            world.Frame(kStep);
            // The frame may have destroyed the fade, so alive is asked again before its sprite is
            // read.
            if (eng::alive(ref)) alpha.push_back(fade->planeSprite->color.a);
        }
        EXPECT_EQ(apex, subscribed ? 1 : 0);
        if (subscribed) {
            EXPECT_FLOAT_EQ(alphaAtApex, 1);
        }
        EXPECT_FALSE(eng::alive(ref)) << "gone after the fade back";
        // Black from the apex until the delayed fade back begins at 0.5 s: the delay writes nothing.
        for (int i = 20; i < 29; ++i) EXPECT_FLOAT_EQ(alpha[static_cast<size_t>(i)], 1) << i;
        EXPECT_LT(alpha[5], 1);
        EXPECT_LT(alpha.back(), 0.05f);
        EXPECT_GE(alpha.size(), 45u);
        EXPECT_LE(alpha.size(), 50u);
    }
}

} // namespace
