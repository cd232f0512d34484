// The screen the game draws on: its size in pixels and the kind of device.
#pragma once

struct Screen {
    int width = 540;
    int height = 960;
    bool isMobile = false;  // a phone or tablet (Android, iOS, or a touch browser)
};
