/*
 * Fires confetti as one burst of random size per call. Both ways in share bBot: StartConfetti
 * stores its argument there, while StartParticles reads it to choose a side and then flips it.
 */
#include "round/ParticleSystemManager.h"

#include "platform/ParticleEmitter.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

ParticleSystemManager* ParticleSystemManager::manager = nullptr;

ParticleSystemManager::~ParticleSystemManager() {
    // Only the registered manager clears the pointer, so destroying an older one leaves its
    // successor in place.
    if (manager == this) manager = nullptr;
}

void ParticleSystemManager::Created() { manager = this; }

int ParticleSystemManager::Count() { return GetScene().GetPlatform().random.Range(50, 150); }

void ParticleSystemManager::StartConfetti(bool bBotTrue) {
    bBot = bBotTrue;
    ParticleEmitter* e = bBot ? partBot : partTop;
    for (const Emitters& pair : panelEmitters) {
        ParticleEmitter* shown = bBot ? pair.bot : pair.top;
        // The first pair whose emitter on the wanted side is active wins; later pairs are not
        // looked at.
        if (shown->Object().ActiveInHierarchy()) {
            e = shown;
            break;
        }
    }
    e->Emit(Count());
}

void ParticleSystemManager::StartParticles() {
    if (bBot) {
        partBot->position = {0, -6.05f, 56};
        partBot->rotation = {-90, 0, 0};
        partBot->gravityModifier = 2;
    } else {
        partBot->position = {0, 6.05f, 56};
        partBot->rotation = {90, 0, 0};
        partBot->gravityModifier = -2;
    }
    partBot->Emit(Count());
    bBot = !bBot;
}
