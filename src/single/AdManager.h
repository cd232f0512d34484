// The rewarded video that buys a retry after a lost single-player game: asks the
// advertising service whether a video is ready, shows it, and acts on its outcome.
#pragma once

#include <functional>
#include <string>

#include "platform/AdService.h"
#include "platform/Component.h"
#include "platform/Wiring.h"

class AdManager : public Component {
  public:
    // Set when it is created, cleared when it is destroyed.
    static AdManager* manager;

    // Set by the scene builder.
    AdService* service = nullptr;
    // What a video watched to the end buys, registered by the panel that offers it (the
    // single-player end panel's retry); none until that panel has been opened.
    std::function<void()> onVideoWatched;

    // The service's identifier for this game, and the one placement it uses.
    std::string gameId = "3016714";
    static constexpr const char* kPlacement = "rewardedVideo";

    ~AdManager() override;

    // Called by the end panel when it opens.
    bool bAdReady() const;
    bool CheckIfAdIsReady() const { return bAdReady(); }
    // Called by the end panel's retry button: shows the video when one is ready.
    void ShowRewardedAd();
    // Called by the service, on the main loop, once the video has closed.
    void HandleShowResult(AdService::ShowResult result);

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override { w.Need("service", service); }

  protected:
    void Created() override;
};
