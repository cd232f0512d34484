// The screen the game draws on: its size in pixels and the kind of device.
#pragma once

struct Screen {
    int width = 540;
    int height = 960;
    bool isMobile = false;  // a phone or tablet (Android, iOS, or a touch browser)
    // What a status bar or camera hole covers at the top edge and a gesture bar at the
    // bottom, in pixels; negative: not told (the scene then assumes a phone's on a screen
    // taller than 2:1).
    int safeTop = -1, safeBottom = -1;
};
