// Objects of the single-player game built apart from its page layout: the rewarded-video
// service and its manager (outside the page, for the whole run), and the end panel's confetti.
#pragma once

#include <string>

#include "round/ParticleSystemManager.h"

class AdManager;
class AdService;
class SceneObject;

struct AdObjects {
    AdService* service = nullptr;
    AdManager* manager = nullptr;
};

// mode: "" for the normal stand-in, or "ready", "none", "skip", "fail"; false when unknown.
bool BuildAdObjects(SceneObject& root, const std::string& mode, AdObjects& out);
// The confetti's two emitters, as a child of parent; drawn in its place among parent's
// children.
ParticleSystemManager::Emitters BuildConfetti(SceneObject& parent);
