// Builds the game's whole scene: the camera, the background page and every page above it.
#pragma once

#include <functional>
#include <string>

class Scene;

struct SceneConfig {
    std::string start;  // automation shortcut into a page ("" for the normal start)
    std::string ads;    // stand-in video behaviour for tests ("" for the normal one)
    // Runs once every object is built and wired, just before the wiring is checked (tests
    // undo a piece of wiring here to see the build refuse it).
    std::function<void(Scene&)> afterWiring = nullptr;
};

// Where an automation shortcut opens the game: a single-player game ("single:MODE:STAGE",
// MODE 1 to 3, STAGE 0 to 10), a versus or time-attack game ("versus:MODE",
// "timeattack:MODE"), the multiplayer menu ("multi") or the main menu ("menu"), past the
// warning and the intro.
struct StartShortcut {
    enum class Page { Single, Versus, TimeAttack, Multi, Menu };
    Page page = Page::Single;
    int mode = 0;
    int stage = 0;
};

// Reads a shortcut; false, with error set to one line naming the option, when it is
// malformed.
bool ParseStartShortcut(const std::string& start, StartShortcut& out, std::string& error);

// Builds every object, wires references and bindings, checks that every pointer a component
// needs is set (CheckWiring), then starts the scene. Returns false and sets error when the
// configuration cannot be honoured or a pointer is missing (one line per pointer, naming the
// component, its object and the pointer); the scene is then not started.
bool BuildGameScene(Scene& scene, const SceneConfig& config, std::string& error);

// The name every file the game keeps in its save folder starts with (the save, its
// temporary files, the copies of bad records kept aside).
const char* SaveFileName();
