#include "timeattack/TimeAttackGameManager.h"

#include <string>

#include "menus/MenuPageHandler.h"
#include "menus/TutorialManager.h"
#include "platform/Format.h"
#include "platform/ImageElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/TimedSequence.h"
#include "round/HandRules.h"
#include "round/Motion.h"
#include "round/RoundBeats.h"
#include "sound/AudioManager.h"
#include "timeattack/TABotControl.h"
#include "timeattack/TAEndGameControl.h"
#include "timeattack/TANPCControl.h"
#include "timeattack/TAResulterHandler.h"
#include "timeattack/TATopControl.h"

namespace {
AudioManager* Sound() { return AudioManager::manager; }
void SetActive(SceneObject* o, bool active) { o->SetActive(active); }
void SetText(TextLabel* label, const std::string& text) { label->text = text; }
std::string ScoreText(const std::string& digits) { return digits + "/10"; }
}  // namespace

void TimeAttackGameManager::Activated() {
    if (Sound()) Sound()->FadeBGM(0.4f);
    // A new game shows no call until "READY": the last game's "PON !" would show through
    // the fading hider. Nor a mark or result blocker of a game left mid-round from the pause:
    // a blocker left up would close that player's buttons for the whole first round.
    SetText(boxText, "");
    resultHandler->Reset();
    // Without a tutorial overlay in the scene there is nothing to wait for.
    if (!TutorialSeen() && TutorialManager::manager) {
        TutorialManager::manager->StartTimeAttackModeTutorial();
        return;
    }
    OnPageEnabled();
}

void TimeAttackGameManager::Deactivated() {
    if (Sound()) Sound()->FadeBGM(1);
    endControl->Deactivate();
}

void TimeAttackGameManager::OnPageEnabled() {
    // What the rounds show and play is made ready while the hider fades and READY, GO play.
    GetScene().AskPrepare(Object());
    gamePhase = GAMEPHASE::NOTREADY;
    roundClock.Restart();
    fillBarImg->SetFillAmount(0);
    hiderLerp = 0;
    bEntry = true;
    race.NewGame();
    UpdateScoreTexts();
    // No button works before the first PON.
    SetActive(botBlocker, true);
    SetActive(topBlocker, true);
    initBlocker->Object().SetActive(true);
    // No choice made keeps the last game's rule mode.
    if (setup.mode) gameMode = *setup.mode;
}

void TimeAttackGameManager::UpdateScoreTexts() {
    SetText(topScoreText, ScoreText(FormatN0(race.topScore)));
    SetText(botScoreText, ScoreText(FormatN0(race.botScore)));
}

void TimeAttackGameManager::EveryFrame() {
    HiderAdjuster();
    JanKenNing();
}

void TimeAttackGameManager::HiderAdjuster() {
    // Behind a tutorial that is still open the hider waits.
    if (!TutorialSeen()) return;
    // Entering, the hider fades out (its factor rises to 1); leaving, it fades back in.
    if (!motion::Slide(hiderLerp, bEntry, DeltaTime(), motion::Ends::Overshoot)) return;
    initBlocker->colour = Lerp(starBlue, starBlueTrans, hiderLerp);
    if (bEntry) {
        if (hiderLerp >= 1) {
            StartReadyGo();
            initBlocker->Object().SetActive(false);
        }
    } else {
        if (hiderLerp <= 0)
            if (MenuPageHandler* hub = menuHub ? menuHub : MenuPageHandler::handler)
                hub->ExitTimeAttackPage();
    }
}

void TimeAttackGameManager::StartReadyGo() {
    TimedSequence readyGoing;
    readyGoing.Wait(1)
        .Then([this] {
            SetText(boxText, "READY");
            if (Sound()) Sound()->PlayReady();
            boxText->fontSize = 150;
            botHand->HideHand();
            topHand->HideHand();
            midHand->HideHand();
        })
        .Wait(1)
        .Then([this] {
            SetText(boxText, "GO!");
            if (Sound()) Sound()->PlayGo();
        })
        .Wait(1)
        .Then([this] {
            roundClock.Restart();
            gamePhase = GAMEPHASE::JANKENING;
            // The first JAN is a beat away: whatever is not ready yet is made ready now.
            GetScene().PrepareNow();
        });
    StartSequence(std::move(readyGoing));
}

void TimeAttackGameManager::JanKenNing() {
    if (gamePhase != GAMEPHASE::JANKENING) return;
    // The round waits at "PON !" until both players are decided.
    bool undecided = !resultHandler->bBothActive();
    round_clock::Beat beat = roundClock.Advance(DeltaTime(), race.speed, undecided);
    fillBarImg->SetFillAmount(roundClock.Value());
    switch (beat) {
        case round_clock::Beat::Jan:
            round_beats::Jan(*boxText, *shakerAnim);
            break;
        case round_clock::Beat::Ken:
            round_beats::Ken(*boxText, *shakerAnim);
            break;
        case round_clock::Beat::Pon:
            round_beats::Pon(*boxText);
            EnemyPickFunction();
            if (Sound()) Sound()->PlaySwipe();
            break;
        case round_clock::Beat::PonTwo:
            round_beats::PonTwo(*boxText);
            break;
        case round_clock::Beat::End:
            EndOfRound();
            break;
        case round_clock::Beat::Judge:  // both are judged as they answer
        case round_clock::Beat::None:
            break;
    }
}

void TimeAttackGameManager::EndOfRound() {
    topHand->HideHand();
    topJanken = JANKENTYPE::NotPicked;
    botHand->HideHand();
    botJanken = JANKENTYPE::NotPicked;
    midHand->HideHand();
    enemyJanKen = JANKENTYPE::NotPicked;
    resultHandler->Reset();
    AfterResultFunction();
}

const Picture* TimeAttackGameManager::HandPicture(JANKENTYPE hand) const {
    switch (hand) {
        case JANKENTYPE::ROCK:
            return handRockSprite;
        case JANKENTYPE::PAPER:
            return handPaperSprite;
        case JANKENTYPE::SCISSORS:
            return handScissorSprite;
        default:
            return nullptr;
    }
}

void TimeAttackGameManager::EnemyPickFunction() {
    enemyJanKen = hand::FromNumber(GetScene().GetPlatform().random.Range(1, 4));
    midHand->SetHand(HandPicture(enemyJanKen));
    // From now on both players may answer.
    SetActive(botBlocker, false);
    SetActive(topBlocker, false);
}

void TimeAttackGameManager::TopPlayerPickButton(int rockpaperscissor) {
    PlayerPick(true, rockpaperscissor);
}

void TimeAttackGameManager::BotPlayerPickButton(int rockpaperscissor) {
    PlayerPick(false, rockpaperscissor);
}

void TimeAttackGameManager::PlayerPick(bool top, int rockpaperscissor) {
    if (Sound()) Sound()->PlaySwipe();
    JANKENTYPE& janken = top ? topJanken : botJanken;
    if (JANKENTYPE hand = hand::FromNumber(rockpaperscissor); hand != JANKENTYPE::NotPicked) {
        janken = hand;
        TAHandSlider* slider = top ? static_cast<TAHandSlider*>(topHand) : botHand;
        slider->SetHand(HandPicture(hand));
    }
    // This player cannot answer again this round.
    SetActive(top ? topBlocker : botBlocker, true);
    if (bCheckResult(janken)) {
        if (top)
            TopWinFunction();
        else
            BotWinFunction();
    } else {
        ShowResult(top, false);  // a wrong answer plays no further sound
    }
}

void TimeAttackGameManager::ShowResult(bool top, bool bCorrect) {
    if (top)
        resultHandler->ShowTopResult(bCorrect);
    else
        resultHandler->ShowBotResult(bCorrect);
}

bool TimeAttackGameManager::bCheckResult(JANKENTYPE playerJanKen) {
    if (playerJanKen == JANKENTYPE::NotPicked) {
        GetScene().GetPlatform().log.Error("SHOULD NOT HAPPEN!, Click me to check source!");
        return false;
    }
    // The shown hand equal to the pick scores only in MATCH; no shown hand never scores.
    return hand_rules::Scores(gameMode, playerJanKen, enemyJanKen);
}

void TimeAttackGameManager::TopWinFunction() { WinFunction(true); }

void TimeAttackGameManager::BotWinFunction() { WinFunction(false); }

void TimeAttackGameManager::WinFunction(bool top) {
    race.Point(top);
    UpdateScoreTexts();
    // The last round: the end panel is made ready while its result shows.
    if (race.Won()) GetScene().AskPrepare(endControl->Object());
    // A tick for the winner, then a cross for the other player (again, if they were wrong).
    ShowResult(top, true);
    ShowResult(!top, false);
    // The other player cannot answer this round any more.
    SetActive(top ? botBlocker : topBlocker, true);
    if (Sound()) Sound()->PlayCorrect();
}

void TimeAttackGameManager::AfterResultFunction() {
    if (race.Won()) {
        endControl->Activate(race.BottomWon());
        gamePhase = GAMEPHASE::OVER;
        if (Sound()) Sound()->PlayWinEndless();
        return;
    }
    gamePhase = GAMEPHASE::JANKENING;
    roundClock.Restart();
}

void TimeAttackGameManager::BackButton() {
    bEntry = false;
    initBlocker->Object().SetActive(true);
}

void TimeAttackGameManager::LeaveGame() {
    StopAllSequences();
    gamePhase = GAMEPHASE::NOTREADY;
    BackButton();
}
