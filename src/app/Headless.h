// The headless driver: fixed frame times, the script's events, screenshots and scene dumps,
// with no window and no sound card.
#pragma once

#include <vector>

#include "app/Options.h"
#include "app/Script.h"

class Platform;
class Scene;

namespace app {

// Runs the built scene for the frames the options ask for; the process exit code (2 when a
// scripted press finds no object or a screenshot or dump cannot be written).
int RunHeadless(const AppOptions& o, Platform& platform, Scene& scene,
                const std::vector<ScriptEvent>& script);

}  // namespace app
