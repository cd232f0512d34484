/*
 * Plays a beat's sound and sets its text, keeping no state of its own. The audio manager is read
 * afresh on each call, and without one the words, shakes and colours still go ahead silently.
 */
#include "round/RoundBeats.h"

#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "platform/TextLabel.h"
#include "sound/AudioManager.h"

namespace round_beats {

std::vector<std::string> ScoreTexts(bool outOfTen, int upTo) {
    std::vector<std::string> texts;
    // The end is inclusive: upTo 30 gives 31 texts and a negative upTo gives none. Out of ten,
    // upTo is ignored and there are 11.
    for (int n = 0; n <= (outOfTen ? 10 : upTo); ++n)
        texts.push_back(std::to_string(n) + (outOfTen ? "/10" : ""));
    return texts;
}

namespace {
AudioManager* Sound() { return AudioManager::manager; }
void Show(TextLabel& midText, const char* word) {
    midText.text = word;
}
void Shake(AnimationPlayer& shaker, const char* state) {
    shaker.Play(state);
}
}  // namespace

void Jan(TextLabel& midText, AnimationPlayer& shaker) {
    if (Sound()) Sound()->PlayJan();
    Show(midText, kCalls[0]);
    midText.fontSize = kCallFontSize;  // kept for KEN, PON and PON !
    Shake(shaker, "ShakerJan");
    if (Sound()) Sound()->PlayClap();
}

void Ken(TextLabel& midText, AnimationPlayer& shaker) {
    if (Sound()) Sound()->PlayKen();
    Show(midText, kCalls[1]);
    Shake(shaker, "ShakerKen");
    if (Sound()) Sound()->PlayClapTwo();
}

void Pon(TextLabel& midText) {
    if (Sound()) Sound()->PlayPon();
    Show(midText, kCalls[2]);
}

void PonTwo(TextLabel& midText) {
    if (Sound()) Sound()->PlayPonTwo();
    Show(midText, kCalls[3]);
}

void RevealPick(ImageElement& hand, bool picked) {
    // The colour is written in both cases, so a hand left clear by a round without a pick is seen
    // again at the next pick.
    hand.colour = picked ? Colour::White() : Colour::Clear();
    if (picked && Sound()) Sound()->PlaySwipe();
}

}  // namespace round_beats
