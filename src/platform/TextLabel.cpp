/*
 * Lays a label's text out as a block of lines inside its rectangle and hands each line to the
 * renderer as a quad. Layout works in local units while text is measured at the pixel size the
 * transform gives, so measurements are divided by that scale before the corners are mapped to the
 * screen. Empty lines draw nothing but keep their height.
 */
#include "platform/TextLabel.h"

#include <cmath>
#include <vector>

#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

void TextLabel::Draw(Renderer& renderer, const Affine& m) const {
    Colour c = colour * stateTint;
    if (text.empty() || c.a <= 0.f || fontSize <= 0) return;
    // The determinant is the area scale, so its root is the length scale: doubling both axes gives
    // 4, hence 2. fabs keeps a mirrored transform from yielding NaN.
    float unit = std::sqrt(std::fabs(m.Determinant()));  // pixels per local unit
    int px = static_cast<int>(std::lround(fontSize * unit));
    // Beyond this check unit is above zero, which the divisions by it below rely on.
    if (px < 1) return;

    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? nl : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    float lineH = fontSize * 1.2f * lineSpacing;
    float lastScale = lastLineScale > 0 ? lastLineScale : 1.f;
    float lastH = lines.size() > 1 ? lineH * lastScale : lineH;
    float blockH = lineH * static_cast<float>(lines.size() - 1) + lastH;
    Vec2 size = Rect().Size(), mn = Rect().LocalMin();
    float top;
    switch (valign) {
        case VAlign::Top:
            top = mn.y + size.y;
            break;
        case VAlign::Bottom:
            top = mn.y + blockH;
            break;
        default:
            top = mn.y + size.y * 0.5f + blockH * 0.5f;
            break;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // A lone line does not count as last, so lastLineScale acts only from two lines up.
        bool last = i + 1 == lines.size() && i > 0;
        float h0 = last ? lastH : lineH;
        int linePx = last ? static_cast<int>(std::lround(fontSize * lastScale * unit)) : px;
        Vec2 measured = renderer.MeasureText(font, lines[i], linePx);
        float w = measured.x / unit, h = measured.y / unit;
        // Centres the measured height in the line's slot.
        float lineTop = top - lineH * static_cast<float>(i) - (h0 - h) * 0.5f;
        float x;
        switch (align) {
            case Align::Left:
                x = mn.x;
                break;
            case Align::Right:
                x = mn.x + size.x - w;
                break;
            default:
                x = mn.x + (size.x - w) * 0.5f;
                break;
        }
        Vec2 corners[4] = {m.Apply({x, lineTop - h}), m.Apply({x + w, lineTop - h}),
                           m.Apply({x + w, lineTop}), m.Apply({x, lineTop})};
        renderer.DrawText(font, lines[i], linePx, corners, c);
    }
}
