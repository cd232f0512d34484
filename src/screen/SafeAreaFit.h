// Keeps texts and controls out of the bands along the screen's top and bottom edges that a
// status bar, a camera hole or a gesture bar may cover (Scene::SafeInsets), while the pages'
// own colours still reach the edges. Applied when the object is shown and again in the late
// step of the first frame after each fit of the canvas (Scene::CanvasFits), so a screen that
// changes shape or a safe area the browser tells late is followed without placing every
// object again in every frame.
#pragma once

#include "platform/Component.h"

class SafeAreaFit : public Component {
  public:
    enum class Mode {
        // A page filling the screen: shrunk to the safe area.
        Inset,
        // A cover or background filling such a page: stretched back to the screen's edges.
        Bleed,
        // A band along an edge of such a page: a strip of the band's own picture and colour
        // beyond its outer edge (its local top when outerAtTop), as deep as the safe area's
        // band on whichever screen edge it lies toward.
        Strip,
        // Something resting on the bottom edge (the message banner): lifted above its band,
        // and margin more.
        Lift,
    };
    Mode mode = Mode::Inset;
    bool outerAtTop = false;  // Strip: the strip runs off the band's local top edge
    float margin = 0;         // Lift: canvas units above the safe area

    // Also called by the builder once, so the first frame is placed right.
    void Apply();

  protected:
    void Activated() override { Apply(); }
    void LateEveryFrame() override;

  private:
    long placedAtFit_ = -1;  // the canvas fit the late step last placed the object for
};
