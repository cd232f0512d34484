/*
 * Polls the setting every late frame to choose the picture.
 */
#include "scene/SwitchLook.h"

#include "platform/ImageElement.h"

// An empty state would throw here.
void SwitchLook::Sync() { image->picture = state() ? on : off; }
