// The time-attack page's hand sliders, result markers and end panel on a bare scene: slides,
// reversals and pictures; ticks, crosses and the result blockers the engine waits for; the
// panel's turn and fades.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ImageElement.h"
#include "platform/Picture.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "support/TestPlatform.h"
#include "timeattack/TABotControl.h"
#include "timeattack/TAEndGameControl.h"
#include "timeattack/TANPCControl.h"
#include "timeattack/TAResulterHandler.h"
#include "timeattack/TATopControl.h"

namespace {
// Turns a slide's length in seconds into a number of frames: 0.25 s is 15 frames and 0.2 s is 12.
// The counts hold only while the test world steps frames of this same length.
constexpr float kDt = 1.0f / 60;

// The tests compare these pictures by address, and the components hold plain pointers to them, so
// a set must stay in place for as long as frames are run.
struct Pictures {
    Picture rock{"rock", "", 10, 10}, paper{"paper", "", 10, 10}, tick{"tick", "", 10, 10},
        cross{"cross", "", 10, 10};
};

// Puts the image on the object before the slider, because Shown reads the picture from that same
// object. Call it before the scene starts, so that the rock is already set when the slider opens.
template <class Slider>
Slider& AddSlider(TestWorld& world, Pictures& p) {
    SceneObject& o = world.Root().AddChild("Hand");
    o.Add<ImageElement>();
    auto& slider = o.Add<Slider>();
    slider.rockHand = &p.rock;
    return slider;
}
const Picture* Shown(Component& c) { return c.Object().Get<ImageElement>()->picture; }
// Returns a copy, so a place saved before a frame does not change as the slider moves on.
Vec2 At(Component& c) { return c.Object().Rect().anchoredPosition; }
}  // namespace

TEST(TAHandSlider, EachKindStandsShownWithTheRockOnOpeningAndSlidesAtItsRate) {
    struct Case {
        const char* what;
        float seconds;  // a full slide
        Vec2 hidden, shown;
    };
    // Generic because the three sliders are different types. It starts the scene itself, so the
    // slider must have been added to the world by then.
    auto check = [](auto& slider, TestWorld& world, const Case& c) {
        SCOPED_TRACE(c.what);
        world.scene->Start();
        world.Frames(1);
        EXPECT_EQ(At(slider), c.shown) << "shown from the first frame";
        slider.HideHand();
        // From a little past shown (the opening's 0.99 plus a frame), a frame more than a
        // full slide.
        world.Frames(static_cast<int>(std::lround(c.seconds / kDt)) - 1);
        // Traced for 0.25 s at a steady 1/15 a frame: 0.99 and one frame make about 1.057, and 14
        // frames out leave about 0.123. Two more frames bring it to about -0.01.
        EXPECT_GT(slider.LerpVal(), 0) << "not yet hidden one frame before the end";
        world.Frames(2);
        EXPECT_EQ(At(slider), c.hidden);
        // The progress may end slightly below zero while the place stops exactly at the hidden
        // end, so one check is a bound and the other an equality.
        EXPECT_LE(slider.LerpVal(), 0);
    };
    {
        TestWorld world;
        Pictures p;
        auto& s = AddSlider<TATopControl>(world, p);
        check(s, world, {"top", 0.25f, {0, 320}, {0, -100}});
        EXPECT_EQ(Shown(s), &p.rock);
    }
    {
        TestWorld world;
        Pictures p;
        auto& s = AddSlider<TABotControl>(world, p);
        check(s, world, {"bottom", 0.25f, {0, -320}, {0, 100}});
    }
    {
        TestWorld world;
        Pictures p;
        auto& s = AddSlider<TANPCControl>(world, p);
        // This hand moves along x alone, 284 units in 12 frames, where the other two cover 420
        // units along y in 15.
        check(s, world, {"middle", 0.2f, {-300, 8}, {-16, 8}});
    }
}

TEST(TAHandSlider, SetHandWhileSlidingOutTurnsBackFromWhereItIsWithTheNewPictureAtOnce) {
    TestWorld world;
    Pictures p;
    auto& s = AddSlider<TABotControl>(world, p);
    world.scene->Start();
    world.Frames(2);
    s.HideHand();
    world.Frames(6);  // 0.1 s of a 0.25 s slide
    float midway = s.LerpVal();
    Vec2 there = At(s);
    // Six frames take 6/15 = 0.4 off a progress of about 1.06, leaving about 0.66. Both bounds are
    // asserted because the checks below mean nothing if the slide has already reached an end.
    ASSERT_GT(midway, 0.4f);
    ASSERT_LT(midway, 0.7f);
    s.SetHand(&p.paper);
    EXPECT_EQ(Shown(s), &p.paper) << "the picture changes before the slide ends";
    world.Frames(1);
    EXPECT_GT(s.LerpVal(), midway) << "turned back without going out first";
    // The bottom hand hides at y = -320 and shows at 100, so a growing y means it is coming back
    // in.
    EXPECT_GT(At(s).y, there.y);
    // Half a second is twice a full slide, enough to arrive from any point on the way.
    world.Frames(30);
    EXPECT_EQ(At(s), (Vec2{0, 100}));
    EXPECT_EQ(Shown(s), &p.paper);
}

TEST(TAHandSlider, HideHandOnAHiddenSliderChangesNothing) {
    TestWorld world;
    Pictures p;
    auto& s = AddSlider<TATopControl>(world, p);
    world.scene->Start();
    s.HideHand();
    world.Frames(30);
    float lerp = s.LerpVal();
    ASSERT_LE(lerp, 0);
    s.Object().Rect().anchoredPosition = {7, 7};  // a slider at rest does not write its place
    s.HideHand();
    // A slide started again would change the progress or write over the {7, 7} within these ten
    // frames.
    world.Frames(10);
    EXPECT_EQ(s.LerpVal(), lerp);
    EXPECT_EQ(At(s), (Vec2{7, 7}));
    EXPECT_EQ(Shown(s), &p.rock);
}

namespace {
// A page wired by hand, with its blockers and marks inactive as at the start of a round. The
// pointers lead into the world's own tree, so they are good only as long as this object lives.
struct Markers {
    TestWorld world;
    Pictures p;
    TAResulterHandler* resulter = nullptr;
    SceneObject *topBlocker = nullptr, *botBlocker = nullptr;
    ImageElement *topMark = nullptr, *botMark = nullptr;
    Markers() {
        SceneObject& page = world.Root().AddChild("Page");
        resulter = &page.Add<TAResulterHandler>();
        topBlocker = &page.AddChild("TopBlocker", false);
        botBlocker = &page.AddChild("BotBlocker", false);
        topMark = &page.AddChild("TopMark", false).Add<ImageElement>();
        botMark = &page.AddChild("BotMark", false).Add<ImageElement>();
        resulter->checkMarkSprite = &p.tick;
        resulter->redCrossSprite = &p.cross;
        resulter->topBlocker = topBlocker;
        resulter->botBlocker = botBlocker;
        resulter->topMarkImage = topMark;
        resulter->botMarkImage = botMark;
        // Comes last, so that the handler already has its pictures, blockers and marks when the
        // scene starts.
        world.scene->Start();
    }
};
}  // namespace

TEST(TAResulterHandler, BothAreDecidedOnlyWhenBothResultBlockersAreUp) {
    Markers m;
    EXPECT_FALSE(m.resulter->bBothActive());
    m.resulter->ShowTopResult(false);
    EXPECT_TRUE(m.topBlocker->ActiveSelf());
    EXPECT_TRUE(m.topMark->Object().ActiveSelf());
    EXPECT_EQ(m.topMark->picture, &m.p.cross);
    EXPECT_FALSE(m.resulter->bBothActive());
    m.resulter->ShowBotResult(true);
    EXPECT_EQ(m.botMark->picture, &m.p.tick);
    EXPECT_TRUE(m.resulter->bBothActive());
    // While the page is hidden, neither blocker is up in the hierarchy.
    m.world.Root().Find("Page")->SetActive(false);
    // Only the parent was switched off and the blockers' own flags were left alone, so the answer
    // has to take the parents into account.
    EXPECT_FALSE(m.resulter->bBothActive());
}

TEST(TAResulterHandler, AMarkGivenTwiceInARoundShowsTheLastAndResetLeavesThePictures) {
    Markers m;
    m.resulter->ShowBotResult(false);  // the bottom player was wrong...
    m.resulter->ShowTopResult(true);   // ...then the top player right: the bottom's cross again
    m.resulter->ShowBotResult(false);
    EXPECT_EQ(m.botMark->picture, &m.p.cross);
    m.resulter->ShowTopResult(false);
    EXPECT_EQ(m.topMark->picture, &m.p.cross) << "the last call's picture";
    m.resulter->Reset();
    // The marks are held as image components, so their objects are fetched here to be checked in
    // one loop with the blockers.
    for (SceneObject* o : {m.topBlocker, m.botBlocker, &m.topMark->Object(), &m.botMark->Object()})
        EXPECT_FALSE(o->ActiveSelf()) << o->Name();
    EXPECT_FALSE(m.resulter->bBothActive());
    EXPECT_EQ(m.topMark->picture, &m.p.cross) << "pictures stay until the next result";
    EXPECT_EQ(m.botMark->picture, &m.p.cross);
}

TEST(TAEndGameControl, FadesInTurnedToTheWinnerAndStartsAgainFromTransparentWhenShownAgain) {
    TestWorld world;
    SceneObject& panel = world.Root().AddChild("Panel", false);
    auto& ctl = panel.Add<TAEndGameControl>();
    // The background and both texts hang under this one object, so a single rotation turns the
    // whole panel to the winner.
    SceneObject& flipper = panel.AddChild("Flipper");
    ctl.recFlipper = &flipper.Rect();
    ctl.bgImg = &flipper.AddChild("Background").Add<ImageElement>();
    ctl.textOne = &flipper.AddChild("One").Add<TextLabel>();
    ctl.textTwo = &flipper.AddChild("Two").Add<TextLabel>();
    world.scene->Start();
    // Bottom, top, bottom again: each later pass starts from the finished state of the one before,
    // so a colour or rotation left over would show.
    for (bool bottomWins : {true, false, true}) {
        SCOPED_TRACE(bottomWins ? "bottom" : "top");
        ctl.Activate(bottomWins);
        EXPECT_EQ(flipper.Rect().rotation, bottomWins ? 0.f : 180.f);
        // No frame has run since Activate, so the call itself must have put the colours back.
        EXPECT_EQ(ctl.bgImg->colour, ctl.starBlueTrans) << "from transparent each time";
        EXPECT_EQ(ctl.textOne->colour, ctl.trans);
        world.Frames(30);  // the background is in after half a second
        EXPECT_EQ(ctl.bgImg->colour, ctl.starBlue);
        EXPECT_LT(ctl.textTwo->colour.a, 1);
        EXPECT_FALSE(ctl.Finished());
        world.Frames(31);  // the words half a second later, the back button a moment after
        EXPECT_EQ(ctl.textOne->colour, Colour::White());
        // 91 frames have now run since Activate, a little over a second and a half.
        world.Frames(30);
        EXPECT_TRUE(ctl.Finished());
        ctl.Deactivate();
        EXPECT_FALSE(panel.ActiveSelf());
    }
}
