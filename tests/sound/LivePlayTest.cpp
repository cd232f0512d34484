// The live-play caller on the real scene: the tempo steps and bars, the call at each tempo
// with its exact times, the buttons during a call, the blocker and the music.
#include "scenario/MenuFixture.h"
#include "sound/PlayLivePageHandler.h"

using namespace menu_paths;

namespace {
// Plays through the live-play page by pressing its buttons in the full scene, as a player would
// reach it from the settings. Open leads to the page, then presses and passing time drive it, and
// the results are read from the page's own fields and from the list of effects played, each with
// its clip and time. A test notes the length of that list before the part it checks, so earlier
// effects do not count. The timing test runs once for each tempo step; the others mostly stay at
// the slowest.
constexpr const char* kLive = "MenuHub/LivePlayPage";

class LivePlay : public MenuScene {
  protected:
    // Returns as soon as the page is active, with the blocker still fading, so tests that press
    // something idle 0.6 s first. A failed ASSERT in here leaves only this helper, not the test
    // that called it.
    void Open(SaveData record = Veteran()) {
        Build(&record);
        ToMainMenu();
        ToPage("SettingsButton", kSettings);
        Press(std::string(kSettings) + "/LivePlayButton");
        ASSERT_TRUE(RunUntil([&] { return Active(kLive); }, 1));
    }
    PlayLivePageHandler& Page() { return Comp<PlayLivePageHandler>(kLive); }
    std::string Path(const std::string& child) { return std::string(kLive) + "/" + child; }
    // Counts by alpha, so a bar of whatever colour is lit unless it is fully transparent.
    int LitBars() {
        int n = 0;
        for (ImageElement* b : Page().bars) n += b->colour.a > 0 ? 1 : 0;
        return n;
    }
    // True only when all three signs of a finished call agree: both buttons enabled and the label
    // changed back.
    bool ButtonsBack() {
        return Page().playButton->IsEnabled() && Page().backButton->IsEnabled() &&
               Text(Path("PlayText")) == "play";
    }
    // The scene times of the four calls since index from.
    std::vector<double> CallTimes(size_t from) {
        // Other effects in the list, such as button clicks, are skipped, so from may be taken well
        // ahead of the first call.
        std::vector<double> t;
        const SoundClip* calls[4] = {Audio().janSound, Audio().kenSound, Audio().ponSound,
                                     Audio().ponTwoSound};
        for (size_t i = from; i < sounds.size(); ++i)
            for (const SoundClip* c : calls)
                if (sounds[i].clip == c) t.push_back(sounds[i].time);
        return t;
    }
};
}  // namespace

TEST_F(LivePlay, OpensAtTheSlowestTempoBehindAFadingBlockerWithTheMusicDown) {
    Open();
    EXPECT_EQ(Page().pointer, 0);
    EXPECT_EQ(LitBars(), 1);
    EXPECT_EQ(Page().bars[0]->colour, Colour::White());
    EXPECT_EQ(Page().fillBar->FillAmount(), 1);
    EXPECT_TRUE(Active(Path("Blocker")));
    EXPECT_EQ(Audio().BgmTargetVolume(), 0.2f);
    Seconds(0.55f);
    EXPECT_FALSE(Active(Path("Blocker"))) << "gone half a second after opening";
    Seconds(1);
    // The target is set on opening, but the volume itself needs about a second of frames to get
    // there.
    EXPECT_NEAR(Audio().bgmSource->Volume(), 0.2f, 1e-4);
}

TEST_F(LivePlay, PlusAndMinusStopAtTheEndsAndStillClick) {
    Open();
    Idle(0.6f);
    int clicks = Count(Audio().buttonSound);
    Press(Path("MinusButton"));
    EXPECT_EQ(Page().pointer, 0);
    EXPECT_EQ(LitBars(), 1);
    // Nine bars for steps 0 to 8: step i lights i + 1 of them.
    for (int i = 1; i <= 8; ++i) {
        Press(Path("PlusButton"));
        EXPECT_EQ(Page().pointer, i);
        EXPECT_EQ(LitBars(), i + 1);
    }
    Press(Path("PlusButton"));
    EXPECT_EQ(Page().pointer, 8);
    EXPECT_EQ(LitBars(), 9);
    // One minus refused at the bottom, eight steps up and one plus refused at the top make ten
    // clicks.
    EXPECT_EQ(Count(Audio().buttonSound), clicks + 10);
    Press(Path("MinusButton"));
    EXPECT_EQ(Page().pointer, 7);
    EXPECT_EQ(LitBars(), 8);
    EXPECT_EQ(Page().bars[8]->colour, Colour::Clear());
}

// step is the number of plus presses from the slowest tempo; speed is the part of the bar filled
// per second, so a whole call lasts 1 / speed seconds.
struct Tempo {
    int step;
    float speed;
};
// Failure messages name the step and its speed, not their bytes.
void PrintTo(const Tempo& t, std::ostream* os) { *os << "step " << t.step << " at " << t.speed; }
class LivePlayTempo : public LivePlay, public ::testing::WithParamInterface<Tempo> {};

TEST_P(LivePlayTempo, CallsComeAtTheTempoAndTheButtonsReturnAtNineTenths) {
    const Tempo& t = GetParam();
    Open();
    Idle(0.6f);
    for (int i = 0; i < t.step; ++i) Press(Path("PlusButton"));
    size_t from = sounds.size();
    Press(Path("PlayButton"));
    double start = S().Time();  // the clock starts in the frame of the press
    EXPECT_EQ(Text(Path("PlayText")), "playing");
    EXPECT_EQ(Page().playText->fontSize, 180);
    EXPECT_FALSE(Page().backButton->IsEnabled());
    EXPECT_EQ(Page().playText->colour, Page().trans);
    // Negative until the buttons return; the condition below then records the first such frame
    // only.
    double backAt = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (backAt < 0 && ButtonsBack()) backAt = S().Time();
            return Page().soundLerp >= 1;
        },
        5));
    std::vector<double> calls = CallTimes(from);
    ASSERT_EQ(calls.size(), 4u);
    // A call can only fall on a frame, so it may come up to one frame late; the tiny extra absorbs
    // rounding.
    const double frame = 1.0 / 60 + 1e-6;
    // The calls fall at 0.2, 0.4, 0.6 and 0.8 of the bar. At step 3, speed 0.4, that is 0.5, 1.0,
    // 1.5 and 2.0 s, with the buttons back at 2.25 s and the bar full at 2.5 s.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(calls[static_cast<size_t>(i)] - start, 0.2 * (i + 1) / t.speed, frame)
            << "call " << i;
    EXPECT_NEAR(backAt - start, 0.9 / t.speed, frame);
    EXPECT_NEAR(S().Time() - start, 1.0 / t.speed, frame) << "the bar is full at the end";
    EXPECT_EQ(Page().fillBar->FillAmount(), 1);
    EXPECT_EQ(Page().playText->fontSize, 250);
    EXPECT_EQ(Page().playText->colour, Colour::White());
    Seconds(1);
    EXPECT_EQ(CallTimes(from).size(), 4u) << "one call, no repetition";
}

INSTANTIATE_TEST_SUITE_P(Steps, LivePlayTempo,
                         ::testing::Values(Tempo{0, 0.25f}, Tempo{1, 0.3f}, Tempo{2, 0.35f},
                                           Tempo{3, 0.4f}, Tempo{4, 0.45f}, Tempo{5, 0.5f},
                                           Tempo{6, 0.55f}, Tempo{7, 0.6f}, Tempo{8, 0.65f}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

TEST_F(LivePlay, AtStepZeroTheCallsComeEveryEightTenthsOfASecond) {
    Open();
    Idle(0.6f);
    size_t from = sounds.size();
    Press(Path("PlayButton"));
    double start = S().Time();
    Seconds(3.5f);
    EXPECT_FALSE(ButtonsBack());
    Seconds(0.15f);
    EXPECT_TRUE(ButtonsBack()) << "back at 3.6 s";
    std::vector<double> calls = CallTimes(from);
    ASSERT_EQ(calls.size(), 4u);
    const double expected[4] = {0.8, 1.6, 2.4, 3.2};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(calls[static_cast<size_t>(i)] - start, expected[i], 0.02);
    // The first effect after the press is already the first call, so the play button adds no click
    // of its own.
    EXPECT_EQ(sounds[from].clip, Audio().janSound);
}

TEST_F(LivePlay, PlayAgainNearTheEndStartsTheCallOver) {
    Open();
    Idle(0.6f);
    Press(Path("PlayButton"));
    // Between 0.9, where the buttons return, and 1, where the bar is full: the old call is still
    // running when play is pressed again.
    ASSERT_TRUE(RunUntil([&] { return Page().soundLerp >= 0.93f; }, 5));
    ASSERT_TRUE(ButtonsBack());
    size_t from = sounds.size();
    Press(Path("PlayButton"));
    EXPECT_LT(Page().fillBar->FillAmount(), 0.01f) << "an empty bar again";
    EXPECT_EQ(Page().phase, 0);
    // Just over the 4 s of a whole call; exactly four calls means that the interrupted one added
    // none.
    Seconds(4.1f);
    EXPECT_EQ(CallTimes(from).size(), 4u);
}

TEST_F(LivePlay, ALongFrameMakesOneCallPerFrameInOrder) {
    Open();
    Idle(0.6f);
    Press(Path("PlayButton"));
    size_t from = sounds.size();
    // At speed 0.25 these two seconds move the clock by 0.5.
    Frame(2.0f);  // the clock passes 0.2 and 0.4 at once
    ASSERT_EQ(CallTimes(from).size(), 1u);
    EXPECT_EQ(sounds.back().clip, Audio().janSound);
    // The second call was already due, and follows on the very next frame instead of being lost.
    Frame(1.0f / 60);
    ASSERT_EQ(CallTimes(from).size(), 2u);
    EXPECT_EQ(sounds.back().clip, Audio().kenSound);
}

TEST_F(LivePlay, WithSoundOffTheCallRunsSilently) {
    SaveData quiet = Veteran();
    quiet.bSound = false;
    Open(quiet);
    Idle(0.6f);
    Press(Path("PlayButton"));
    EXPECT_FALSE(Page().playButton->IsEnabled());
    Seconds(3.65f);
    EXPECT_TRUE(ButtonsBack());
    // 4.05 s in all, just past the end of the call at 4 s.
    Seconds(0.4f);
    EXPECT_EQ(Page().fillBar->FillAmount(), 1);
    // Sound was off in the record the scene was built with, so even the menu presses on the way
    // here left nothing.
    EXPECT_TRUE(sounds.empty()) << "not a single effect";
}

TEST_F(LivePlay, BackFadesTheBlockerInThenShowsSettingsWithTheMusicUp) {
    Open();
    Idle(0.6f);
    Press(Path("BackButton"));
    EXPECT_EQ(Count(Audio().backSound), 1);
    EXPECT_TRUE(Active(Path("Blocker")));
    EXPECT_TRUE(Active(kLive));
    Seconds(0.45f);
    EXPECT_TRUE(Active(kLive));
    // Together with the wait above, the page must close between 0.45 and 0.65 s after the press.
    ASSERT_TRUE(RunUntil([&] { return !Active(kLive); }, 0.2f));
    EXPECT_TRUE(Active(kSettings));
    EXPECT_EQ(Audio().BgmTargetVolume(), 1.0f);
    EXPECT_EQ(Comp<AnimationPlayer>(kSettings).CurrentState(), "SettingsMenuEnable");

    // Opened again: the slowest tempo and one bar, whatever was chosen before.
    Idle(0.6f);
    Press(std::string(kSettings) + "/LivePlayButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kLive); }, 1));
    EXPECT_EQ(Page().pointer, 0);
    EXPECT_EQ(LitBars(), 1);
}

TEST_F(LivePlay, BackIsRefusedDuringACall) {
    Open();
    Idle(0.6f);
    Press(Path("PlayButton"));
    Press(Path("BackButton"));
    // The key is a second way back and has to be refused like the button.
    Key(Key::Escape);
    EXPECT_TRUE(Page().bStarting);
    EXPECT_EQ(Count(Audio().backSound), 0);
}

TEST_F(LivePlay, HiddenDuringACallTheCallEndsAndTheButtonsComeBack) {
    Open();
    Idle(0.6f);
    Press(Path("PlayButton"));
    Seconds(1.0f);  // "JAN" called, "KEN" not yet
    ASSERT_FALSE(ButtonsBack());
    size_t from = sounds.size();
    // Hidden directly, not through the back button, so the page must tidy up by itself when it is
    // switched off.
    Obj(kLive).SetActive(false);
    EXPECT_TRUE(ButtonsBack());
    EXPECT_EQ(Page().playText->fontSize, 250);
    EXPECT_EQ(Page().playText->colour, Colour::White());
    EXPECT_EQ(Comp<ImageElement>(Path("BackButton")).colour, Colour::White());
    EXPECT_EQ(Audio().BgmTargetVolume(), 1.0f);
    Obj(kLive).SetActive(true);  // opened again straight away: the old call does not go on
    // As long as a whole call at this tempo, so the three calls still outstanding would have shown
    // up.
    Seconds(4);
    EXPECT_TRUE(CallTimes(from).empty());
    EXPECT_EQ(Page().fillBar->FillAmount(), 1);
}
