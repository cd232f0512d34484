// The single-player round engine: a round clock that rises by frame time times the speed,
// the JAN, KEN, PON and PON ! beats, the judging under the rule mode, points and lives, the
// end of a stage or of the game, and the best scores in the save record.
#pragma once

#include "core/GameEngine.h"
#include "platform/Math.h"
#include "platform/Wiring.h"
#include "round/GameSetup.h"
#include "round/Hand.h"
#include "round/PointsAndLives.h"
#include "round/RoundClock.h"
#include "round/RoundTables.h"

class AnimationPlayer;
class EndGameMenuController;
class HeartController;
class ImageElement;
class Picture;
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
    enum class GAMEPHASE {
        NOTREADY = 0,
        GETTINGREADY = 1,
        STARTED = 2,
        BETWEENROUNDS = 3,
        PAUSED = 4,
        RETRY = 5,
        OVER = 6,
        FINISHED = 7,
    };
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

    // The speed an endless game starts at (a stage starts at its own).
    float minSpeed = round_tables::kSinglePlayerSpeeds.minSpeed;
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
    int getStageNum() const { return stageNumber; }  // lower-case, as it has always been

    // Read by tests and the dump.
    GAMEMODE Mode() const { return gameMode; }
    GAMEPHASE Phase() const { return gamePhase; }
    ROUNDPHASE Round() const { return roundClock.Phase(); }
    JANKENTYPE EnemyHand() const { return enemyJanKen; }
    JANKENTYPE PlayerHand() const { return playerJanKen; }
    float Clock() const { return roundClock.Value(); }
    float Speed() const { return tally.speed; }
    int Score() const { return tally.score; }
    int Lives() const { return tally.lives; }
    bool FromRetry() const { return bFromRetry; }
    AnimationPlayer* Anim() const { return anim; }
    // Whether a pick p scores against the shown hand e under mode m.
    static bool Scores(GAMEMODE m, JANKENTYPE p, JANKENTYPE e);
    // The stage table: the round clock's speed at the start of a game (stage 0 is endless).
    static bool StageSpeed(int stage, float minSpeed, float& out);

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
    void StartNextRound();
    void InRound();
    void CheckResult();
    void WinFunction();
    void LoseFunction();
    void AfterResultFunction();
    void BottomHandUpdater();
    void TopHandUpdater();
    void SetSpeedOnStage();
    void SavingScore();
    void EndOfRound();
    void SetScoreText();

    GAMEMODE gameMode = GAMEMODE::NORMAL;
    GAMEPHASE gamePhase = GAMEPHASE::NOTREADY;
    JANKENTYPE enemyJanKen = JANKENTYPE::NotPicked;
    JANKENTYPE playerJanKen = JANKENTYPE::NotPicked;
    int stageNumber = 0;
    GameSetup setup;                  // what the page was last opened with
    AnimationPlayer* anim = nullptr;  // on the same object; plays "Intro"
    float bottomHandLerp = 0, topHandLerp = 0;
    bool bBottomRetract = true, bTopRetract = true;
    bool bFromRetry = false;
    // The round clock and its phase, on the single-player beat table.
    round_clock::RoundClock roundClock{round_tables::kSinglePlayerBeats};
    // The points, lives and speed of the game under way.
    PointsAndLives tally{round_tables::kSinglePlayerSpeeds};
};
