// Scrolls the background's repeating texture diagonally without end.
#pragma once

#include "platform/Component.h"

struct Material;

class OffsetScroller : public Component {
  public:
    float current_x_offset = 0;
    float current_y_offset = 0;
    float speed = 0.01f;
    Material* mate = nullptr;

    void ScrollImage(float amount);

  protected:
    void EveryFrame() override { ScrollImage(speed); }
};
