// How the single-player game looks at the screens players have: tall phones, 16:9 phones
// and tablets. The thrown hands are the most important thing on the screen.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ParticleEmitter.h"
#include "scenario/SingleGameFixture.h"
#include "round/ParticleSystemManager.h"
#include "support/Screens.h"

class SingleGameLook : public SingleGame, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SingleGameLook, AtPonBothHandsAreWholeAndLargeBetweenTheBands) {
    screenWidth = GetParam().width;
    screenHeight = GetParam().height;
    Open(1, 1);
    Box field = BoxOf(Obj("SingleGame/Field"));
    SceneObject& top = Obj("SingleGame/Field/TopHand");
    SceneObject& bottom = Obj("SingleGame/Field/BotHand");

    // Before the throw both hands wait out of sight, wholly under their bands: the pictures
    // reach their rectangles' edges (the scissors' fingertips).
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::KEN; }));
    EXPECT_GE(BoxOf(top).bottom, field.top);
    EXPECT_LE(BoxOf(bottom).top, field.bottom);

    ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::PON; }));
    Tap(Button(Scoring(engine->EnemyHand())));
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::PONTWO; }));
    Seconds(0.3f);  // both slides have ended
    Box red = BoxOf(top), blue = BoxOf(bottom);
    red.top -= kHandWristShare * red.Height();
    blue.bottom += kHandWristShare * blue.Height();
    for (const Box& hand : {red, blue}) {
        EXPECT_GE(hand.left, field.left);
        EXPECT_LE(hand.right, field.right);
        EXPECT_GE(hand.bottom, field.bottom);
        EXPECT_LE(hand.top, field.top);
        EXPECT_GE(hand.Height(), 0.4f * 920) << "large: 40 % of the field on a 16:9 phone";
    }
    EXPECT_GE(red.bottom, blue.top - 0.1f * red.Height()) << "the fingertips may just meet";
}

INSTANTIATE_TEST_SUITE_P(Screens, SingleGameLook, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingleGame, ConfettiFallsBehindTheClearedPanelsWords) {
    Open(1, 3);
    for (int i = 0; i < 10; ++i) PlayRound(true);
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 2));
    Seconds(0.5f);
    EXPECT_EQ(Text("SingleGame/EndPanel/Card/Clear/Text"), "STAGE\nCLEARED!");
    auto* confetti = ParticleSystemManager::manager;
    ASSERT_NE(confetti, nullptr);
    EXPECT_GT(confetti->partBot->EmittedTotal(), 0);
    // Drawing follows the hierarchy: the confetti comes after the panel's background and
    // before its card, which carries the words.
    std::vector<std::string> order;
    for (const auto& child : Obj("SingleGame/EndPanel").Children()) order.push_back(child->Name());
    auto at = [&](const char* name) { return std::find(order.begin(), order.end(), name); };
    ASSERT_NE(at("Confetti"), order.end());
    EXPECT_LT(at("Background"), at("Confetti"));
    EXPECT_LT(at("Confetti"), at("Card"));
    EXPECT_TRUE(confetti->partBot->Object().ActiveInHierarchy());
}
