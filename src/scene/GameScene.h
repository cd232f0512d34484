// Builds the game's whole scene: the camera, the background page and every page above it.
#pragma once

#include <string>

class Scene;

struct SceneConfig {
    std::string start;  // automation shortcut into a page ("" for the normal start)
    std::string ads;    // stand-in video behaviour for tests ("" for the normal one)
};

// Builds every object, wires references and bindings, then starts the scene. Returns false
// and sets error when the configuration cannot be honoured.
bool BuildGameScene(Scene& scene, const SceneConfig& config, std::string& error);
