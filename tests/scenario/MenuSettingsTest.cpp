// The settings and about pages on the real scene: each switch saved at once and restored on
// the next run, the music falling silent and coming back, the ways out, the about page.
#include "menus/AboutPageHandler.h"
#include "menus/SettingsMenuPageHandler.h"
#include "scenario/MenuFixture.h"

using namespace menu_paths;

namespace {
// Each test starts with Open, so every one of them gets a scene built from its own record, with
// nothing carried over from the test before.
class Settings : public MenuScene {
  protected:
    // The order matters: the scene is built from the record first, then the main menu has to be up
    // before its settings button can be pressed. The tests that call this without a record rely on
    // Veteran having both music and sound switched on.
    void Open(SaveData record = Veteran()) {
        Build(&record);
        ToMainMenu();
        ToPage("SettingsButton", kSettings);
    }
    // Also used for children of the page that are not rows, such as AboutButton and
    // LivePlayButton.
    std::string Row(const std::string& row) { return std::string(kSettings) + "/" + row; }
};
}  // namespace

TEST_F(Settings, EachSwitchIsWrittenAtOnceAndRestoredOnTheNextRun) {
    Open();
    EXPECT_EQ(Text(Row("MusicRow/Text")), "Music is ON");
    EXPECT_EQ(Text(Row("SoundRow/Text")), "Sound is ON");
    Press(Row("MusicRow"));
    EXPECT_EQ(Text(Row("MusicRow/Text")), "Music is OFF");
    EXPECT_FALSE(SavedFile().bMusic) << "written before leaving the page";
    // The sound flag is read back too, so that saving one switch is shown to leave the other as it
    // was.
    EXPECT_TRUE(SavedFile().bSound);
    Press(Row("SoundRow"));
    EXPECT_EQ(Text(Row("SoundRow/Text")), "Sound is OFF");
    EXPECT_FALSE(SavedFile().bSound);
    EXPECT_EQ(Comp<ImageElement>(Row("SoundRow/Switch")).picture->Name(), "switch_off");

    // No record is handed over here, unlike in Open, so the rows below have to show what the two
    // presses saved.
    Rebuild();  // the next run, straight after
    ToMainMenu();
    ToPage("SettingsButton", kSettings);
    EXPECT_EQ(Text(Row("MusicRow/Text")), "Music is OFF");
    EXPECT_EQ(Text(Row("SoundRow/Text")), "Sound is OFF");
    EXPECT_EQ(Comp<ImageElement>(Row("MusicRow/Switch")).picture->Name(), "switch_off");
    EXPECT_EQ(Comp<ImageElement>(Row("MusicRow/Icon")).picture->Name(), "music_off");
    EXPECT_EQ(Audio().bgmSource->Volume(), 0) << "music off: silent from the start";
}

TEST_F(Settings, MusicOffFallsSilentAndOnAgainRisesWithoutRestarting) {
    Open();
    // The fall and rise below mean nothing unless the tune starts at full volume, so the test
    // stops here otherwise.
    ASSERT_EQ(Audio().bgmSource->Volume(), 1);
    Press(Row("MusicRow"));
    EXPECT_EQ(Audio().bgmSource->Volume(), 0);
    EXPECT_EQ(Count(Audio().buttonSound), 1) << "only the settings button clicked";
    // A second of waiting shows that the volume stays down and does not creep back after the
    // switch.
    Seconds(1);
    EXPECT_EQ(Audio().bgmSource->Volume(), 0);
    Press(Row("MusicRow"));
    EXPECT_EQ(Text(Row("MusicRow/Text")), "Music is ON");
    EXPECT_TRUE(Save().bMusic);
    // The rise is sampled twice: after about 0.4 s it must be strictly between silent and full,
    // and after about 0.85 s in all exactly full. A jump straight to 1 fails the first sample, a
    // slower fade the second.
    Seconds(0.4f);
    float half = Audio().bgmSource->Volume();
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 1);
    Seconds(0.45f);
    EXPECT_EQ(Audio().bgmSource->Volume(), 1);
    EXPECT_EQ(Audio().bgmSource->PlayCount(), 1) << "the same tune, not restarted";
}

// The press that turns sound off adds no click and the one that turns it on adds one, so the new
// setting has to be in force before the click is decided.
TEST_F(Settings, SoundOffDropsTheClickAndSoundOnPlaysIt) {
    Open();
    int clicks = Count(Audio().buttonSound);
    Press(Row("SoundRow"));
    EXPECT_EQ(Count(Audio().buttonSound), clicks);
    Press(Row("SoundRow"));
    EXPECT_EQ(Text(Row("SoundRow/Text")), "Sound is ON");
    EXPECT_EQ(Count(Audio().buttonSound), clicks + 1);
}

// Both ways out are pressed one frame apart while the page is still up. The choice is a single
// number that the later press overwrites, so only the live play page may open.
TEST_F(Settings, TheLastWayOutPressedBeforeTheEventWins) {
    Open();
    Press(Row("AboutButton"));
    Frame();
    Press(Row("LivePlayButton"));
    EXPECT_EQ(Comp<SettingsMenuPageHandler>(kSettings).toMaintoSettingtoLive, 2);
    ASSERT_TRUE(RunUntil([&] { return !Active(kSettings); }, 1));
    EXPECT_TRUE(Active("MenuHub/LivePlayPage"));
    EXPECT_FALSE(Active("MenuHub/AboutPage"));
    EXPECT_FALSE(Active(kMain));
}

TEST_F(Settings, AboutPageOpensTheStudiosPageAndReturnsToSettings) {
    Open();
    Press(Row("AboutButton"));
    ASSERT_TRUE(RunUntil([&] { return Active("MenuHub/AboutPage"); }, 1));
    EXPECT_FALSE(Active(kSettings));
    EXPECT_NE(Text("MenuHub/AboutPage/Version").find("Version "), std::string::npos);
    // The page counts as started only once it has come in, so the wait comes before the check.
    Idle();
    EXPECT_TRUE(Comp<AboutPageHandler>("MenuHub/AboutPage").bStarted);
    EXPECT_EQ(Text("MenuHub/AboutPage/Credits/Line0/Text"), "Three Hands Studio");
    // Until the studio has a page of its own, the button says so instead of opening one.
    Press("MenuHub/AboutPage/VisitButton");
    EXPECT_TRUE(world->platform->browser.Opened().empty());
    EXPECT_EQ(Banner(), "Coming soon");
    Press("MenuHub/AboutPage/BackButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kSettings); }, 1));
    EXPECT_FALSE(Active("MenuHub/AboutPage"));
    // Settings must come back through its entering animation, not merely be switched on.
    EXPECT_EQ(Comp<AnimationPlayer>(kSettings).CurrentState(), "SettingsMenuEnable");
}

TEST_F(Settings, AboutBackBeforeItHasComeInKeepsThePageAndCanBePressedAgain) {
    Open();
    Press(Row("AboutButton"));
    ASSERT_TRUE(RunUntil([&] { return Active("MenuHub/AboutPage"); }, 1));
    // One frame after the page turns active it is still sliding in, which is the moment this test
    // needs.
    Frame();
    Press("MenuHub/AboutPage/BackButton");  // still entering
    auto& about = Comp<AboutPageHandler>("MenuHub/AboutPage");
    EXPECT_FALSE(about.bStarted);
    Idle();
    EXPECT_TRUE(Active("MenuHub/AboutPage")) << "the leaving event found the page entering";
    EXPECT_FALSE(Active(kSettings));
    EXPECT_TRUE(about.bStarted) << "it came back into view";
    // The resting position of a button shows that the page came all the way in, beyond the flag
    // alone.
    EXPECT_EQ(Obj("MenuHub/AboutPage/VisitButton").Rect().anchoredPosition, Vec2(0, -620));
    // The first, ineffective press must leave nothing behind that blocks this one.
    Press("MenuHub/AboutPage/BackButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kSettings); }, 1));
}
