// The time-attack game page, outside the menu hub; the multiplayer menu opens it. The device
// lies between two players: the bottom half faces the bottom player, the top half is turned
// round for the player across the device (buttons, score, tick or cross, rule and call read
// right way up from that side, and that player's hand slides in from that player's edge).
// The drawn hand slides into the card in the middle from the left; the end panel turns to the
// winner; the blue hider covers everything while the game is entered and left.
#pragma once

#include "round/ParticleSystemManager.h"

struct Material;
class PauseOverlay;
class SceneObject;
class TimeAttackGameManager;

struct TimeAttackPage {
    SceneObject* page = nullptr;
    TimeAttackGameManager* engine = nullptr;
    PauseOverlay* pause = nullptr;
    ParticleSystemManager::Emitters confetti;  // on the end panel, behind its words
};

// Builds the page (inactive) under root; the hider draws the background's pattern.
TimeAttackPage BuildTimeAttackPage(SceneObject& root, Material* backgroundPattern);
