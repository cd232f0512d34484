/*
 * Moves a versus game through its phases and reports what happens as events in the caller's list.
 * Fade ends in the first TopPlayerTurn, Confirm sets the clock running, and the beats then lead
 * through judging to EndOfRound, which opens another turn or ends the game. Picks are only stored
 * when pressed; the Judge beat reads them.
 */
#include "versus/VersusRound.h"

#include "platform/Random.h"
#include "round/Motion.h"

using round_events::Event;

void VersusRound::Prepare(const GameSetup& setup) {
    hiderLerp = 0;
    roundClock.Rewind();
    tally.NewGame(/*keepScore=*/false);
    tally.speed = round_tables::kVersusSpeeds.minSpeed;
    if (setup.mode) gameMode = *setup.mode;
}

void VersusRound::ClearRound() {
    // The top hand is not cleared: it stays until a new valid press replaces it.
    playerJanKen = Hand::NotPicked;
    roundClock.SetPhase(RoundPhase::NOTREADY);
}

void VersusRound::Fade(float dt, Events& out) {
    // The entry fade waits for the tutorial over the page to close (Step tests that).
    if (!motion::Slide(hiderLerp, true, dt, motion::Ends::Overshoot)) return;
    out.Add(Event::Fading);
    if (hiderLerp >= 1) TopPlayerTurn(out);
}

void VersusRound::OnBeat(round_clock::Beat beat, Events& out) {
    if (round_events::IsCall(beat)) {
        out.Add(round_events::Call(beat));
    } else if (beat == round_clock::Beat::Judge) {
        out.Add(tally.JudgeThrow(gameMode, playerJanKen, enemyJanKen, /*quickens=*/true));
    } else if (beat == round_clock::Beat::End) {
        EndOfRound(out);
    }
}

void VersusRound::TopPlayerTurn(Events& out) {
    gamePhase = GamePhase::ENEMYPICK;
    out.Add(Event::TopPlayerTurn);
}

void VersusRound::EndOfRound(Events& out) {
    // Leaving JANKENING keeps Step from advancing the clock until the next Confirm.
    gamePhase = GamePhase::ENEMYPICK;
    ClearRound();
    out.Add(Event::RoundOver);
    tally.AfterRound(out);
    if (tally.Over())
        gamePhase = GamePhase::OVER;  // no further turn
    else
        TopPlayerTurn(out);
}

void VersusRound::EnemyPick(int n) {
    if (Hand h = hand::FromNumber(n); h != Hand::NotPicked) enemyJanKen = h;
}

void VersusRound::Confirm() {
    gamePhase = GamePhase::JANKENING;
    roundClock.Restart();
}

Hand VersusRound::Pick(int n) {
    Hand h = hand::FromNumber(n);
    if (h != Hand::NotPicked) playerJanKen = h;
    return h;
}

void VersusRound::EndGame() {
    gamePhase = GamePhase::OVER;
    if (hiderLerp < 1) hiderLerp = 1;
}

VersusRound::Places VersusRound::ShufflePlaces(Random& random) {
    Places p{};
    p.rock = random.Range(1, 4);
    do {
        p.paper = random.Range(1, 4);
    } while (p.paper == p.rock);
    // Places 1, 2 and 3 add up to 6: with rock on 2 and paper on 3, scissors gets 1.
    p.scissor = 6 - p.paper - p.rock;
    return p;
}
