/*
 * Turns the first touch into a canvas point and, while a drag runs, into distances. StartTouch
 * sets the origins, each frame measures against them, and StopTouch ends the measuring.
 */
#include "menus/TouchMouseCodeController.h"

#include <string>

#include "platform/Camera.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "platform/RectElement.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"

TouchMouseCodeController* TouchMouseCodeController::manager = nullptr;

TouchMouseCodeController::~TouchMouseCodeController() {
    // A newer tracker may have taken the pointer, so only its current owner clears it.
    if (manager == this) manager = nullptr;
}

void TouchMouseCodeController::Created() {
    manager = this;
    debugText->text = "Android";
}

Vec2 TouchMouseCodeController::ReadTouchPoint() {
    Scene& scene = GetScene();
    const Input& input = scene.GetPlatform().input;
    if (input.TouchCount() == 0) return lastPoint_;
    tc = input.GetTouch(0);
    Vec2 size = canvasRect ? canvasRect->Size() : scene.CanvasSize();
    Vec2 viewport;
    if (Camera* cam = scene.MainCamera()) {
        Vec3 world = cam->ScreenToWorld({tc.position.x, tc.position.y, -5});
        viewport = cam->WorldToViewport(world);
    } else {
        Vec2 c = scene.ScreenToCanvas(tc.position);
        Vec2 cs = scene.CanvasSize();
        viewport = {c.x / cs.x, c.y / cs.y};
    }
    // Shifts the origin from the corner to the centre: 0.75 across a canvas 1000 wide gives 750 -
    // 500 = 250.
    lastPoint_ = {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
    return lastPoint_;
}

void TouchMouseCodeController::StartTouch() {
    bIsTouched = true;
    Vec2 p = ReadTouchPoint();
    // Both origins start at the finger, so calling this again in mid-drag measures on without a
    // jump.
    trueOriTouchPos = p;
    oriTouchPos = p;
}

void TouchMouseCodeController::StopTouch() {
    trueMovePos = {0, 0};
    bIsTouched = false;
}

void TouchMouseCodeController::EveryFrame() {
    if (!bIsTouched) return;
    postTouchPos = ReadTouchPoint();
    movePos = postTouchPos - oriTouchPos;
    trueMovePos = postTouchPos - trueOriTouchPos;
    // Moved only after movePos is taken: x at 100, 110, 125 gives steps of 10 and 15, and 25 in
    // total.
    oriTouchPos = postTouchPos;
    debugText->text = "(" + FormatF1(postTouchPos.x) + ", " + FormatF1(postTouchPos.y) + ")";
}
