/*
 * Calls pick on the first sync, even for empty text, then only on changes.
 */
#include "scene/PictureByText.h"

#include "platform/ImageElement.h"
#include "platform/TextLabel.h"

void PictureByText::Sync() {
    if (synced_ && source->text == shown_) return;
    shown_ = source->text;
    synced_ = true;
    target->picture = pick(shown_);
}
