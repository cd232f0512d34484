/*
 * Shifts a texture offset by elapsed time, so the speed is in texture widths per second whatever
 * the frame rate.
 */
#include "screen/OffsetScroller.h"

#include "platform/ImageElement.h"

void OffsetScroller::ScrollImage(float amount) {
    float dt = DeltaTime();
    current_x_offset += dt * amount;
    current_y_offset -= dt * amount;
    if (mate) mate->mainTextureOffset = {current_x_offset, current_y_offset};
    if (current_x_offset >= 1) current_x_offset -= 1;
    if (current_y_offset >= 1) current_y_offset -= 1;
}
