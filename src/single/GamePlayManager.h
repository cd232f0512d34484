// The single-player round engine, the page's part of the game: it steps the game's model
// (`SingleRound`: the phase, the round clock, the picks, judging and scoring) every frame and
// shows and plays what each step brought: the JAN, KEN, PON and PON ! calls, the hands, the
// tick or cross and the opponent's face, the hearts, the end of a stage or of the game, and
// the best scores written to the save file.
#pragma once

#include "core/GameEngine.h"
#include "platform/Math.h"
#include "platform/Wiring.h"
#include "round/GameSetup.h"
#include "round/Hand.h"
#include "round/RoundClock.h"
#include "round/RoundEvents.h"
#include "single/SingleRound.h"

class AnimationPlayer;
class EndGameMenuController;
class HeartController;
class ImageElement;
class Picture;
class Random;
class RectElement;
class ResulterHandler;
class SceneObject;
class SidePlayAreaController;
class TextLabel;

class GamePlayManager : public GameEngine {
  public:
    // A hand and a rule mode, under the names the game has always given them.
    using JANKENTYPE = Hand;
    using GAMEMODE = RuleMode;
    using GAMEPHASE = SingleRound::GamePhase;
    using ROUNDPHASE = round_clock::RoundPhase;

    // The engine; set when it is created, cleared when it is destroyed.
    static GamePlayManager* manager;

    // Set by the scene builder.
    SceneObject* initialBlocker = nullptr;
    TextLabel* midBoxText = nullptr;
    TextLabel* scoreText = nullptr;
    ImageElement* topHandImg = nullptr;
    ImageElement* botHandImg = nullptr;
    const Picture* redRockTop = nullptr;
    const Picture* redPaperTop = nullptr;
    const Picture* redScissorTop = nullptr;  // "Scissor" kept as the game has always spelt it
    const Picture* blueRockBot = nullptr;
    const Picture* bluePaperBot = nullptr;
    const Picture* blueScissorBot = nullptr;
    SidePlayAreaController* playController = nullptr;
    ImageElement* fillBarImg = nullptr;
    RectElement* topHandRec = nullptr;
    RectElement* botHandRec = nullptr;
    EndGameMenuController* endGameMenu = nullptr;
    HeartController* heartControl = nullptr;
    ResulterHandler* resultHandler = nullptr;
    TextLabel* modeText = nullptr;
    TextLabel* stageText = nullptr;
    AnimationPlayer* shakerAnim = nullptr;

    float handLerpSpeed = 4.0f;
    Vec2 botInit{0, -320}, botTarget{0, 120};
    Vec2 topInit{0, 320}, topTarget{0, -80};

    // Read by the end panel: the game ended on a new best endless score or a full stage.
    bool bReachedNewHigh = false;

    ~GamePlayManager() override;

    // Called by whoever opens the page, before it opens: the rule mode and stage of the next
    // game (no mode: the last one's stays).
    void SetUp(const GameSetup& next) { setup = next; }
    // Prepares a new game and plays the start sequence (page shown; tutorial closed).
    void OnPageEnabled() override;
    bool ::SaveData::*TutorialFlag() const override { return &::SaveData::bSingleTutorialShown; }
    // Events of the "Intro" state.
    void SetTextReady();
    void SetTextGo();
    void SetEmptyText();
    void StartGame();
    // Clicks of the player's hand buttons.
    void SetPlayerRock();
    void SetPlayerPaper();
    void SetPlayerScissor();
    // Draws the opponent's hand (the PON beat).
    void SetEnemyHand();
    void SetGameModeNormal();
    void SetGameModeInverted();
    void SetGameModeMatch();
    // Called by the end panel after a rewarded video: the lost game goes on with its score.
    void Retrying();
    // The game is given up mid-round (the pause overlay's leave button): the round stops
    // where it stands, and nothing is scored or saved for it.
    void AbandonGame();
    // Called by the end panel, and when the page is left: the page's blocker covers it.
    void BlockerInitialActivate();
    int getStageNum() const { return round.Stage(); }  // lower-case, as it has always been

    // The game, read by tests and the dump.
    GAMEMODE Mode() const { return round.Mode(); }
    GAMEPHASE Phase() const { return round.Phase(); }
    ROUNDPHASE Round() const { return round.Round(); }
    JANKENTYPE EnemyHand() const { return round.ShownHand(); }
    JANKENTYPE PlayerHand() const { return round.PlayerHand(); }
    float Clock() const { return round.Clock(); }
    float Speed() const { return round.Speed(); }
    int Score() const { return round.Score(); }
    int Lives() const { return round.Lives(); }
    bool FromRetry() const { return round.FromRetry(); }
    AnimationPlayer* Anim() const { return anim; }

    // The pointers the scene builder sets, checked when the scene is built. The hand
    // pictures are not among them: a picture left null (its file missing, which the asset
    // folder reports) draws nothing and is never read through.
    void Needs(Wiring& w) const override {
        w.Need("initialBlocker", initialBlocker);
        w.Need("midBoxText", midBoxText);
        w.Need("scoreText", scoreText);
        w.Need("topHandImg", topHandImg);
        w.Need("botHandImg", botHandImg);
        w.Need("playController", playController);
        w.Need("fillBarImg", fillBarImg);
        w.Need("topHandRec", topHandRec);
        w.Need("botHandRec", botHandRec);
        w.Need("endGameMenu", endGameMenu);
        w.Need("heartControl", heartControl);
        w.Need("resultHandler", resultHandler);
        w.Need("modeText", modeText);
        w.Need("stageText", stageText);
        w.Need("shakerAnim", shakerAnim);
    }

  protected:
    void Created() override;
    void Activated() override;
    void Deactivated() override;
    void FirstFrame() override;
    void EveryFrame() override;

  private:
    // Steps the game and shows each event of the step.
    void InRound(float dt);
    // Out of line: events are rare, and the every-frame path stays small.
    [[gnu::noinline]] void ShowEvent(round_events::Event e);
    void ShowEnemyHand();
    void ShowPick(JANKENTYPE pick);
    void CheckResult(round_events::Event judged);
    void WinFunction();
    void LoseFunction();
    void AfterResultFunction(round_events::Event e);
    void StartNextRound();
    void BottomHandUpdater(float dt);
    void TopHandUpdater(float dt);
    void SavingScore();
    void SetScoreText();
    void ShowMode();

    SingleRound round;                // the game: phase, clock, picks, points and lives
    GameSetup setup;                  // what the page was last opened with
    AnimationPlayer* anim = nullptr;  // on the same object; plays "Intro"
    Random* random = nullptr;         // the game's random numbers, the shown hands' source
    float bottomHandLerp = 0, topHandLerp = 0;
    bool bBottomRetract = true, bTopRetract = true;
    // After GO the beats wait while what they show is still being made ready (a slow phone
    // has not finished it during READY and GO), for at most kLongestWait seconds: each frame
    // of the wait makes a little, where making all of it at once would stall one frame.
    static constexpr float kLongestWait = 3;
    bool waitingToStart = false;
    float waited = 0;
};
