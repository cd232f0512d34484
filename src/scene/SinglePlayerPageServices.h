// The long-lived objects of the single-player game that sit outside its page: the
// rewarded-video service and its manager, and the confetti above every page.
#pragma once

#include <string>

class AdManager;
class AdService;
class ParticleSystemManager;
class SceneObject;

struct AdObjects {
    AdService* service = nullptr;
    AdManager* manager = nullptr;
};

// mode: "" for the normal stand-in, or "ready", "none", "skip", "fail"; false when unknown.
bool BuildAdObjects(SceneObject& root, const std::string& mode, AdObjects& out);
ParticleSystemManager& BuildConfetti(SceneObject& root);
