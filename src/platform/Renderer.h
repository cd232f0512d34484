// What drawing needs from a backend. Corners are screen pixels (origin top-left) in the order
// bottom-left, bottom-right, top-right, top-left of the element; uv (0,0) is the picture's
// top-left. Drawing reads the scene and never changes it.
#pragma once

#include <string>

#include "platform/Math.h"

class Picture;
class Font;

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual Vec2 OutputSize() const = 0;
    // A picture (or a plain quad when picture is null) tinted by colour. pixelSize is the size
    // the whole picture would have on screen, for rasterising vector art sharply.
    virtual void DrawQuad(const Picture* picture, const Vec2 corners[4], const Vec2 uvs[4],
                          Colour colour, Vec2 pixelSize) = 0;
    // The size in pixels of one line of text at a pixel height.
    virtual Vec2 MeasureText(const Font* font, const std::string& line, int pixelHeight) = 0;
    // One line of text filling the quad given by corners.
    virtual void DrawText(const Font* font, const std::string& line, int pixelHeight,
                          const Vec2 corners[4], Colour colour) = 0;
    // Limits drawing to a screen rectangle (inside any enclosing one) until the matching
    // PopClip. A backend without clipping draws everything.
    virtual void PushClip(Vec2 min, Vec2 max) { (void)min, (void)max; }
    virtual void PopClip() {}
    // Makes ready what drawing this quad would take (a picture rasterised at the size the
    // quad gives it; with moving, what drawing it while its size moves a little about that
    // size takes) without drawing anything, so its first real draw costs no more than a
    // later one. A backend that keeps nothing between frames does nothing.
    virtual void PrepareQuad(const Picture* picture, const Vec2 corners[4], const Vec2 uvs[4],
                             Vec2 pixelSize, bool moving) {
        (void)picture, (void)corners, (void)uvs, (void)pixelSize, (void)moving;
    }
    // Makes ready a line of text in colour at every pixel height drawing it from pxLow to
    // pxHigh would take (a call punching in from pxHigh to its rest at pxLow), without drawing.
    virtual void PrepareText(const Font* font, const std::string& line, int pxLow, int pxHigh,
                             Colour colour) {
        (void)font, (void)line, (void)pxLow, (void)pxHigh, (void)colour;
    }
};
