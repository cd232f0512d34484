// Fits the scene's orthographic camera to the screen from a reference resolution, so the
// same world height fills every device; refits on a desktop when a setting changes.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class Camera;

class CameraOrthographic : public Component {
  public:
    enum iOSDeviceType {
        IPHONE4_320X480 = 0,
        IPHONE4S_640X960 = 1,
        IPHONE5_640X1136 = 2,
        IPHONE6_1125X2001 = 3,
        IPHONE6PLUS_1242X2208 = 4,
        IPAD_768X1024 = 5,
        IPADRETINA_1536X2048 = 6,
    };
    enum Orientation { LANDSCAPE = 0, PORTRAIT = 1 };

    Camera* cam = nullptr;
    iOSDeviceType iosDevice = IPHONE5_640X1136;
    Orientation orientation = LANDSCAPE;
    int pixelsPerUnit = 100;
    float scale = 1;
    bool bScaleYOffset = true;
    float yOffset = 0;
    bool bAutoScaleOnDevice = true;
    Vec2 resolutions[7] = {{320, 480},   {640, 960},  {640, 1136}, {1125, 2001},
                           {1242, 2208}, {768, 1024}, {1536, 2048}};

    // Records the watched settings; true when any differs from what was last applied.
    bool IsUpdateRequired();
    void SetCameraSize();

  protected:
    void FirstFrame() override;
    void LateEveryFrame() override;

  private:
    bool IsMobile() const;
    iOSDeviceType _iosDevice = IPHONE4_320X480;
    Orientation _orientation = LANDSCAPE;
    int _pixelsPerUnit = 0;
    float _scale = 0;
    bool _bScaleYOffset = false;
    float _yOffset = 0;
};
