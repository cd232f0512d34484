// The versus game page, outside the menu hub; the multiplayer menu opens it. Two players
// share the phone: the top band, turned half a turn, faces the player across the device
// (that player's hand buttons, OK, cancel, prompt and the page's back button); the bottom
// band, the score, the hearts, the marker, the middle call and the end panel face the
// player at the bottom.
#pragma once

class PauseOverlay;
class SceneObject;
class VersusEndGameMenu;
class VersusGameManager;

struct VersusPage {
    SceneObject* page = nullptr;
    VersusGameManager* engine = nullptr;
    VersusEndGameMenu* endPanel = nullptr;
    PauseOverlay* pause = nullptr;  // during the beats; leaving ends the game
};

// Builds the page (inactive) under root.
VersusPage BuildVersusPage(SceneObject& root);
