// The pause of a game page: a small pause button in a corner of the page that no control
// uses, on the bottom player's side, and a "Paused" overlay over the whole page. While the
// overlay shows, the page stands still (round clock, fades, timed sequences, hand slides,
// animations); the music goes on at the page's level. A tap on the overlay, Escape, Return or
// Space goes on; its leave button ends the game the way that game is normally left. The
// overlay also opens when the app goes away (hidden, minimised, out of focus) in the middle
// of a game, so the game waits for the player when it comes back.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Wiring.h"

class BackKeyRouter;
class ButtonElement;
class SceneObject;

class PauseOverlay : public Component {
  public:
    // Set by the builder.
    SceneObject* page = nullptr;            // stands still while the overlay shows
    SceneObject* pauseButtonObj = nullptr;  // the corner button
    SceneObject* overlayObj = nullptr;      // the overlay, inactive while closed
    ButtonElement* goOnButton = nullptr;    // the bottom player's go-on button
    ButtonElement* pauseButton = nullptr;
    // Whether a game is under way on the page (not over, no end panel); the pause button
    // shows only then.
    std::function<bool()> underWay;
    // Leaves the game the way it is normally left; the page is running again when it is
    // called.
    std::function<void()> leave;

    // The pause button, the back key during a round, the app going away. Does nothing unless
    // a game is under way and the pause button could be pressed (nothing covers the page).
    void Open();
    // A tap on the overlay, its go-on button, Escape, Return or Space.
    void GoOn();
    // The overlay's leave button.
    void Leave();
    bool IsOpen() const;

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("page", page);
        w.Need("pauseButtonObj", pauseButtonObj);
        w.Need("overlayObj", overlayObj);
        w.Need("goOnButton", goOnButton);
        w.Need("pauseButton", pauseButton);
        w.NeedSet("underWay", static_cast<bool>(underWay));
        w.NeedSet("leave", static_cast<bool>(leave));
    }

  protected:
    void Activated() override;
    void EveryFrame() override;
    // A page left by any other way does not stay paused.
    void Deactivated() override;
    void AppSuspended() override;

  private:
    void Close();
    void ShowPauseButton();
};

struct PauseSetup {
    std::function<bool()> underWay;
    std::function<void()> leave;  // may be set on the overlay later, once the menus exist
    std::string leaveCaption = "Menu";
    // Two players share the device: a second card faces the player across it.
    bool twoPlayer = false;
    // The pause button's centre, from the page's bottom-left corner, in canvas units.
    Vec2 buttonPosition{95, 95};
};

// Builds the pause button and the overlay as the page's last child ("Pause"), drawn over the
// rest of the page.
PauseOverlay& BuildPauseOverlay(SceneObject& page, PauseSetup setup);

// The back key and the overlay: while it shows, the key goes on (before any back button of
// the page under it); during a round where the page has no back button to press, it pauses.
void RouteBackKey(BackKeyRouter& keys, PauseOverlay& pause);
