// The stand-in rewarded video: a full-screen page that plays a few seconds of the game's own
// artwork with a countdown, and can be skipped. It reports to the advertising stand-in when
// it closes.
#pragma once

#include <vector>

#include "platform/AdService.h"
#include "platform/Component.h"
#include "platform/Wiring.h"

class ImageElement;
class Picture;
class SceneObject;
class TextLabel;

class AdVideoPlayer : public Component {
  public:
    // Set by the scene builder.
    AdService* service = nullptr;
    TextLabel* countdownText = nullptr;
    ImageElement* artImage = nullptr;
    std::vector<const Picture*> frames;  // the artwork shown in turn
    float length = 5.0f;                 // seconds until the video has been watched
    float frameTime = 0.5f;              // seconds each picture stays

    // Opens the page for one video (the service's presenter).
    bool Present();
    // The skip button.
    void Skip();
    float Remaining() const { return remaining_; }

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("service", service);
        w.Need("countdownText", countdownText);
        w.Need("artImage", artImage);
    }

  protected:
    void EveryFrame() override;

  private:
    void Close(AdService::ShowResult result);
    void ShowFrame();
    float remaining_ = 0;
    float watched_ = 0;
    bool open_ = false;
};

// Builds the page (inactive) under root and makes it the service's video player.
AdVideoPlayer& BuildAdVideoPage(SceneObject& root, AdService& service);
