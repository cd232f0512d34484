/*
 * Looks up the tutorial flag through the derived engine's own member pointer.
 */
#include "core/GameEngine.h"

#include "core/GameManager.h"

bool GameEngine::TutorialSeen() const {
    GameManager* gm = GameManager::manager;
    return !gm || gm->saveData.*TutorialFlag();
}
