// Writes the scene as JSON for automation: every object with its path, active flags, screen
// rectangle and the state of its elements.
#pragma once

#include <string>

class Scene;

std::string DumpScene(const Scene& scene);
std::string JsonEscape(const std::string& s);
