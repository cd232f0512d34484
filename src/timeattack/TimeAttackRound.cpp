#include "timeattack/TimeAttackRound.h"

#include "platform/Random.h"
#include "round/HandRules.h"
#include "round/Motion.h"

using round_events::Event;

void TimeAttackRound::NewGame(const GameSetup& setup) {
    gamePhase = GamePhase::NOTREADY;
    roundClock.Restart();
    bar = 0;
    hiderLerp = 0;
    bEntry = true;
    race.NewGame();
    open[0] = open[1] = false;
    decided[0] = decided[1] = false;
    readyGo = ReadyGo::Idle;
    if (setup.mode) gameMode = *setup.mode;
}

TimeAttackRound::Events TimeAttackRound::Step(float dt, bool tutorialSeen, Random& random) {
    Events out = StepHiderAndBeat(dt, tutorialSeen, random);
    for (Event e : StepReadyGo(dt)) out.Add(e);
    return out;
}

TimeAttackRound::Events TimeAttackRound::StepHiderAndBeat(float dt, bool tutorialSeen,
                                                          Random& random) {
    Events out;
    // Behind a tutorial that is still open the hider waits.
    if (tutorialSeen) HiderStep(dt, out);
    if (gamePhase == GamePhase::JANKENING) BeatStep(dt, random, out);
    return out;
}

void TimeAttackRound::HiderStep(float dt, Events& out) {
    // Entering, the hider fades out (its factor rises to 1); leaving, it fades back in.
    if (!motion::Slide(hiderLerp, bEntry, dt, motion::Ends::Overshoot)) return;
    out.Add(Event::Fading);
    if (bEntry && hiderLerp >= 1) {
        out.Add(Event::HiderGone);
        readyGo = ReadyGo::Ready;
        readyWaited = 0;
        readySkip = 1;
    } else if (!bEntry && hiderLerp <= 0) {
        out.Add(Event::Left);
    }
}

void TimeAttackRound::BeatStep(float dt, Random& random, Events& out) {
    // The round waits at "PON !" until both players are decided.
    bool undecided = !(decided[0] && decided[1]);
    round_clock::Beat beat = roundClock.Advance(dt, race.speed, undecided);
    bar = roundClock.Value();
    switch (beat) {
        case round_clock::Beat::Pon:
            enemyJanKen = hand::FromNumber(random.Range(1, 4));
            // From now on both players may answer.
            open[0] = open[1] = true;
            out.Add(Event::Pon);
            break;
        case round_clock::Beat::Jan:
        case round_clock::Beat::Ken:
        case round_clock::Beat::PonTwo:
            out.Add(round_events::Call(beat));
            break;
        case round_clock::Beat::End:
            EndOfRound(out);
            break;
        case round_clock::Beat::Judge:  // both are judged as they answer
        case round_clock::Beat::None:
            break;
    }
}

void TimeAttackRound::EndOfRound(Events& out) {
    topJanken = botJanken = enemyJanKen = Hand::NotPicked;
    decided[0] = decided[1] = false;
    out.Add(Event::RoundOver);
    if (race.Won()) {
        gamePhase = GamePhase::OVER;
        out.Add(Event::GameOver);
        return;
    }
    gamePhase = GamePhase::JANKENING;
    roundClock.Restart();
}

TimeAttackRound::Events TimeAttackRound::StepReadyGo(float dt) {
    Events out;
    if (readyGo == ReadyGo::Idle) return out;
    // The step the hider cleared in counts nothing.
    if (readySkip > 0) {
        --readySkip;
        return out;
    }
    readyWaited += dt;
    if (readyWaited < 1) return out;
    readyWaited = 0;
    switch (readyGo) {
        case ReadyGo::Ready:
            out.Add(Event::Ready);
            readyGo = ReadyGo::Go;
            break;
        case ReadyGo::Go:
            out.Add(Event::Go);
            readyGo = ReadyGo::RoundsBegin;
            break;
        case ReadyGo::RoundsBegin:
            roundClock.Restart();
            gamePhase = GamePhase::JANKENING;
            readyGo = ReadyGo::Idle;
            out.Add(Event::RoundsBegin);
            break;
        case ReadyGo::Idle:
            break;
    }
    return out;
}

TimeAttackRound::Answer TimeAttackRound::Pick(bool top, int rockpaperscissor) {
    Hand& pick = top ? topJanken : botJanken;
    Hand thrown = hand::FromNumber(rockpaperscissor);
    if (thrown != Hand::NotPicked) pick = thrown;
    // This player cannot answer again this round.
    open[top] = false;
    decided[top] = true;
    if (pick == Hand::NotPicked) return {thrown, Event::NoPick};
    if (!bCheckResult(pick)) return {thrown, Event::Miss};
    race.Point(top);
    // The other player cannot answer this round any more, and has a cross.
    open[!top] = false;
    decided[!top] = true;
    return {thrown, Event::Hit};
}

bool TimeAttackRound::bCheckResult(Hand playerJanKen) const {
    // The shown hand equal to the pick scores only in MATCH; no shown hand never scores.
    return hand_rules::Scores(gameMode, playerJanKen, enemyJanKen);
}

void TimeAttackRound::Abandon() {
    readyGo = ReadyGo::Idle;
    gamePhase = GamePhase::NOTREADY;
    Leave();
}
