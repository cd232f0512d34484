/*
 * Draws a picture or a plain colour as quads in the element's rectangle, in the first way that
 * applies: tiled, nine-sliced, or one quad that a fill may cut. The aspect fit comes before that
 * choice and narrows the rectangle for all three. Local y runs up and uv y runs down, so the v
 * coordinates are flipped throughout.
 */
#include "platform/ImageElement.h"

#include <algorithm>
#include <cmath>

#include "platform/Picture.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"

void ImageElement::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

namespace {
// Draws the local rectangle [mn, mn+sz] with uv range [uv0, uv1] (uv y down).
void DrawLocalQuad(Renderer& r, const Picture* pic, const Affine& m, Vec2 mn, Vec2 sz, Vec2 uv0,
                   Vec2 uv1, Colour c, Vec2 pixelSize) {
    Vec2 corners[4] = {m.Apply(mn), m.Apply({mn.x + sz.x, mn.y}),
                       m.Apply({mn.x + sz.x, mn.y + sz.y}), m.Apply({mn.x, mn.y + sz.y})};
    // Same order as the corners, starting at the lowest local x and y, which therefore takes the
    // larger v.
    Vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
    r.DrawQuad(pic, corners, uvs, c, pixelSize);
}
// The length of the transformed unit axis, so a rotation doesn't change it: a = 0, b = 2 still
// gives 2 for x.
float AxisScale(const Affine& m, bool yAxis) {
    return yAxis ? std::sqrt(m.c * m.c + m.d * m.d) : std::sqrt(m.a * m.a + m.b * m.b);
}
}  // namespace

void ImageElement::Draw(Renderer& renderer, const Affine& m) const {
    Colour c = colour * stateTint;
    if (c.a <= 0.f) return;
    Vec2 size = Rect().Size();
    Vec2 mn = Rect().LocalMin();
    if (picture && preserveAspect && picture->Width() > 0 && picture->Height() > 0) {
        float pa = picture->Width() / picture->Height();
        // A rectangle without height takes the picture's own ratio, which avoids dividing by zero.
        float ra = size.y != 0 ? size.x / size.y : pa;
        Vec2 fitted = ra > pa ? Vec2{size.y * pa, size.y} : Vec2{size.x, size.x / pa};
        // Centres the fitted picture: a square one in 200 by 100 becomes 100 by 100 and moves 50
        // to the right.
        mn = mn + (size - fitted) * 0.5f;
        size = fitted;
    }
    // Taken before the fill cuts the size, so the pixel size passed on stays the same while the
    // fill amount changes.
    Vec2 pixelSize{size.x * AxisScale(m, false), size.y * AxisScale(m, true)};

    // Tiling is tested first and returns, so an image set up for it ignores slicing and fill.
    if (material && picture && tileSize.x > 0 && tileSize.y > 0) {
        // Repeat the picture across the rectangle; the offset moves the texture by whole
        // tiles per unit, as a texture offset does on a repeating texture.
        Vec2 off = material->mainTextureOffset;
        // Taking off the floor leaves a fraction from 0 up to 1, also for a negative offset: -0.25
        // gives 0.75 of a tile. The loops thus start at or just before the rectangle's edge and
        // leave no gap there.
        float ox = (off.x - std::floor(off.x)) * tileSize.x;
        float oy = (off.y - std::floor(off.y)) * tileSize.y;
        Vec2 tpx{tileSize.x * AxisScale(m, false), tileSize.y * AxisScale(m, true)};
        for (float y = mn.y - oy; y < mn.y + size.y; y += tileSize.y) {
            for (float x = mn.x - ox; x < mn.x + size.x; x += tileSize.x) {
                // Cuts the tile to the rectangle, and the uv range below by the same share. With
                // tiles 100 wide, the edge at 0 and an offset of 0.25, the first tile starts at
                // -25, shows 0 to 75 and takes u from 0.25 to 1.
                float x0 = std::max(x, mn.x), x1 = std::min(x + tileSize.x, mn.x + size.x);
                float y0 = std::max(y, mn.y), y1 = std::min(y + tileSize.y, mn.y + size.y);
                if (x1 <= x0 || y1 <= y0) continue;
                Vec2 uv0{(x0 - x) / tileSize.x, 1 - (y1 - y) / tileSize.y};
                Vec2 uv1{(x1 - x) / tileSize.x, 1 - (y0 - y) / tileSize.y};
                DrawLocalQuad(renderer, picture, m, {x0, y0}, {x1 - x0, y1 - y0}, uv0, uv1, c, tpx);
            }
        }
        return;
    }

    if (picture && sliceBorder > 0 && fillMethod == FillMethod::None && picture->Width() > 0 &&
        picture->Height() > 0) {
        DrawSliced(renderer, m, mn, size, c);
        return;
    }

    Vec2 uv0{0, 0}, uv1{1, 1};
    Vec2 drawMin = mn, drawSize = size;
    // Rectangle and uv range shrink together, so the picture is cut off and not squeezed. At width
    // 200, amount 0.25 and origin 1, the quad is 50 wide, starts 150 in and takes u from 0.75 to
    // 1.
    if (fillMethod == FillMethod::Horizontal) {
        drawSize.x = size.x * fillAmount_;
        if (fillOrigin == 1) {
            drawMin.x = mn.x + size.x - drawSize.x;
            uv0.x = 1 - fillAmount_;
        } else {
            uv1.x = fillAmount_;
        }
    } else if (fillMethod == FillMethod::Vertical) {
        drawSize.y = size.y * fillAmount_;
        if (fillOrigin == 1) {
            drawMin.y = mn.y + size.y - drawSize.y;
            uv1.y = fillAmount_;  // top part of the picture
        } else {
            uv0.y = 1 - fillAmount_;
        }
    }
    if (drawSize.x <= 0 || drawSize.y <= 0) return;
    DrawLocalQuad(renderer, picture, m, drawMin, drawSize, uv0, uv1, c, pixelSize);
}

bool ImageElement::HidesScreen(const Affine& m, Vec2 screen) const {
    // A picture may have transparent pixels, so only a plain opaque colour can answer yes.
    if (picture || (colour * stateTint).a < 1.f) return false;
    if (fillMethod != FillMethod::None && fillAmount_ < 1.f) return false;
    if (m.b != 0.f || m.c != 0.f) return false;  // turned or sheared
    Vec2 mn = Rect().LocalMin(), size = Rect().Size();
    Vec2 p0 = m.Apply(mn), p1 = m.Apply(mn + size);
    // A negative scale swaps the two corners, hence the min and max.
    return std::min(p0.x, p1.x) <= 0 && std::min(p0.y, p1.y) <= 0 &&
           std::max(p0.x, p1.x) >= screen.x && std::max(p0.y, p1.y) >= screen.y;
}

void ImageElement::DrawSliced(Renderer& renderer, const Affine& m, Vec2 mn, Vec2 size,
                              Colour c) const {
    // Edges in canvas units, never more than half the rectangle, and the matching uv edges.
    float bx = std::min(sliceBorder * sliceScale, size.x * 0.5f);
    float by = std::min(sliceBorder * sliceScale, size.y * 0.5f);
    // Derived from the limited border, so a narrow rectangle cuts the corners and keeps their
    // scale: border 20 at scale 1 in a width of 30 gives bx 15, and u 0.15 for a picture 100 wide.
    float ux = bx / sliceScale / picture->Width(), uy = by / sliceScale / picture->Height();
    // The picture is rasterised at the size its edges are drawn at.
    Vec2 pixelSize{picture->Width() * sliceScale * AxisScale(m, false),
                   picture->Height() * sliceScale * AxisScale(m, true)};
    const float xs[4] = {mn.x, mn.x + bx, mn.x + size.x - bx, mn.x + size.x};
    const float ys[4] = {mn.y, mn.y + by, mn.y + size.y - by, mn.y + size.y};
    const float us[4] = {0, ux, 1 - ux, 1};
    const float vs[4] = {1, 1 - uy, uy, 0};  // uv y runs down, local y up
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
            // The middle strip is empty when the two borders meet.
            if (w <= 0 || h <= 0) continue;
            DrawLocalQuad(renderer, picture, m, {xs[i], ys[j]}, {w, h}, {us[i], vs[j + 1]},
                          {us[i + 1], vs[j]}, c, pixelSize);
        }
    }
}
