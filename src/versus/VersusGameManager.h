// The versus round engine for two players on one device: the top player picks a hand in
// secret and confirms it; the round clock then runs JAN, KEN, PON and PON !, and the bottom
// player must answer the hidden hand under the chosen rule mode before PON !. A correct
// answer scores and quickens the beat, a wrong or missing one costs one of three lives; the
// fourth miss, or the back button while the top player picks, ends the game.
#pragma once

#include "core/GameEngine.h"
#include "look/Palette.h"
#include "platform/Math.h"
#include "platform/Wiring.h"
#include "round/GameSetup.h"
#include "round/Hand.h"
#include "round/PointsAndLives.h"
#include "round/RoundClock.h"
#include "round/RoundTables.h"

class AnimationPlayer;
class HeartController;
class ImageElement;
class Picture;
class ResulterHandler;
class SceneObject;
class TextLabel;
class VersusBotControl;
class VersusEndGameMenu;
class VersusTopControl;

class VersusGameManager : public GameEngine {
  public:
    // A hand and a rule mode, under the names the game has always given them.
    using JANKENTYPE = Hand;
    using GAMEMODE = RuleMode;
    enum class GAMEPHASE {
        NOTREADY = 0,
        GETTINGREADY = 1,
        ENEMYPICK = 2,
        JANKENING = 3,
        PAUSED = 4,
        RESULT = 5,
        OVER = 6,
        FINISHED = 7,
    };
    using ROUNDPHASE = round_clock::RoundPhase;

    // The engine; set when it is created, cleared when it is destroyed.
    static VersusGameManager* manager;

    // Set by the scene builder.
    VersusTopControl* topControl = nullptr;
    VersusBotControl* botControl = nullptr;
    ImageElement* initBlocker = nullptr;
    TextLabel* midBoxText = nullptr;
    AnimationPlayer* shakerAnim = nullptr;
    ImageElement* topHandImg = nullptr;
    ImageElement* botHandImg = nullptr;
    TextLabel* scoreText = nullptr;
    HeartController* heartControl = nullptr;
    ResulterHandler* resultHandler = nullptr;
    const Picture* handRockSprite = nullptr;
    const Picture* handPaperSprite = nullptr;
    const Picture* handScissorSprite = nullptr;
    // The top player's hand pictures (the same shapes, in the top player's colour).
    const Picture* topRockSprite = nullptr;
    const Picture* topPaperSprite = nullptr;
    const Picture* topScissorSprite = nullptr;
    ImageElement* fillBarImg = nullptr;
    VersusEndGameMenu* endGameMenu = nullptr;
    SceneObject* backButtonBlocker = nullptr;

    ~VersusGameManager() override;

    // Called by whoever opens the page, before it opens: the rule mode of the next game (no
    // mode: the last one's stays).
    void SetUp(const GameSetup& next) { setup = next; }
    // Prepares a new game (page shown with the tutorial seen, or the tutorial closed).
    void OnPageEnabled() override;
    bool ::SaveData::*TutorialFlag() const override { return &::SaveData::bVersusTutorialShown; }
    // The top player's rock, paper and scissors buttons, with 1, 2 and 3.
    void EnemyPickButton(int rockpaperscissor);
    // The top player's cancel button: back to picking, the buttons shuffled again.
    void EnemyBackToPicking();
    // The top player's OK button: the round clock starts.
    void EnemyConfirm();
    // The bottom player's rock, paper and scissors buttons, with 1, 2 and 3.
    void PlayerPickButton(int rockpaperscissor);
    // The page's back button: ends the game at once.
    void BackButtonFunction();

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
    float HiderProgress() const { return hiderLerp; }
    // Where the hands stand hidden and shown, for the page that places them.
    Vec2 TopShowPos() const { return topShowPos; }
    Vec2 HandHidePos() const { return handHidePos; }
    Vec2 BotShowPos() const { return botShowPos; }
    // The pointers the scene builder sets, checked when the scene is built (the hand pictures
    // are not: one left null, its file missing, draws nothing and is never read through).
    void Needs(Wiring& w) const override {
        w.Need("topControl", topControl);
        w.Need("botControl", botControl);
        w.Need("initBlocker", initBlocker);
        w.Need("midBoxText", midBoxText);
        w.Need("topHandImg", topHandImg);
        w.Need("botHandImg", botHandImg);
        w.Need("scoreText", scoreText);
        w.Need("heartControl", heartControl);
        w.Need("resultHandler", resultHandler);
        w.Need("fillBarImg", fillBarImg);
        w.Need("endGameMenu", endGameMenu);
        w.Need("shakerAnim", shakerAnim);
        w.Need("backButtonBlocker", backButtonBlocker);
    }

  protected:
    void Created() override;
    void Activated() override;
    void Deactivated() override;
    void EveryFrame() override;

  private:
    void HiderAdjuster();
    void EnemyPicking();
    void JanKenNing();
    void CheckResult();
    void WinFunction();
    void LoseFunction();
    void EndOfRound();
    // Clears what a round leaves: the bottom pick, an enlarged button, a mark, a hand out.
    void ClearRound();
    void AfterResultFunction();
    void HandRetractorHandler();
    void Slide(bool retract, float& progress, ImageElement* img, Vec2 hidden, Vec2 shown);

    GameSetup setup;  // what the page was last opened with
    GAMEMODE gameMode = GAMEMODE::NORMAL;
    GAMEPHASE gamePhase = GAMEPHASE::NOTREADY;
    JANKENTYPE enemyJanKen = JANKENTYPE::NotPicked;
    JANKENTYPE playerJanKen = JANKENTYPE::NotPicked;
    float hiderLerp = 0;
    // The round clock and its phase, on the versus beat table.
    round_clock::RoundClock roundClock{round_tables::kVersusBeats};
    // The points, lives and speed of the game under way.
    PointsAndLives tally{round_tables::kVersusSpeeds};
    Colour starBlue = palette::starBlue;
    Colour starBlueTrans = palette::starBlueTrans;
    Vec2 topShowPos{0, -80};
    Vec2 handHidePos{0, 320};
    Vec2 botShowPos{0, 120};
    bool btopRetract = true, bbotRetract = true;
    float topRetractLerp = 0, botRetractLerp = 0;
};
