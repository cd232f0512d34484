// The background: the page blue with a lighter diagonal pattern that scrolls slowly, and the
// game's title above it.
#pragma once

class SceneObject;

SceneObject& BuildBackgroundPage(SceneObject& root);
SceneObject& BuildTitle(SceneObject& root);
