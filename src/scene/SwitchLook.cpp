#include "scene/SwitchLook.h"

#include "platform/ImageElement.h"

void SwitchLook::Sync() {
    if (state && image) image->picture = state() ? on : off;
}
