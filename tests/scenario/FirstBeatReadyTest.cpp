// A game opened from the menus has what its rounds show and play ready before the first beat:
// drawn every frame by the game's renderer on an offscreen surface, as the window loop does
// (draw, present, prepare what a page asked for, read one sound), no picture is rasterised,
// no text rendered and no sound read from the frame of the first JAN until well after the
// first PON, in each of the three games.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "scenario/MenuFixture.h"
#include "support/SurfaceCanvas.h"
#include "round/Hand.h"
#include "single/GamePlayManager.h"
#include "timeattack/TimeAttackGameManager.h"
#include "versus/VersusGameManager.h"
#include "versus/VersusTopControl.h"

namespace {

class FirstBeatReady : public MenuScene {
  protected:
    void SetUp() override {
        world = std::make_unique<TestWorld>(true, 540, 960);
        canvas = std::make_unique<Canvas>(540, 960);
        canvas->renderer->SetNoteRasters(true);
        Build(&veteran);
        ASSERT_FALSE(HasFatalFailure());
        ToMainMenu();
    }
    void TearDown() override {
        MenuScene::TearDown();
        canvas.reset();
    }
    void Frame(float dt = kDt) override {
        MenuScene::Frame(slowPhone ? 2 * dt : dt);
        canvas->Draw(S());
        if (S().PreparingAll()) ++preparedAllAtOnce;
        S().PrepareAsked(*canvas->renderer, slowPhone ? 0 : Scene::kPrepareBudget);
        world->platform->assets.DecodeNext();
    }
    // What the renderer and the sounds have made so far: pictures rasterised, texts
    // rendered, sounds read.
    struct Made {
        int pictures = 0, texts = 0, sounds = 0;
        bool operator==(const Made&) const = default;
    };
    Made SoFar() const {
        return {canvas->renderer->PicturesRasterised(), canvas->renderer->TextRenders(),
                world->platform->assets.SoundsRead()};
    }
    // Fails, once for each kind, for whatever was made since `before`, saying after what.
    void ExpectNothingMadeSince(const Made& before, const std::string& after) {
        const Made now = SoFar();
        EXPECT_EQ(now.pictures, before.pictures) << "a picture was rasterised after " << after;
        EXPECT_EQ(now.texts, before.texts) << "a text was rendered after " << after;
        EXPECT_EQ(now.sounds, before.sounds) << "a sound was read after " << after;
    }

    // Runs the opened game until its first JAN, then on through the first PON and the
    // second after it, checking that nothing is made from the JAN's frame on.
    void ExpectReadyBeforeFirstBeat() {
        auto calls = [&](const std::string& name) {
            for (size_t i = seen; i < sounds.size(); ++i)
                if (sounds[i].clip && sounds[i].clip->Name() == name) return true;
            return false;
        };
        Made before;
        bool jan = false;
        for (float t = 0; t < 15 && !jan; t += kDt) {
            before = SoFar();
            seen = sounds.size();
            Frame();
            jan = calls("jan");
        }
        ASSERT_TRUE(jan) << "no JAN within 15 s of the game opening";
        std::set<std::string> beats = {"jan"};
        for (float t = 0; t < 6 && !beats.count("pon"); t += kDt) {
            if (SoFar() != before) ExpectNothingMadeSince(before, Joined(beats));
            before = SoFar();  // each fault told once
            seen = sounds.size();
            Frame();
            for (const char* b : {"ken", "pon"})
                if (calls(b)) beats.insert(b);
        }
        ASSERT_TRUE(beats.count("ken") && beats.count("pon")) << Joined(beats);
        // The PON's frame and the hands and result shown after it.
        Seconds(1.0f);
        ExpectNothingMadeSince(before, "the first PON");
    }
    // The pictures drawing rasterised (not made ready ahead) from the note `from` on, as
    // "name w x h at frame f", one a line.
    std::string DrawnRastersSince(size_t from) const {
        std::string out;
        const auto& made = canvas->renderer->RastersMade();
        for (size_t i = from; i < made.size(); ++i)
            if (!made[i].prepared)
                out += made[i].picture + " " + std::to_string(made[i].w) + " x " +
                       std::to_string(made[i].h) + " at frame " + std::to_string(made[i].frame) +
                       "\n";
        return out;
    }
    // Plays the opened game by play() every frame until its end panel opens, checking that
    // no picture is rasterised by drawing, no text rendered and no sound read from its first
    // JAN on (the scores as they change, every hand thrown, a button grown when picked or
    // shrunk while pressed, a heart shrinking away, the opponent's faces included: what is
    // made ready ahead, within the preparation's pace, is not counted), and that no picture
    // or sound is made from that frame through the panel's entry. (The panel's texts fade
    // in, and a fading text is rendered at each of its alpha steps.)
    void ExpectReadyToTheEnd(const std::string& panel, const std::function<void()>& play) {
        Made before;
        bool open = false, beats = false;
        size_t rasters = 0;
        for (float t = 0; t < 120 && !open; t += kDt) {
            // Texts made ready ahead at the preparation's pace (the end panel's, while the
            // last round's result shows) are not counted.
            Made now = SoFar();
            now.texts -= canvas->renderer->TextRendersAhead();
            if (beats && (now.texts != before.texts || now.sounds != before.sounds)) {
                EXPECT_EQ(now.texts, before.texts) << "a text was rendered after the first JAN";
                EXPECT_EQ(now.sounds, before.sounds) << "a sound was read after the first JAN";
            }
            if (!beats) rasters = canvas->renderer->RastersMade().size();
            before = now;
            seen = sounds.size();
            play();  // a press runs the frame that delivers it
            Frame();
            open = Active(panel);
            for (size_t i = seen; i < sounds.size() && !beats; ++i)
                beats = sounds[i].clip && sounds[i].clip->Name() == "jan";
        }
        ASSERT_TRUE(open) << panel << " did not open within 120 s";
        EXPECT_EQ(DrawnRastersSince(rasters), "") << "rasterised while drawing the beats";
        Seconds(1.5f);
        const Made now = SoFar();
        EXPECT_EQ(now.pictures, before.pictures) << "a picture was rasterised as the panel opened";
        EXPECT_EQ(now.sounds, before.sounds) << "a sound was read as the panel opened";
    }
    // The versus top player sets Rock and confirms whenever a round waits for a hand.
    void TopPlayerSets() {
        const std::string top = "VersusGame/TopBand/TopSide/TopControl/";
        if (Comp<VersusTopControl>("VersusGame/TopBand").Phase() ==
            VersusTopControl::TOPCONTROLPHASE::SELECTING) {
            Press(top + "Rock");
            Press(top + "OkButton");
        }
    }

    static std::string Joined(const std::set<std::string>& s) {
        std::string out;
        for (const std::string& b : s) out += (out.empty() ? "" : " ") + b;
        return out;
    }

    SaveData veteran = Veteran();
    std::unique_ptr<Canvas> canvas;
    size_t seen = 0;
    // A phone that runs half as many frames, each preparing one thing only: READY and GO pass
    // before the page is ready.
    bool slowPhone = false;
    int preparedAllAtOnce = 0;  // frames that made all that was left in one go
};

TEST_F(FirstBeatReady, SinglePlayerStage) {
    IntoStage("NormalButton", 1);
    ASSERT_FALSE(HasFatalFailure());
    ExpectReadyBeforeFirstBeat();
}

// On a slow phone the beats wait after GO until the page is ready, and nothing is made all at
// once in one frame. (At half the frame rate the hands and marks pass other in-between sizes,
// so what the first beats draw is not checked here.)
TEST_F(FirstBeatReady, OnASlowPhoneTheFirstJanWaitsForThePage) {
    slowPhone = true;
    IntoStage("NormalButton", 1);
    ASSERT_FALSE(HasFatalFailure());
    auto& engine = Comp<GamePlayManager>("SingleGame");
    ASSERT_TRUE(RunUntil([&] { return engine.Phase() == GamePlayManager::GAMEPHASE::STARTED; }, 15));
    EXPECT_FALSE(S().PreparePending()) << "the beats began before the page was ready";
    EXPECT_EQ(preparedAllAtOnce, 0) << "a frame made all that was left in one go";
}

TEST_F(FirstBeatReady, Versus) {
    ToMultiGame("VersusButton", "NormalButton");
    ASSERT_FALSE(HasFatalFailure());
    // The round's beats start once the top player has set a hand and pressed OK.
    ASSERT_TRUE(RunUntil(
        [&] {
            return Active("VersusGame") && Comp<VersusTopControl>("VersusGame/TopBand").Phase() ==
                                               VersusTopControl::TOPCONTROLPHASE::SELECTING;
        },
        10));
    TopPlayerSets();
    ExpectReadyBeforeFirstBeat();
}

TEST_F(FirstBeatReady, TimeAttack) {
    ToMultiGame("TimeAttackButton", "NormalButton");
    ASSERT_FALSE(HasFatalFailure());
    ExpectReadyBeforeFirstBeat();
}

// A whole race, won by the bottom player's presses: its rounds and its end panel.
TEST_F(FirstBeatReady, TimeAttackToItsEndPanel) {
    ToMultiGame("TimeAttackButton", "NormalButton");
    ASSERT_FALSE(HasFatalFailure());
    // The bottom player answers each shown hand with the one that beats it, and wins the race.
    const ::Key beats[3] = {::Key::Num2, ::Key::Num3, ::Key::Num1};  // paper, scissors, rock
    int frame = 0;
    ExpectReadyToTheEnd("TimeAttackGame/EndPanel", [&] {
        const int shown = hand::Number(Comp<TimeAttackGameManager>("TimeAttackGame").EnemyHand());
        if (shown >= 1 && shown <= 3 && ++frame % 10 == 0) Key(beats[shown - 1]);
    });
}

// A whole stage: the player beats every third hand shown and misses the others, so the
// opponent wins and loses, the picked button grows and the pressed one shrinks, until the
// stage is cleared, over a minute in (the score's last texts, made ready as the page
// opened, are still there).
TEST_F(FirstBeatReady, SinglePlayerStageToItsEndPanel) {
    IntoStage("NormalButton", 1);
    ASSERT_FALSE(HasFatalFailure());
    const ::Key beats[3] = {::Key::Num2, ::Key::Num3, ::Key::Num1};  // paper, scissors, rock
    int pon = 0;
    ExpectReadyToTheEnd("SingleGame/EndPanel", [&] {
        if (!Active("SingleGame")) return;
        auto& engine = Comp<GamePlayManager>("SingleGame");
        const int shown = hand::Number(engine.EnemyHand());
        if (engine.Round() == GamePlayManager::ROUNDPHASE::PON && shown >= 1 && shown <= 3 &&
            ++pon % 3 == 0)
            Key(beats[shown - 1]);
    });
}

// A whole versus game: the top player sets rock every round; the bottom player wins every
// other round of the first six with paper and lets the rest go, so hearts are lost to the end.
TEST_F(FirstBeatReady, VersusToItsEndPanel) {
    ToMultiGame("VersusButton", "NormalButton");
    ASSERT_FALSE(HasFatalFailure());
    int rounds = 0;
    ExpectReadyToTheEnd("VersusGame/EndPanel", [&] {
        if (!Active("VersusGame")) return;
        if (Comp<VersusTopControl>("VersusGame/TopBand").Phase() ==
            VersusTopControl::TOPCONTROLPHASE::SELECTING) {
            TopPlayerSets();
            ++rounds;
        }
        if (VersusGameManager::manager->Round() == VersusGameManager::ROUNDPHASE::PON &&
            rounds < 6 && rounds % 2)
            Press("VersusGame/BottomBand/Paper");
    });
}

}  // namespace
