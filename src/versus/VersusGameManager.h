// The versus round engine for two players on one device, the page's part of the game: it
// steps the game's model (`VersusRound`: the entry fade, the top player's turn, the round
// clock, both picks, judging and scoring) every frame, hands it the players' presses, and
// shows and plays what each step brought: the hider fading, the top player's buttons, the
// JAN, KEN, PON and PON ! calls, the hands, the tick or cross, the hearts and the end panel.
#pragma once

#include "core/GameEngine.h"
#include "look/Palette.h"
#include "platform/Math.h"
#include "platform/Wiring.h"
#include "round/GameSetup.h"
#include "round/Hand.h"
#include "round/RoundClock.h"
#include "round/RoundEvents.h"
#include "versus/VersusRound.h"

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
    using GAMEPHASE = VersusRound::GamePhase;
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

    // The game, read by tests and the dump.
    GAMEMODE Mode() const { return round.Mode(); }
    GAMEPHASE Phase() const { return round.Phase(); }
    ROUNDPHASE Round() const { return round.Round(); }
    JANKENTYPE EnemyHand() const { return round.TopHand(); }
    JANKENTYPE PlayerHand() const { return round.BottomHand(); }
    float Clock() const { return round.Clock(); }
    float Speed() const { return round.Speed(); }
    int Score() const { return round.Score(); }
    int Lives() const { return round.Lives(); }
    float HiderProgress() const { return round.HiderProgress(); }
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
    // Steps the game (the entry fade, the top player's turn, the round clock and its beats)
    // and shows each event of the step.
    void JanKenNing(float dt);
    // Out of line: events are rare, and the every-frame path stays small.
    [[gnu::noinline]] void ShowEvent(round_events::Event e);
    void HiderAdjuster();
    void EnemyPicking();
    void ShowTopHand();
    void CheckResult(round_events::Event judged);
    void WinFunction();
    void LoseFunction();
    // Clears what a round leaves on the page: an enlarged button, a mark, a hand out.
    void ClearRound();
    void AfterResultFunction(round_events::Event e);
    void HandRetractorHandler(float dt);
    void Slide(float dt, bool retract, float& progress, ImageElement* img, Vec2 hidden, Vec2 shown);

    VersusRound round;  // the game: the fade, the turns, clock, picks, points and lives
    GameSetup setup;    // what the page was last opened with
    Colour starBlue = palette::starBlue;
    Colour starBlueTrans = palette::starBlueTrans;
    Vec2 topShowPos{0, -80};
    Vec2 handHidePos{0, 320};
    Vec2 botShowPos{0, 120};
    bool btopRetract = true, bbotRetract = true;
    float topRetractLerp = 0, botRetractLerp = 0;
};
