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
#include "round/RoundBeats.h"
#include "sound/AudioManager.h"
#include "timeattack/TABotControl.h"
#include "timeattack/TAEndGameControl.h"
#include "timeattack/TANPCControl.h"
#include "timeattack/TAResulterHandler.h"
#include "timeattack/TATopControl.h"

using round_events::Event;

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
    round.StopReadyGo();
    endControl->Deactivate();
}

void TimeAttackGameManager::OnPageEnabled() {
    // What the rounds show and play is made ready while the hider fades and READY, GO play.
    GetScene().AskPrepare(Object());
    round.NewGame(setup);
    fillBarImg->SetFillAmount(0);
    UpdateScoreTexts();
    // No button works before the first PON.
    ShowButtons();
    initBlocker->Object().SetActive(true);
}

void TimeAttackGameManager::UpdateScoreTexts() {
    SetText(topScoreText, ScoreText(FormatN0(TopScore())));
    SetText(botScoreText, ScoreText(FormatN0(BotScore())));
}

void TimeAttackGameManager::ShowButtons() {
    SetActive(botBlocker, !round.ButtonsOpen(false));
    SetActive(topBlocker, !round.ButtonsOpen(true));
}

void TimeAttackGameManager::EveryFrame() { JanKenNing(); }

void TimeAttackGameManager::LateEveryFrame() {
    // The ready-go call comes once every page has taken its frame step, as a timed sequence
    // of the page would: the hands it sends out start on the next frame.
    for (Event e : round.StepReadyGo(DeltaTime())) ShowEvent(e);
}

void TimeAttackGameManager::JanKenNing() {
    bool beatsRun = round.Phase() == GAMEPHASE::JANKENING;
    round_events::Events events =
        round.StepHiderAndBeat(DeltaTime(), TutorialSeen(), GetScene().GetPlatform().random);
    if (beatsRun) fillBarImg->SetFillAmount(round.Bar());
    for (Event e : events) ShowEvent(e);
}

void TimeAttackGameManager::ShowEvent(Event e) {
    switch (e) {
        case Event::Fading:
            HiderAdjuster();
            break;
        case Event::HiderGone:
            StartReadyGo();
            break;
        case Event::Ready:
        case Event::Go:
            ReadyGoing(e);
            break;
        case Event::RoundsBegin:
            // The first JAN is a beat away: whatever is not ready yet is made ready now.
            GetScene().PrepareNow();
            break;
        case Event::Jan:
            round_beats::Jan(*boxText, *shakerAnim);
            break;
        case Event::Ken:
            round_beats::Ken(*boxText, *shakerAnim);
            break;
        case Event::Pon:
            round_beats::Pon(*boxText);
            EnemyPickFunction();
            if (Sound()) Sound()->PlaySwipe();
            break;
        case Event::PonTwo:
            round_beats::PonTwo(*boxText);
            break;
        case Event::RoundOver:
            EndOfRound();
            break;
        case Event::GameOver:
            AfterResultFunction();
            break;
        case Event::Left:
            menuHub->ExitTimeAttackPage();
            break;
        case Event::Hit:  // an answer's, shown as it is given
        case Event::Miss:
        case Event::NoPick:
        case Event::LifeLost:  // the other games'
        case Event::StageCleared:
        case Event::NextRound:
        case Event::HandsOut:
        case Event::TopPlayerTurn:
            break;
    }
}

void TimeAttackGameManager::HiderAdjuster() {
    // The hider turns from opaque blue to clear entering, and back leaving.
    initBlocker->colour = Lerp(starBlue, starBlueTrans, round.Hider());
}

void TimeAttackGameManager::StartReadyGo() {
    // The hider is clear and goes; the race's ready-go call has begun.
    initBlocker->Object().SetActive(false);
}

void TimeAttackGameManager::ReadyGoing(Event call) {
    if (call == Event::Go) {
        SetText(boxText, "GO!");
        if (Sound()) Sound()->PlayGo();
        return;
    }
    SetText(boxText, "READY");
    if (Sound()) Sound()->PlayReady();
    boxText->fontSize = 150;
    botHand->HideHand();
    topHand->HideHand();
    midHand->HideHand();
}

void TimeAttackGameManager::EndOfRound() {
    topHand->HideHand();
    botHand->HideHand();
    midHand->HideHand();
    resultHandler->Reset();
}

TAHandSlider& TimeAttackGameManager::Slider(bool top) const {
    if (top) return *topHand;
    return *botHand;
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
    midHand->SetHand(HandPicture(round.ShownHand()));
    // From now on both players may answer.
    ShowButtons();
}

void TimeAttackGameManager::TopPlayerPickButton(int rockpaperscissor) {
    PlayerPick(true, rockpaperscissor);
}

void TimeAttackGameManager::BotPlayerPickButton(int rockpaperscissor) {
    PlayerPick(false, rockpaperscissor);
}

void TimeAttackGameManager::PlayerPick(bool top, int rockpaperscissor) {
    if (Sound()) Sound()->PlaySwipe();
    TimeAttackRound::Answer answer = round.Pick(top, rockpaperscissor);
    if (answer.thrown != JANKENTYPE::NotPicked) Slider(top).SetHand(HandPicture(answer.thrown));
    // This player cannot answer again this round.
    SetActive(top ? topBlocker : botBlocker, true);
    if (answer.judged == Event::Hit) {
        if (top)
            TopWinFunction();
        else
            BotWinFunction();
        return;
    }
    if (answer.judged == Event::NoPick)
        GetScene().GetPlatform().log.Error("SHOULD NOT HAPPEN!, Click me to check source!");
    ShowResult(top, false);  // a wrong answer plays no further sound
}

void TimeAttackGameManager::ShowResult(bool top, bool bCorrect) {
    if (top)
        resultHandler->ShowTopResult(bCorrect);
    else
        resultHandler->ShowBotResult(bCorrect);
}

void TimeAttackGameManager::TopWinFunction() { WinFunction(true); }

void TimeAttackGameManager::BotWinFunction() { WinFunction(false); }

void TimeAttackGameManager::WinFunction(bool top) {
    UpdateScoreTexts();
    // The last round: the end panel is made ready while its result shows.
    if (round.Score().Won()) GetScene().AskPrepare(endControl->Object());
    // A tick for the winner, then a cross for the other player (again, if they were wrong).
    ShowResult(top, true);
    ShowResult(!top, false);
    // The other player cannot answer this round any more.
    ShowButtons();
    if (Sound()) Sound()->PlayCorrect();
}

void TimeAttackGameManager::AfterResultFunction() {
    endControl->Activate(round.Score().BottomWon());
    if (Sound()) Sound()->PlayWinEndless();
}

void TimeAttackGameManager::BackButton() {
    round.Leave();
    initBlocker->Object().SetActive(true);
}

void TimeAttackGameManager::LeaveGame() {
    round.Abandon();
    initBlocker->Object().SetActive(true);
}
