// An image: a picture or a plain colour in its rectangle, tinted by colour, with optional
// horizontal or vertical fill and a tiled mode whose offset a material can scroll.
#pragma once

#include <vector>

#include "platform/Graphic.h"

class Picture;

// A material shared by images that repeat a texture (the scrolling background).
struct Material {
    Vec2 mainTextureOffset{0, 0};
};

class ImageElement : public Graphic {
  public:
    enum class FillMethod { None, Horizontal, Vertical };

    const Picture* picture = nullptr;  // null draws a plain colour
    // Other pictures the game puts in `picture` while it plays (a hand's other shapes, a
    // result's other mark): Scene::AskPrepare makes them ready at this image's size too.
    std::vector<const Picture*> alsoShown;
    // Other sizes the game gives it while it plays, as factors of its size when made ready
    // (a hand button grown when picked, shrunk while pressed): Scene::AskPrepare makes its
    // pictures ready at each of them too.
    std::vector<float> alsoScaled;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;  // 0: left or bottom, 1: right or top
    bool preserveAspect = false;
    // Nine-slice drawing: this many picture units along each edge keep their shape (corners
    // unstretched), drawn at sliceScale canvas units per picture unit; only the middle
    // stretches. 0 stretches the whole picture. Not combined with fill or tiling.
    float sliceBorder = 0;
    float sliceScale = 1;
    // Tiled drawing: the picture repeats every tileSize canvas units, shifted by the material's
    // main-texture offset (in tiles).
    Material* material = nullptr;
    Vec2 tileSize{0, 0};
    Material localMaterial;  // a material of this image's own, for material to point at

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    void Draw(Renderer& renderer, const Affine& localToScreen) const override;
    // A plain opaque colour, upright and reaching past every edge of the screen.
    bool HidesScreen(const Affine& localToScreen, Vec2 screenSize) const override;

  private:
    void DrawSliced(Renderer& renderer, const Affine& m, Vec2 mn, Vec2 size, Colour c) const;
    float fillAmount_ = 1;
};
