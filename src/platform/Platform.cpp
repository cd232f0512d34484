/*
 * Builds the services from the options. Members are initialised in the header's order, not this
 * list's; log must stay declared before browser and assets, which are handed it while they are
 * constructed.
 */
#include "platform/Platform.h"

Platform::Platform(const PlatformOptions& o)
    : options_(o),
      random(o.hasSeed ? o.seed : std::random_device{}()),
      storage(o.dataDirectory, o.files),
      browser(log, o.openBrowser),
      assets(log, Assets::Locate(o.assetDirectory)) {
    log.SetEcho(o.echoLog);
    if (!o.saveOwnedElsewhere.empty()) storage.NotOwned(o.saveOwnedElsewhere);
    screen.width = o.screenWidth;
    screen.height = o.screenHeight;
    screen.safeTop = o.safeTop;
    screen.safeBottom = o.safeBottom;
    if (o.soundsArriveLater) assets.AwaitSounds();
    if (o.audio && !o.openAudioLater) audio.Open(log);
}

Platform::~Platform() = default;
