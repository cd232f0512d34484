// The single-player game page: the opponent's band at the top (portrait, score, hearts, the
// round bar), the field where the two hands slide in, the player's three hand buttons at the
// bottom, and the end-of-game panel above them.
#pragma once

#include "round/ParticleSystemManager.h"

class AdManager;
class EndGameMenuController;
class GamePlayManager;
class PauseOverlay;
class SceneObject;
class SidePlayAreaController;

struct SinglePlayerPage {
    SceneObject* page = nullptr;
    GamePlayManager* engine = nullptr;
    SidePlayAreaController* hands = nullptr;
    EndGameMenuController* endPanel = nullptr;
    PauseOverlay* pause = nullptr;             // its leave is wired once the menus exist
    ParticleSystemManager::Emitters confetti;  // on the end panel, behind its card
};

// Builds the page (inactive) under root.
SinglePlayerPage BuildSinglePlayerPage(SceneObject& root);
