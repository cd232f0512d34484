// Runs the game: the windowed loop on SDL2, or the headless driver with a fixed frame time,
// scripted input, screenshots and scene dumps.
#pragma once

#include <string>

#include "app/Options.h"

class FileSystem;

// Returns the process exit code: 0 on a normal end, 1 when the game cannot start (no display),
// 2 for bad options, input files or an asset folder without what the game needs. The save
// file goes through files (null: the operating system's; tests inject faults).
int RunApp(const AppOptions& options, FileSystem* files = nullptr);

struct SDL_Surface;
// The window's icon, drawn from the asset folder's art/app_icon.svg; null (and why, in
// error) when it cannot be read. The caller frees it.
SDL_Surface* LoadWindowIcon(const std::string& assetDirectory, std::string& error);
