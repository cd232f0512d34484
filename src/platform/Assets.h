// Loads and owns the game's pictures, sounds and font by name. A missing asset logs one
// line naming it and stands in as null (nothing is drawn or heard).
#pragma once

#include <deque>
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
    // "sounds/NAME.ogg" (Ogg Vorbis) or "sounds/NAME.wav": a clip that knows its length at
    // once from the file's headers and is read when first played (decoded whole, or streamed
    // when it is longer than kLongestDecodedSound); silent without a device.
    const SoundClip* GetSound(const std::string& name);
    // The sounds folder fills in after the start (a web page fetches the sounds after its
    // first frame): a sound not there yet is a silent clip that waits for its file, and
    // nothing is logged for it until SoundsArrived.
    void AwaitSounds() { awaitingSounds_ = true; }
    bool AwaitingSounds() const { return awaitingSounds_; }
    // The sounds are in their folder now: every waiting clip takes its file (read ahead one a
    // frame by DecodeNext, as at a start) or, when it has none, is logged as missing.
    void SoundsArrived();
    // Reads one clip that has not been read yet, ahead of its first play; the loop calls it
    // once per presented frame. False when every clip has been read.
    bool DecodeNext();
    // How many clips have been read so far (ahead of time or at their first play).
    int SoundsRead() const {
        int n = 0;
        for (const auto& [name, clip] : sounds_) n += clip && clip->Loaded() ? 1 : 0;
        return n;
    }
    const Font* DefaultFont() const { return font_.get(); }

    // Where the asset folder is: an explicit one, next to the binary, or the source tree.
    static std::string Locate(const std::string& explicitDirectory);
    // What the folder lacks for the game to start, as the end of a sentence naming it
    // ("does not exist", "has no font Comfortaa-Bold.ttf, no art folder"); empty when it has
    // the font (one SDL_ttf opens and that draws every printable ASCII character, or whose
    // content passed that check before, as FontFacts keeps it), the art and the sounds
    // folder. A single missing or damaged picture or sound is no reason to stop.
    static std::string Lacks(const std::string& directory);
    static constexpr const char* kFontFile = "Comfortaa-Bold.ttf";
    // The limits a picture is held to (one over them logs one line naming the file and is
    // left out): each side of its size, and an SVG file's bytes.
    static constexpr float kMaxPictureSide = 4096;
    static constexpr size_t kMaxSvgBytes = 256u << 10;
    // Seconds: a longer sound (the tune) streams as the mixer's music instead of being
    // decoded whole; every effect and call is far shorter.
    static constexpr float kLongestDecodedSound = 10;

  private:
    // NAME's file and what is read from its headers; false when it has none or it is refused,
    // with the line to log (path left empty when there is no file).
    bool FindSound(const std::string& name, std::string& path, float& length, bool& streamed,
                   std::string& problem) const;

    Log* log_;
    bool awaitingSounds_ = false;
    std::string dir_;
    std::unique_ptr<Font> font_;
    std::map<std::string, std::unique_ptr<Picture>> pictures_;
    std::map<std::string, std::unique_ptr<SoundClip>> sounds_;
    std::deque<const SoundClip*> pending_;  // clips not read yet, in the order asked for
};
