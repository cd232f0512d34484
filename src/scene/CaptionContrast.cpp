/*
 * Chooses between two caption colours by how bright the ground looks on screen.
 */
#include "scene/CaptionContrast.h"

#include "platform/ImageElement.h"
#include "platform/TextLabel.h"

float CaptionContrast::GroundBrightness() const {
    Colour c = ground->colour * ground->stateTint;
    float a = Clamp01(c.a);
    auto mix = [&](float v, float b) { return v * a + b * (1 - a); };
    return 0.2126f * mix(c.r, backdrop.r) + 0.7152f * mix(c.g, backdrop.g) +
           0.0722f * mix(c.b, backdrop.b);
}

void CaptionContrast::Sync() {
    // Black at alpha 0.4 over a white backdrop gives 0.6, so onLight is kept.
    Colour want = GroundBrightness() < 0.55f ? onDark : onLight;
    want.a = caption->colour.a;  // an animation may be fading the caption
    caption->colour = want;
}
