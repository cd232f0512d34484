// The calls of a round's beats, shared by the round engines: each beat speaks its word and
// shows it as the middle text (200 large from JAN on); JAN and KEN also shake the middle
// text ("ShakerJan", "ShakerKen") and clap.
#pragma once

#include <string>
#include <vector>

class AnimationPlayer;
class ImageElement;
class TextLabel;

namespace round_beats {

// The calls' words in the order they come, and their font size from JAN on.
inline constexpr const char* kCalls[4] = {"JAN", "KEN", "PON", "PON !"};
inline constexpr float kCallFontSize = 200;
// How much larger the call starts as JAN and KEN punch it in.
inline constexpr float kCallPunch = 1.35f;

// The texts a score shows as a game goes on, made ready with its page: "0/10" to "10/10"
// out of ten, otherwise "0" to upTo (a longer run renders its larger numbers as they come).
std::vector<std::string> ScoreTexts(bool outOfTen, int upTo = 30);

void Jan(TextLabel& midText, AnimationPlayer& shaker);
void Ken(TextLabel& midText, AnimationPlayer& shaker);
void Pon(TextLabel& midText);
void PonTwo(TextLabel& midText);
// At PON ! the player's hand comes in: seen, with a swipe, when a hand was picked; unseen
// (clear) when none was.
void RevealPick(ImageElement& hand, bool picked);

}  // namespace round_beats
