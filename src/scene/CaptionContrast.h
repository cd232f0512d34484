// Keeps a caption readable on its button: when the button's image is drawn dark (a dimmed
// retry with no video to offer), the caption turns light, and back when it brightens.
#pragma once

#include "look/Palette.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Wiring.h"

class ImageElement;
class TextLabel;

class CaptionContrast : public Component {
  public:
    const ImageElement* ground = nullptr;
    TextLabel* caption = nullptr;
    Colour onLight = palette::caption;
    Colour onDark{0.92f, 0.95f, 1.0f, 1};
    Colour backdrop = Colour::White();  // what shows through a translucent ground

    // Also called by the builder once, so the first frame is drawn right.
    void Sync();
    // Brightness of the ground as drawn over the backdrop (0 black to 1 white).
    float GroundBrightness() const;

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("ground", ground);
        w.Need("caption", caption);
    }

  protected:
    void Activated() override { Sync(); }
    void LateEveryFrame() override { Sync(); }
};
