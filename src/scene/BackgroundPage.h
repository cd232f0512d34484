// The background: the page blue with a lighter diagonal pattern that scrolls slowly.
#pragma once

class SceneObject;

SceneObject& BuildBackgroundPage(SceneObject& root);
