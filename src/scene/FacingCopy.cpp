/*
 * Mirrors one object tree onto another through a flat list of matched pairs. Sync lists the pairs
 * on its first run, or when source or target changes, and then copies state one way, from source
 * to target. The pairs hold plain pointers, so listed objects must stay alive, and children added
 * later go unnoticed until the trees are listed again.
 */
#include "scene/FacingCopy.h"

#include <algorithm>

#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"

namespace {
// Lists each object of the two trees side by side in the order they are walked (an object
// before its children), with the label and image each has, so a frame's copy looks nothing
// up.
void ListPairs(const SceneObject& from, SceneObject& to, std::vector<FacingCopy::Pair>& out) {
    FacingCopy::Pair pair{&from, &to, nullptr, nullptr, nullptr, nullptr};
    if (const auto* label = from.Get<TextLabel>()) {
        if (auto* copy = to.Get<TextLabel>()) pair.fromLabel = label, pair.toLabel = copy;
    }
    if (const auto* image = from.Get<ImageElement>()) {
        if (auto* copy = to.Get<ImageElement>()) pair.fromImage = image, pair.toImage = copy;
    }
    out.push_back(pair);
    // Children are matched by position; if one side has more, the surplus is left alone.
    size_t n = std::min(from.Children().size(), to.Children().size());
    for (size_t i = 0; i < n; ++i) ListPairs(*from.Children()[i], *to.Children()[i], out);
}
}  // namespace

void FacingCopy::Sync() {
    if (listedSource_ != source || listedTarget_ != target) {
        pairs_.clear();
        ListPairs(*source, *target, pairs_);
        listedSource_ = source, listedTarget_ = target;
    }
    bool rootShown = !shown || shown();
    for (size_t i = 0; i < pairs_.size(); ++i) {
        const Pair& p = pairs_[i];
        // Entry 0 is the root, so shown hides the whole copy there while the objects below keep
        // following their own flags.
        bool active = p.from->ActiveSelf() && (i > 0 || rootShown);
        if (p.to->ActiveSelf() != active) p.to->SetActive(active);
        p.to->Rect().localScale = p.from->Rect().localScale;
        p.to->Rect().rotation = p.from->Rect().rotation;
        if (p.toLabel) {
            if (p.toLabel->text != p.fromLabel->text) p.toLabel->text = p.fromLabel->text;
            p.toLabel->fontSize = p.fromLabel->fontSize;
            p.toLabel->colour = p.fromLabel->colour;
        }
        if (p.toImage) {
            p.toImage->picture = p.fromImage->picture;
            p.toImage->colour = p.fromImage->colour;
            p.toImage->SetFillAmount(p.fromImage->FillAmount());
        }
    }
}
