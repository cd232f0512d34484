// The time-attack game page, outside the menu hub; the multiplayer menu opens it when time
// attack is chosen. Until the race itself is built it holds its heading and a back button
// that returns to the multiplayer menu.
#pragma once

class SceneObject;

// Builds the page (inactive) under root and returns its object.
SceneObject& BuildTimeAttackPage(SceneObject& root);
