// Keeps one element's alpha in step with another's (a lock badge with its entry's cover, the
// pattern drawn on a page cover), scaled by a factor and clamped to 1.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class Graphic;

class AlphaFollower : public Component {
  public:
    Graphic* source = nullptr;
    Graphic* target = nullptr;
    float factor = 1;

    // Also called by the builder once, so the first frame is drawn right.
    void Sync();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("source", source);
        w.Need("target", target);
    }

  protected:
    void Activated() override { Sync(); }
    void LateEveryFrame() override { Sync(); }
};
