// The opening of the game on the real scene: the first-run warning, the intro with its
// spoken beats and "tap anywhere", and the hand-over to the main menu.
#include "menus/IntroPageHandler.h"
#include "menus/TutorialManager.h"
#include "scenario/MenuFixture.h"

TEST_F(MenuScene, FirstRunShowsTheWarningThenTheIntroAndTheTapStartsTheMusic) {
    Build();  // no save file: a first run
    EXPECT_TRUE(Active("WarningPage"));
    EXPECT_FALSE(Active("IntroPage"));
    EXPECT_FALSE(Active("MenuHub"));
    // 3.2 s of frame time: 191 frames are not enough; by the 193rd (rounding of the summed
    // frame times) the intro shows.
    for (int i = 0; i < 191; ++i) Frame();
    EXPECT_TRUE(Active("WarningPage"));
    EXPECT_FALSE(Save().bWarningShowed);
    Frame();
    Frame();
    EXPECT_FALSE(Active("WarningPage"));
    EXPECT_TRUE(Active("IntroPage"));
    EXPECT_TRUE(Save().bWarningShowed);
    EXPECT_FALSE(SavedFile().bWarningShowed) << "reaches the file with the next save only";

    // A tap before the logo has played does nothing.
    Seconds(1.0f);
    Press("IntroPage/TapButton");
    Seconds(0.5f);
    EXPECT_EQ(Comp<AnimationPlayer>("IntroPage").CurrentState(), "PLWLogoIntro");
    EXPECT_FALSE(Audio().BgmStarted());

    // The four beats are spoken, in order, and the tap is then accepted.
    ASSERT_TRUE(RunUntil([&] { return Button("IntroPage/TapButton").interactable; }, 5));
    std::vector<const SoundClip*> beats;
    for (const Sound& s : sounds) beats.push_back(s.clip);
    EXPECT_EQ(beats, (std::vector<const SoundClip*>{Audio().janSound, Audio().kenSound,
                                                    Audio().ponSound, Audio().ponTwoSound}));
    EXPECT_TRUE(RunUntil(
        [&] { return Comp<AnimationPlayer>("IntroPage").CurrentState() == "TapAnywhereIntro"; },
        0.2f));
    EXPECT_FALSE(Audio().BgmStarted()) << "no music before the tap";

    Press("IntroPage/TapButton");
    EXPECT_TRUE(Audio().BgmStarted());
    EXPECT_TRUE(Audio().bgmSource->IsPlaying());
    EXPECT_EQ(Audio().bgmSource->PlayCount(), 1);
    EXPECT_EQ(Comp<AnimationPlayer>("IntroPage").CurrentState(), "TapAnywhereOutro");
    Press("IntroPage/TapButton");  // a second tap during the outro does nothing
    EXPECT_EQ(Audio().bgmSource->PlayCount(), 1);

    // The outro ends by sweeping the cover over the intro; the menus are behind it.
    ASSERT_TRUE(RunUntil([&] { return Active("Cover"); }, 1));
    EXPECT_TRUE(Active("IntroPage"));
    ASSERT_TRUE(RunUntil([&] { return Active("MenuHub"); }, 1));
    EXPECT_FALSE(Active("IntroPage"));
    EXPECT_TRUE(Active("MenuHub/MainMenu"));
    EXPECT_FALSE(Active("MenuHub/SingleMenu"));
    ASSERT_TRUE(RunUntil([&] { return !Active("Cover"); }, 1));
    EXPECT_EQ(Comp<AnimationPlayer>("MenuHub/MainMenu").CurrentState(), "MainMenuEnable");
    EXPECT_EQ(MenuPageHandler::handler, &Comp<MenuPageHandler>("MenuHub"));
}

TEST_F(MenuScene, TheTutorialOverlayRegistersWithTheIntroAndHides) {
    Build();
    EXPECT_EQ(TutorialManager::manager, nullptr);
    for (int i = 0; i < 193; ++i) Frame();
    EXPECT_NE(TutorialManager::manager, nullptr);
    EXPECT_FALSE(Active("TutorialOverlay"));
}

TEST_F(MenuScene, ARunThatEndsBeforeAnySaveShowsTheWarningAgain) {
    Build();
    for (int i = 0; i < 200; ++i) Frame();
    ASSERT_TRUE(Active("IntroPage"));
    Rebuild();  // quit on the intro: nothing saved the flag
    EXPECT_TRUE(Active("WarningPage"));
    Frame();
    EXPECT_TRUE(Active("WarningPage"));
}

TEST_F(MenuScene, LaterRunsSkipTheWarningOnTheFirstFrame) {
    SaveData seen;
    seen.bWarningShowed = true;
    Build(&seen);
    Frame();
    EXPECT_FALSE(Active("WarningPage"));
    EXPECT_TRUE(Active("IntroPage"));
    EXPECT_EQ(Comp<AnimationPlayer>("IntroPage").CurrentState(), "PLWLogoIntro");
    ToMainMenu();
    EXPECT_TRUE(Active("MenuHub/MainMenu"));
}
