// Loads and owns the game's pictures, sounds and font by name. A missing asset logs one
// line naming it and stands in as null (nothing is drawn or heard).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Picture.h"
#include "platform/Sound.h"

class Log;

class Assets {
  public:
    Assets(Log& log, std::string directory);
    const std::string& Directory() const { return dir_; }

    // "art/NAME.svg" or "art/NAME.png"; a missing one logs once and draws nothing.
    const Picture* GetPicture(const std::string& name);
    // "sounds/NAME.wav" or "sounds/NAME.ogg"; needs the audio device to be open to decode,
    // otherwise a clip with the file's length but no samples stands in.
    const SoundClip* GetSound(const std::string& name);
    const Font* DefaultFont() const { return font_.get(); }

    // Where the asset folder is: an explicit one, next to the binary, or the source tree.
    static std::string Locate(const std::string& explicitDirectory);

  private:
    Log* log_;
    std::string dir_;
    std::unique_ptr<Font> font_;
    std::map<std::string, std::unique_ptr<Picture>> pictures_;
    std::map<std::string, std::unique_ptr<SoundClip>> sounds_;
};
