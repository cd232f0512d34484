#include "scene/SinglePlayerPageServices.h"

#include "platform/AdService.h"
#include "platform/ParticleEmitter.h"
#include "platform/SceneObject.h"
#include "single/AdManager.h"
#include "round/ParticleSystemManager.h"

bool BuildAdObjects(SceneObject& root, const std::string& mode, AdObjects& out) {
    AdService::Mode m;
    if (!AdService::ParseMode(mode, m)) return false;
    SceneObject& obj = root.AddChild("Ads");
    // The service first, so it is set up before the manager initialises it.
    auto& service = obj.Add<AdService>();
    service.mode = m;
    service.placements.push_back(AdManager::kPlacement);
    auto& manager = obj.Add<AdManager>();
    manager.service = &service;
    out.service = &service;
    out.manager = &manager;
    return true;
}

ParticleSystemManager::Emitters BuildConfetti(SceneObject& parent) {
    SceneObject& obj = parent.AddChild("Confetti");
    obj.Rect().Stretch();
    // Just outside the bottom and top edges of the camera's view, shooting inward.
    SceneObject& bottom = obj.AddChild("Bottom");
    auto& bot = bottom.Add<ParticleEmitter>();
    bot.position = {0, -6.05f, 56};
    bot.rotation = {-90, 0, 0};
    bot.gravityModifier = 1;
    SceneObject& top = obj.AddChild("Top");
    auto& tp = top.Add<ParticleEmitter>();
    tp.position = {0, 6.05f, 56};
    tp.rotation = {90, 0, 0};
    tp.gravityModifier = 0.6f;
    tp.speedMin = 3;
    tp.speedMax = 8;
    return {&bot, &tp};
}
