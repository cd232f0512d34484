/*
 * Starts the advertising service, shows a rewarded video on request and turns its result into a
 * log line plus either the registered reward or a short message. Only a video that finished pays
 * out.
 */
#include "single/AdManager.h"

#include "core/ShortMessageManager.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

AdManager* AdManager::manager = nullptr;

AdManager::~AdManager() {
    // A later manager may have taken the static pointer, so only its current holder clears it.
    if (manager == this) manager = nullptr;
}

void AdManager::Created() {
    manager = this;
    if (service->IsSupported() && !service->IsInitialized()) service->Initialize(gameId, false);
}

bool AdManager::bAdReady() const { return service->IsReady(kPlacement); }

void AdManager::ShowRewardedAd() {
    if (!bAdReady()) return;
    AdService::ShowOptions options;
    // The callback keeps a plain pointer to this manager, which must therefore still exist when
    // the service reports the result.
    options.resultCallback = [this](AdService::ShowResult r) { HandleShowResult(r); };
    service->Show(kPlacement, std::move(options));
}

void AdManager::HandleShowResult(AdService::ShowResult result) {
    Log& log = GetScene().GetPlatform().log;
    switch (result) {
        case AdService::ShowResult::Finished:
            log.Line("The ad was successfully shown.");
            // Calling an empty std::function throws, and none is set until a panel registers one.
            if (onVideoWatched) onVideoWatched();
            break;
        case AdService::ShowResult::Skipped:
            log.Line("The ad was skipped before reaching the end.");
            if (ShortMessageManager::manager)
                ShortMessageManager::manager->ShowShortMessage("Ad is Skipped");
            break;
        case AdService::ShowResult::Failed:
            log.Error("The ad failed to be shown.");
            if (ShortMessageManager::manager)
                ShortMessageManager::manager->ShowShortMessage("Ad Failed To Show");
            break;
    }
}
