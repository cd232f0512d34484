// The menu pages' animation states as the scene defines them: each leaving state hands over
// with its one event at its very end, the entering states hand over nothing, and the logo
// speaks the four beats before it takes the tap.
#include "scenario/MenuFixture.h"

namespace {
struct HandOver {
    const char* player;  // the object of the animation player
    const char* state;
    const char* event;  // raised once, at the end; "" for none
};
const HandOver kStates[] = {
    {"MenuHub/MainMenu", "MainMenuEnable", ""},
    {"MenuHub/MainMenu", "MainMenuDisable", "FinishDisablingAnim"},
    {"MenuHub/SingleMenu/TitleGroup", "TitleGroupEnable", ""},
    {"MenuHub/SingleMenu/TitleGroup", "TitleGroupDisable", "OnFinishDisabling"},
    {"MenuHub/SingleMenu/ModeMenu", "SingleModeMenuEnable", ""},
    {"MenuHub/SingleMenu/ModeMenu", "SingleModeMenuDisable", "OnFinishDisablingAnim"},
    {"MenuHub/SettingsMenu", "SettingsMenuEnable", ""},
    {"MenuHub/SettingsMenu", "SettingsMenuDisable", "FinishDisablingAnim"},
    {"MenuHub/AboutPage", "AboutPageEnable", "OnFinishAnim"},
    {"MenuHub/AboutPage", "AboutPageDisable", "OnStartAnim"},
    {"IntroPage", "TapAnywhereIntro", ""},
    {"IntroPage", "TapAnywhereOutro", "FromIntroToMenu"},
    {"TutorialOverlay", "TutorialPageEnable", ""},
    {"TutorialOverlay", "TutorialPageDisable", "OnAnimFinishDisable"},
};
}  // namespace

using MenuClips = MenuScene;

TEST_F(MenuClips, EachLeavingStateHandsOverWithOneEventAtItsEnd) {
    Build();
    for (const HandOver& h : kStates) {
        SCOPED_TRACE(std::string(h.player) + " " + h.state);
        const AnimationClip* clip = Comp<AnimationPlayer>(h.player).Clip(h.state);
        ASSERT_NE(clip, nullptr);
        if (!*h.event) {
            EXPECT_TRUE(clip->events.empty());
            continue;
        }
        ASSERT_EQ(clip->events.size(), 1u);
        EXPECT_EQ(clip->events[0].name, h.event);
        EXPECT_NEAR(clip->events[0].time, clip->length, 1e-4) << "raised at the very end";
    }
    // The title group leaves no sooner than the stage list's half-second exit fade, so the
    // fade has ended before the game page is opened.
    EXPECT_GE(
        Comp<AnimationPlayer>("MenuHub/SingleMenu/TitleGroup").Clip("TitleGroupDisable")->length,
        0.5f);
}

TEST_F(MenuClips, TheLogoSpeaksTheFourBeatsThenTakesTheTapAndLeadsOn) {
    Build();
    const AnimationClip* logo = Comp<AnimationPlayer>("IntroPage").Clip("PLWLogoIntro");
    ASSERT_NE(logo, nullptr);
    std::vector<std::string> names;
    float last = -1;
    for (const AnimEventKey& e : logo->events) {
        EXPECT_GE(e.time, last) << e.name;
        last = e.time;
        names.push_back(e.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"PlayJan", "PlayKen", "PlayPon", "PlayPonTwo",
                                               "EnableButton", "TapAnywhere"}));
    EXPECT_NEAR(logo->events.back().time, logo->length, 1e-4);
}
