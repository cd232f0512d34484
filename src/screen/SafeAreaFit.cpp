/*
 * Turns the safe area's insets into an element's size and position by mode, and repeats this only
 * when the canvas fit count has moved on.
 */
#include "screen/SafeAreaFit.h"

#include "platform/RectElement.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

void SafeAreaFit::Apply() {
    Scene::Insets in = GetScene().SafeInsets();
    RectElement& r = Object().Rect();
    switch (mode) {
        case Mode::Inset:
            r.sizeDelta.y = -(in.top + in.bottom);
            // The middle shifts by half the difference: insets of 100 at the top and 40 below take
            // 140 off the height and move it by -30.
            r.anchoredPosition.y = (in.bottom - in.top) * 0.5f;
            break;
        case Mode::Bleed:
            r.sizeDelta.y = in.top + in.bottom;
            r.anchoredPosition.y = (in.top - in.bottom) * 0.5f;
            break;
        case Mode::Strip: {
            // Which screen edge the band's outer edge faces: its middle against the canvas's.
            float edge = outerAtTop ? 1.f : 0.f;
            r.SetAnchors({0, edge}, {1, edge});
            r.pivot = {0.5f, 1 - edge};
            r.anchoredPosition = {0, 0};
            SceneObject* band = Object().Parent();
            Vec2 c[4];
            band->Rect().CanvasCorners(c);
            // Corners are taken on the canvas, not locally, because a band turned half a turn has
            // its local top toward the screen's bottom.
            Vec2 outer = outerAtTop ? (c[2] + c[3]) * 0.5f : (c[0] + c[1]) * 0.5f;
            bool towardTop = outer.y > GetScene().CanvasSize().y * 0.5f;
            r.sizeDelta = {0, towardTop ? in.top : in.bottom};
            break;
        }
        case Mode::Lift:
            r.anchoredPosition.y = in.bottom + margin;
            break;
    }
}

void SafeAreaFit::LateEveryFrame() {
    long fit = GetScene().CanvasFits();
    if (fit == placedAtFit_) return;
    placedAtFit_ = fit;
    Apply();
}
