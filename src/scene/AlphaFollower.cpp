/*
 * Sets target's alpha to source's times factor, held within 0 to 1.
 */
#include "scene/AlphaFollower.h"

#include "platform/Graphic.h"

void AlphaFollower::Sync() {
    float a = source->colour.a * factor;
    target->colour.a = a > 1 ? 1 : (a < 0 ? 0 : a);
}
