// Keeps a copy of a display in step with the display itself, for the player across the
// device: the copy is built with the same builder (the same objects in the same order) and
// placed where that player reads it; every late step copies each object's active flag, size
// and turn, and its image's picture, colour and fill or its label's text, size and colour.
// The copy's own components (an animation player, a heart controller) are never driven.
#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Wiring.h"

class SceneObject;
class TextLabel;
class ImageElement;

class FacingCopy : public Component {
  public:
    SceneObject* source = nullptr;
    SceneObject* target = nullptr;
    // When set and false, the copy is hidden whatever the display shows.
    std::function<bool()> shown;

    // Also called by the builder once, so the first frame is drawn right.
    void Sync();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("source", source);
        w.Need("target", target);
    }

    // An object of the display and its copy, with the label and image they both have.
    struct Pair {
        const SceneObject* from;
        SceneObject* to;
        const TextLabel* fromLabel;
        TextLabel* toLabel;
        const ImageElement* fromImage;
        ImageElement* toImage;
    };

  protected:
    void Activated() override { Sync(); }
    void LateEveryFrame() override { Sync(); }

  private:
    // The two trees are built once and keep their objects, so they are listed at the first
    // copy (and again only if the builder points the copy at other trees).
    std::vector<Pair> pairs_;
    const SceneObject* listedSource_ = nullptr;
    const SceneObject* listedTarget_ = nullptr;
};
