// The versus game page, outside the menu hub; the multiplayer menu opens it.
#pragma once

class SceneObject;

// Builds the page (inactive) under root and returns its object.
SceneObject& BuildVersusPage(SceneObject& root);
