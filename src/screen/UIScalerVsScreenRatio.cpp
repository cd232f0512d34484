/*
 * Maps the screen's height over width to a uniform scale, held at the end values outside the minAR
 * to maxAR range.
 */
#include "screen/UIScalerVsScreenRatio.h"

#include "platform/Math.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

void UIScalerVsAspectRatio::RescaleUI() {
    const Screen& s = GetScene().GetPlatform().screen;
    sHeight = static_cast<float>(s.height);
    sWidth = static_cast<float>(s.width);
    aspectRatio = sHeight / sWidth;
    if (aspectRatio <= minAR)
        lerpVal = 0;
    else if (aspectRatio >= maxAR)
        lerpVal = 1;
    else
        lerpVal = InverseLerp(minAR, maxAR, aspectRatio);
    // A 1080 by 1920 screen has ratio 1.778, which gives a factor of about 0.53 and a scale of
    // about 1.06.
    shouldScale = Lerp(minScale, maxScale, lerpVal);
    Rect().localScale = {shouldScale, shouldScale, shouldScale};
    if (uiType == BAGDETAILMENU) Rect().anchoredPosition = {0, 0};
}
