#include "scene/FacingCopy.h"

#include <algorithm>

#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace {
void CopyGraphic(const SceneObject& from, SceneObject& to) {
    if (const auto* label = from.Get<TextLabel>()) {
        if (auto* copy = to.Get<TextLabel>()) {
            if (copy->text != label->text) copy->text = label->text;
            copy->fontSize = label->fontSize;
            copy->colour = label->colour;
        }
    }
    if (const auto* image = from.Get<ImageElement>()) {
        if (auto* copy = to.Get<ImageElement>()) {
            copy->picture = image->picture;
            copy->colour = image->colour;
            copy->SetFillAmount(image->FillAmount());
        }
    }
}

void CopyTree(const SceneObject& from, SceneObject& to, bool root, bool shown) {
    bool active = from.ActiveSelf() && (!root || shown);
    if (to.ActiveSelf() != active) to.SetActive(active);
    to.Rect().localScale = from.Rect().localScale;
    to.Rect().rotation = from.Rect().rotation;
    CopyGraphic(from, to);
    size_t n = std::min(from.Children().size(), to.Children().size());
    for (size_t i = 0; i < n; ++i) CopyTree(*from.Children()[i], *to.Children()[i], false, true);
}
}  // namespace

void FacingCopy::Sync() { CopyTree(*source, *target, true, !shown || shown()); }
