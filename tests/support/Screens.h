// The screens the look is checked on (a 16:9 phone, a tall phone, a tablet), and rectangles
// of scene objects in canvas units for comparing where things lie.
#pragma once

#include <ostream>

#include "platform/RectElement.h"
#include "platform/SceneObject.h"

struct ScreenCase {
    const char* name;
    int width, height;
};
inline void PrintTo(const ScreenCase& s, std::ostream* os) { *os << s.name; }
inline const ScreenCase kScreens[] = {
    {"Phone16x9", 540, 960}, {"TallPhone", 1080, 2400}, {"Tablet", 1536, 2048}};

// An upright rectangle in canvas units (y up): the bounds of an object's corners, so a
// rotated or scaled object is covered whole.
struct Box {
    float left, bottom, right, top;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    bool Inside(const Box& o) const {
        return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
    }
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};
inline Box BoxOf(SceneObject& o) {
    Vec2 c[4];
    o.Rect().CanvasCorners(c);
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vec2& p : c) {
        b.left = p.x < b.left ? p.x : b.left;
        b.right = p.x > b.right ? p.x : b.right;
        b.bottom = p.y < b.bottom ? p.y : b.bottom;
        b.top = p.y > b.top ? p.y : b.top;
    }
    return b;
}
// The whole canvas, which the screen shows exactly.
inline Box CanvasBox(SceneObject& root) { return BoxOf(root); }

// Each thrown hand's picture has its wrist along one edge for this share of its height (the
// top of a red hand, the bottom of a blue one), meant to run off under its band; the rest of
// the picture is the hand itself.
constexpr float kHandWristShare = 60.f / 480.f;
