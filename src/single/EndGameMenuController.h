// The panel that closes a single-player game: the final score with a retry bought by a
// rewarded video, or the cleared stage; fades its background in, fires confetti on a new
// best, and leaves through a retry or back to the menus.
#pragma once

#include <string>

#include "look/Palette.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Wiring.h"

class AnimationPlayer;
class ImageElement;
class MaskController;
class MenuPageHandler;
class TextLabel;

class EndGameMenuController : public Component {
  public:
    // Set by the scene builder.
    ImageElement* bgImg = nullptr;
    TextLabel* scoreText = nullptr;
    TextLabel* otherText = nullptr;
    MaskController* mask = nullptr;
    MenuPageHandler* menuHandler = nullptr;
    ImageElement* retryButtonImg = nullptr;

    ~EndGameMenuController() override;

    Colour semiTrans{0, 0, 0, 0.4f};
    Colour starBlue = palette::starBlue;
    Colour starBlueTrans = palette::starBlueTrans;

    // Called by the round engine at a game over, with the final score.
    void SetScore(int score);
    // Called by the round engine when a stage is cleared.
    void SetClear();
    // The retry button: the rewarded video, or a message that none is available (none
    // offered when the panel opened, or none ready again yet). Nothing once a retry is
    // under way.
    void SetRetry();
    // Called by the rewarded video when it was watched to the end.
    void SucessRetry();  // "Sucess" kept as the game has always spelt it
    // The back button; nothing once a retry is under way.
    void SetBack();
    // Animation event at the end of "EndGameRetryOutro".
    void FadingOutFunction();
    // Restarts the lost game and closes the panel.
    void RetryFunction();
    // Animation event at the end of "EndGameClearIntro".
    void FinishedClearing();
    // The close button: once the panel is ready, back to the main menu behind the cover.
    void CloseGame();
    // Called by the round engine when the game page is left.
    void Deactivate();

    bool Finished() const { return bFinish; }
    bool AdWasReady() const { return bAdReady; }
    bool Retrying() const { return bRetrying; }
    bool FadingIn() const { return bFadingIn; }
    const std::string& AnimString() const { return animString; }

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("bgImg", bgImg);
        w.Need("scoreText", scoreText);
        w.Need("otherText", otherText);
        w.Need("mask", mask);
        w.Need("menuHandler", menuHandler);
        w.Need("retryButtonImg", retryButtonImg);
    }

  protected:
    void Created() override;
    // The opening steps of both panels: a clear background and the retry button's look.
    void Activated() override;
    void EveryFrame() override;

  private:
    void Open(const char* state);
    // Slides the panel out at twice the speed.
    void PlayOutro();
    // A video was offered when the panel opened and the service has one ready now.
    bool VideoReadyNow() const;
    // The retry button opaque while a video can be shown, dimmed otherwise.
    void ShowRetryLook();

    AnimationPlayer* anim = nullptr;  // on the same object
    float bgLerp = 0;
    bool bActivate = false;
    bool bFinish = false;
    bool bRetrying = false;
    bool bLeaving = false;  // a way out (back or close) was taken: the panel is on its way
    bool bFadingIn = true;
    bool bAdReady = false;
    std::string animString;
};
