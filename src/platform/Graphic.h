// A component that draws inside its object's rectangle and may take pointer input.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class Renderer;

class Graphic : public Component {
  public:
    Colour colour = Colour::White();
    bool raycastTarget = true;  // whether presses stop at this element

    // Draws with localToScreen mapping this element's local space (origin at its pivot) to
    // screen pixels; tint multiplies colour (a button's state).
    virtual void Draw(Renderer& renderer, const Affine& localToScreen) const = 0;
    // Extra tint applied by a button in its pressed or disabled state.
    Colour stateTint = Colour::White();
};
