// Confetti: fires the bottom or the top emitter when a game ends on a new best or a race is
// won. Each end panel draws its confetti among its own children (behind its words), so the
// emitters live on the panels; the manager itself lives for the whole run.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Wiring.h"

class ParticleEmitter;

class ParticleSystemManager : public Component {
  public:
    // The confetti; set when it is created, cleared when it is destroyed.
    static ParticleSystemManager* manager;

    // Set by the scene builder.
    ParticleEmitter* partBot = nullptr;
    ParticleEmitter* partTop = nullptr;
    // The emitters of further end panels; StartConfetti fires the pair that is shown, and
    // partBot and partTop when none is.
    struct Emitters {
        ParticleEmitter* bot = nullptr;
        ParticleEmitter* top = nullptr;
    };
    std::vector<Emitters> panelEmitters;

    ~ParticleSystemManager() override;

    // Called by the end panels: true fires the bottom emitter, false the top one.
    void StartConfetti(bool bBotTrue);
    // Fires the bottom emitter alternately from below (rising) and from above (falling).
    void StartParticles();

    bool BotNext() const { return bBot; }

    // The pointers the scene builder sets, checked when the scene is built (each panel's
    // pair as well).
    void Needs(Wiring& w) const override {
        w.Need("partBot", partBot);
        w.Need("partTop", partTop);
        for (const Emitters& pair : panelEmitters) {
            w.Need("panelEmitters.bot", pair.bot);
            w.Need("panelEmitters.top", pair.top);
        }
    }

  protected:
    void Created() override;

  private:
    int Count();
    bool bBot = true;
};
