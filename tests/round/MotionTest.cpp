// The progress factors of the game pages on their own: a slide's two kinds of ends and the
// end panels' entrance, background first, then the words.
#include <gtest/gtest.h>

#include "round/Motion.h"

using motion::Ends;

TEST(Motion, ASlideClampedStaysWithinItsEndsAndOneThatOvershootsStopsAStepBeyond) {
    struct Case {
        Ends ends;
        float from;
        bool towardOne;
        float step;
        // What Slide must return: whether the factor was still short of its end before the step,
        // not whether its value changed. From 0.9 a step of 0.25 overshoots to 1.15 and returns
        // true; the next call finds 1.15 past the end, leaves it there and returns false.
        bool moved;
        float to;
    } cases[] = {
        {Ends::Clamped, 0.9f, true, 0.25f, true, 1.0f},
        {Ends::Clamped, 1.0f, true, 0.25f, false, 1.0f},
        {Ends::Clamped, 0.1f, false, 0.25f, true, 0.0f},
        {Ends::Clamped, 0.0f, false, 0.25f, false, 0.0f},
        {Ends::Overshoot, 0.9f, true, 0.25f, true, 1.15f},
        {Ends::Overshoot, 1.15f, true, 0.25f, false, 1.15f},
        {Ends::Overshoot, 1.15f, false, 0.25f, true, 0.9f},
        {Ends::Overshoot, 0.1f, false, 0.25f, true, -0.15f},
        {Ends::Overshoot, -0.15f, false, 0.25f, false, -0.15f},
        {Ends::Overshoot, 0.99f, true, 0, true, 0.99f},  // a zero step still counts as moving
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.towardOne ? " up" : " down"));
        // Slide changes its argument in place, so it works on a copy of the const case.
        float f = c.from;
        EXPECT_EQ(motion::Slide(f, c.towardOne, c.step, c.ends), c.moved);
        EXPECT_FLOAT_EQ(f, c.to);
    }
}

TEST(Motion, AnEndPanelsBackgroundFadesInForHalfASecondThenItsWordsForOneMore) {
    float bg = 0, words = 0;
    const float dt = 0.1f;
    int frame = 0, wordsFrom = -1, doneAt = -1;
    // The cap of 40 frames ends the loop if the entrance never finishes; doneAt then stays -1 and
    // fails the check below.
    while (frame < 40 && doneAt < 0) {
        ++frame;
        motion::Entrance moved = motion::EntranceStep(bg, words, dt);
        EXPECT_EQ(moved.background, frame <= 5) << frame;
        // Only the first frame is kept, since the words go on moving after it.
        if (moved.words && wordsFrom < 0) wordsFrom = frame;
        if (motion::EntranceDone(words)) doneAt = frame;
    }
    EXPECT_EQ(wordsFrom, 5) << "the words start on the frame the background is in";
    EXPECT_EQ(doneAt, 14) << "finished once the words' factor is 2, ten frames later";
    // The words need about five more steps of 0.2 from 2 to 3, so twenty leave them at rest.
    for (int i = 0; i < 20; ++i) motion::EntranceStep(bg, words, dt);
    EXPECT_GE(words, 3) << "the words settle at 3";
    // The last step may carry them past 3, but by less than one step of 0.2.
    EXPECT_LT(words, 3 + 2 * dt);
    EXPECT_FALSE(motion::EntranceStep(bg, words, dt).words);
}
