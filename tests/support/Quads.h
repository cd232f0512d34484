// Plain coloured quads drawn straight through the game's renderer, one frame a call: small
// fixtures for the renderer's shortcuts (cached layers, composed pictures).
#pragma once

#include <vector>

#include "support/SurfaceCanvas.h"

struct Quad {
    float x, y, w, h;
    Colour colour;
};

// Clears to white, draws the quads in order and presents.
inline void DrawQuads(SdlRenderer& r, const std::vector<Quad>& quads) {
    r.Clear(Colour::White());
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Quad& q : quads) {
        const Vec2 corners[4] = {
            {q.x, q.y + q.h}, {q.x + q.w, q.y + q.h}, {q.x + q.w, q.y}, {q.x, q.y}};
        r.DrawQuad(nullptr, corners, uvs, q.colour, {q.w, q.h});
    }
    r.Present();
}
