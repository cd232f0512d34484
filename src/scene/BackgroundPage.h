// The background: the page blue with a lighter diagonal pattern that scrolls slowly.
#pragma once

class SceneObject;
struct Material;

SceneObject& BuildBackgroundPage(SceneObject& root);
// The scrolling pattern's material, for covers that must look exactly like the background
// (null without a background).
Material* BackgroundPattern(SceneObject* background);
