// What the game manager and the tutorials need of a game page's round engine (single player,
// versus, time attack): starting a game, and which save-record flag says that game's tutorial
// was seen. Each engine sits on its game page's object; the scene registers the three with
// the game manager.
#pragma once

#include "core/SaveData.h"
#include "platform/Component.h"

class GameEngine : public Component {
  public:
    // Prepares and starts a game: called when the page is shown with its tutorial seen, and
    // by GameManager::TutorialDisabled when the tutorial over the page has closed.
    virtual void OnPageEnabled() = 0;
    // The flag of the save record that this game's tutorial marks as seen.
    virtual bool ::SaveData::*TutorialFlag() const = 0;

    // Whether that flag is set in the record in use (true without a game manager: there is
    // no tutorial to wait for then).
    bool TutorialSeen() const;
};
