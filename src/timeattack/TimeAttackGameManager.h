// The time-attack race for two players on one device: behind a blue hider that fades out, a
// ready-go call, then round after round the beat runs JAN, KEN, PON; at PON a hand is drawn
// in the middle and both players race to answer it under the rule mode; the first correct
// answer scores and closes the other player's buttons, a wrong one closes only the answering
// player's. The round holds at "PON !" until both players are decided. The first to ten
// points wins and the end panel turns to face the winner. The race itself is the plain model
// TimeAttackRound; this component steps it, hands it the presses, and shows and plays what
// it reports.
#pragma once

#include "core/GameEngine.h"
#include "look/Palette.h"
#include "platform/Math.h"
#include "platform/Wiring.h"
#include "round/GameSetup.h"
#include "round/Hand.h"
#include "round/RoundEvents.h"
#include "timeattack/TimeAttackRound.h"

class AnimationPlayer;
class ImageElement;
class MenuPageHandler;
class Picture;
class SceneObject;
class TABotControl;
class TAEndGameControl;
class TANPCControl;
class TAResulterHandler;
class TAHandSlider;
class TATopControl;
class TextLabel;

class TimeAttackGameManager : public GameEngine {
  public:
    // A hand and a rule mode, under the names the game has always given them.
    using JANKENTYPE = Hand;
    using GAMEMODE = RuleMode;
    using GAMEPHASE = TimeAttackRound::GamePhase;
    using ROUNDPHASE = TimeAttackRound::RoundPhase;

    // Set by the scene builder.
    TATopControl* topHand = nullptr;
    TANPCControl* midHand = nullptr;
    TABotControl* botHand = nullptr;
    SceneObject* botBlocker = nullptr;  // covers the bottom player's three buttons
    SceneObject* topBlocker = nullptr;  // covers the top player's three buttons
    const Picture* handRockSprite = nullptr;
    const Picture* handPaperSprite = nullptr;
    const Picture* handScissorSprite = nullptr;
    ImageElement* initBlocker = nullptr;  // the hider over the whole page
    ImageElement* fillBarImg = nullptr;
    TextLabel* boxText = nullptr;
    TextLabel* topScoreText = nullptr;
    TextLabel* botScoreText = nullptr;
    AnimationPlayer* shakerAnim = nullptr;  // "ShakerJan", "ShakerKen"
    TAResulterHandler* resultHandler = nullptr;
    TAEndGameControl* endControl = nullptr;
    // The menu hub that the game returns to. (Set by the builder rather than read from the
    // hub's singleton: a game opened straight from the command line leaves the hub unshown,
    // and its singleton not yet set.)
    MenuPageHandler* menuHub = nullptr;

    Colour starBlue = palette::starBlue;
    Colour starBlueTrans = palette::starBlueTrans;

    // Called by whoever opens the page, before it opens: the rule mode of the next game (no
    // mode: the last one's stays).
    void SetUp(const GameSetup& next) { setup = next; }
    // Resets and starts a game: the page was shown with its tutorial seen, or the tutorial
    // over it has closed.
    void OnPageEnabled() override;
    bool ::SaveData::*TutorialFlag() const override {
        return &::SaveData::bTimeAttackTutorialShown;
    }
    // The top and bottom players' hand buttons, with 1 rock, 2 paper, 3 scissors; they
    // answer when the finger goes down.
    void TopPlayerPickButton(int rockpaperscissor);
    void BotPlayerPickButton(int rockpaperscissor);
    // Called by the end panel's back button: the hider fades in and the page is left.
    void BackButton();
    // Called when the players leave a paused game: the beat and the ready-go call stop
    // where they are, and the game is left as after its end.
    void LeaveGame();
    // Whether a game is under way: entered (its tutorial seen), not over, not being left.
    bool UnderWay() const {
        return round.Entry() && round.Phase() != GAMEPHASE::OVER && TutorialSeen();
    }

    // Read by tests.
    const TimeAttackRound& Model() const { return round; }
    GAMEMODE Mode() const { return round.Mode(); }
    GAMEPHASE Phase() const { return round.Phase(); }
    ROUNDPHASE Round() const { return round.Round(); }
    JANKENTYPE EnemyHand() const { return round.ShownHand(); }
    JANKENTYPE TopHand() const { return round.PlayerHand(true); }
    JANKENTYPE BotHand() const { return round.PlayerHand(false); }
    int TopScore() const { return round.Score().topScore; }
    int BotScore() const { return round.Score().botScore; }
    // Beat progress per second; set once, raised by every point and never reset, so a later
    // game in the same run starts where the last one ended.
    float Speed() const { return round.Speed(); }
    float Clock() const { return round.Clock(); }
    float Hider() const { return round.Hider(); }
    bool Entry() const { return round.Entry(); }
    // The pointers the scene builder sets, checked when the scene is built (the hand pictures
    // are not: one left null draws nothing).
    void Needs(Wiring& w) const override {
        w.Need("topHand", topHand);
        w.Need("midHand", midHand);
        w.Need("botHand", botHand);
        w.Need("initBlocker", initBlocker);
        w.Need("fillBarImg", fillBarImg);
        w.Need("boxText", boxText);
        w.Need("resultHandler", resultHandler);
        w.Need("endControl", endControl);
        w.Need("botBlocker", botBlocker);
        w.Need("topBlocker", topBlocker);
        w.Need("topScoreText", topScoreText);
        w.Need("botScoreText", botScoreText);
        w.Need("shakerAnim", shakerAnim);
        w.Need("menuHub", menuHub);
    }

  protected:
    void Activated() override;
    void Deactivated() override;
    void EveryFrame() override;
    void LateEveryFrame() override;

  private:
    // Shows and plays one thing the race reported.
    void ShowEvent(round_events::Event e);
    void HiderAdjuster();
    void StartReadyGo();
    void ReadyGoing(round_events::Event call);
    void UpdateScoreTexts();
    // The button blockers as the race has the players' buttons open or closed.
    void ShowButtons();
    void EnemyPickFunction();
    void JanKenNing();
    void TopWinFunction();
    void BotWinFunction();
    // The top and bottom players' halves of the work, mirror images of each other.
    void PlayerPick(bool top, int rockpaperscissor);
    void WinFunction(bool top);
    void ShowResult(bool top, bool bCorrect);
    void EndOfRound();
    void AfterResultFunction();
    TAHandSlider& Slider(bool top) const;
    const Picture* HandPicture(JANKENTYPE hand) const;

    GameSetup setup;  // what the page was last opened with
    // The race: its phase, hider, ready-go, clock, hands, answers and score.
    TimeAttackRound round;
};
