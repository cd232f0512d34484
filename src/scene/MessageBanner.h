// The message banner at the bottom of the screen, above every page.
#pragma once

class SceneObject;
class ShortMessageManager;

ShortMessageManager& BuildMessageBanner(SceneObject& root);
