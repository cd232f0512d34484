/*
 * Derives the camera's orthographic size and height from a reference row or, on a phone, the real
 * screen height. The first frame fits it; after that only a changed setting off mobile does.
 */
#include "screen/CameraOrthographic.h"

#include "platform/Camera.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

bool CameraOrthographic::IsMobile() const { return GetScene().GetPlatform().screen.isMobile; }

void CameraOrthographic::FirstFrame() {
    cam = Object().Get<Camera>();
    if (IsUpdateRequired() || IsMobile()) SetCameraSize();
}

// IsUpdateRequired is asked last because it records the settings as it compares them: asked
// sooner, it would use up a change while the camera is missing or not orthographic.
void CameraOrthographic::LateEveryFrame() {
    // On a phone or tablet the size was set once on the first frame.
    if (!IsMobile() && cam && cam->orthographic && IsUpdateRequired()) SetCameraSize();
}

bool CameraOrthographic::IsUpdateRequired() {
    if (iosDevice == _iosDevice && orientation == _orientation && pixelsPerUnit == _pixelsPerUnit &&
        scale == _scale && bScaleYOffset == _bScaleYOffset && yOffset == _yOffset)
        return false;
    _iosDevice = iosDevice;
    _orientation = orientation;
    _pixelsPerUnit = pixelsPerUnit;
    _scale = scale;
    _bScaleYOffset = bScaleYOffset;
    _yOffset = yOffset;
    return true;
}

void CameraOrthographic::SetCameraSize() {
    if (!cam) return;
    float h;
    if (bAutoScaleOnDevice && IsMobile()) {
        h = static_cast<float>(GetScene().GetPlatform().screen.height);
    } else {
        const Vec2& row = resolutions[iosDevice];
        h = orientation == PORTRAIT ? row.y : row.x;
    }
    const float R = resolutions[IPHONE5_640X1136].y;
    // This equals scale * R / h, so h cancels out of the size below: at scale 1 and 100 pixels per
    // unit it is 1136 / 200 = 5.68 for any screen height.
    float f = bScaleYOffset ? scale / (1 - (R - h) / R) : 1;
    float size = h / (2.0f * static_cast<float>(pixelsPerUnit)) * f;
    cam->orthographicSize = size;
    float y = 0;
    if (bScaleYOffset && scale != 1) y = yOffset + size * (scale > 1 ? 0.5f : -0.5f);
    cam->SetPosition({0, y, cam->Position().z});
}
