// Parts that every game page builds alike: the bands the hands slide out from under, the
// middle call with its beat shake, the tick-or-cross marker, the three hearts and the round
// bar.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "look/Palette.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "round/Hand.h"

class AnimationPlayer;
class ButtonElement;
class HeartController;
class ImageElement;
class ResulterHandler;
class SceneObject;
class TextLabel;

namespace game_parts {

// The deeper blue of the bands, their light edge, the dim blocker over closed hand buttons.
inline constexpr Colour kBand = palette::band;
inline constexpr Colour kBandEdge{0.55f, 0.67f, 0.89f, 1};
inline constexpr Colour kHandBlocker{0.10f, 0.15f, 0.30f, 0.45f};

// A full-width band of the given height along the top (atTop) or bottom edge of the page,
// taking presses, with its light edge toward the middle.
SceneObject& Band(SceneObject& page, const char* name, bool atTop, float height);

// A game page filling the screen keeps its contents out of the bands that a status bar, a
// camera hole or a gesture bar may cover (the bands' colours still reach the edges); a
// cover or background filling such a page reaches the screen's edges again.
void KeepInSafeArea(SceneObject& page);
// A strip of colour beyond o's outer edge (its local top when outerAtTop) to the screen's
// edge, as deep as the safe area's band there: a band, or a cover over a whole band.
void ToScreenEdge(SceneObject& o, bool outerAtTop, Colour colour);
void ReachScreenEdges(SceneObject& cover);

// The hand buttons' object names and pictures, in the order rock, paper, scissors.
inline const char* const kHandNames[3] = {"Rock", "Paper", "Scissors"};
inline const char* const kHandButtonPictures[3] = {"hand_button_rock", "hand_button_paper",
                                                   "hand_button_scissors"};
// The hands' pictures are named by colour and hand: "hand_red_" or "hand_blue_" and these.
inline const char* const kHandPictureHands[3] = {"rock", "paper", "scissors"};

// A picture on o, kept to its aspect, that takes presses as a button (the hand buttons).
ButtonElement& PictureButton(SceneObject& o, const std::string& picture);

// The middle call: a label under an animation player with "ShakerJan" and "ShakerKen".
struct Beat {
    AnimationPlayer* shaker = nullptr;
    TextLabel* text = nullptr;
};
Beat BuildBeat(SceneObject& parent, Vec2 pos);

// The result marker (inactive until a round is judged), centred at pos of its parent.
ResulterHandler& BuildMarker(SceneObject& parent, Vec2 pos);

// Three hearts in a row with the states "HeartIntro", "HeartTwo", "HeartOne", "HeartZero".
HeartController& BuildHearts(SceneObject& parent, Vec2 anchor, Vec2 pos);

// Tells the players the rule of the game under way, on each of its labels; mode gives the
// engine's rule, read again whenever the page is shown and
// every frame, since the engine takes the menu's choice as its game starts.
class RuleCaption : public Component {
  public:
    std::function<RuleMode()> mode;
    TextLabel* labels[2] = {};
    // Written on two lines, broken at the space nearest the middle (a narrow card).
    bool twoLines = false;

  protected:
    void Activated() override { Sync(); }
    void LateEveryFrame() override { Sync(); }

  private:
    void Sync();
};

// The round bar; returns its fill, whose amount shows the round clock.
ImageElement& BuildRoundBar(SceneObject& parent, Vec2 anchor, Vec2 pos, float width);

}  // namespace game_parts
