// How the versus game looks at the screens players have: a 16:9 phone, a tall phone and a
// tablet. The two thrown hands are what both players look at when the round is judged.
#include <string>

#include "scenario/VersusFixture.h"
#include "support/Screens.h"

class VersusLook : public VersusGame, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(VersusLook, ShownHandsAreWholeBetweenTheBandsAndHiddenOnesUnderThem) {
    screenWidth = GetParam().width;
    screenHeight = GetParam().height;
    Open(1);
    Box field = BoxOf(Obj("VersusGame/Field"));
    SceneObject& top = Obj("VersusGame/Field/TopHand");
    SceneObject& bottom = Obj("VersusGame/Field/BotHand");

    TopPicks(Hand::ROCK);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::JAN; }));
    // Before the throw both hands wait out of sight, under their bands.
    EXPECT_GE(BoxOf(top).bottom, field.top);
    EXPECT_LE(BoxOf(bottom).top, field.bottom);
    Tap(kBottom + HandName(Hand::PAPER));

    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::PONTWO; }));
    Seconds(0.3f);  // both slides have ended
    Box red = BoxOf(top), blue = BoxOf(bottom);
    red.top -= kHandWristShare * red.Height();
    blue.bottom += kHandWristShare * blue.Height();
    for (const Box& hand : {red, blue}) {
        EXPECT_TRUE(hand.Inside(field))
            << "hand " << hand.left << ".." << hand.right << " x " << hand.bottom << ".."
            << hand.top << " in the field " << field.left << ".." << field.right << " x "
            << field.bottom << ".." << field.top;
        EXPECT_GE(hand.Height(), 0.4f * 880) << "large: 40 % of the field on a 16:9 phone";
    }
    EXPECT_FALSE(red.Overlaps(blue)) << "the two hands do not cover each other";
}

INSTANTIATE_TEST_SUITE_P(Screens, VersusLook, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });
