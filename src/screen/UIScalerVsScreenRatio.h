// UIScalerVsAspectRatio: scales an interface element by the screen's aspect ratio, once on its
// first frame: larger on squat screens, smaller on tall ones.
#pragma once

#include "platform/Component.h"

class UIScalerVsAspectRatio : public Component {
  public:
    enum UITYPE {
        BAGINVENTORYBORDER = 0,
        MAPAREADETAIL = 1,
        BAGDETAILMENU = 2,
        CASTLEZONE = 3,
        SHOPWINDOW = 4
    };

    float aspectRatio = 0;
    float maxAR = 2.1653f;
    float minAR = 1.3333334f;
    float sHeight = 0;
    float sWidth = 0;
    float lerpVal = 0;
    float minScale = 1.35f;
    float maxScale = 0.8f;
    float shouldScale = 1;
    UITYPE uiType = BAGINVENTORYBORDER;

    void RescaleUI();

  protected:
    void FirstFrame() override { RescaleUI(); }
};
