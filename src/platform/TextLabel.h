// A text label: lines split at "\n", drawn in the game's font at a size in canvas units.
#pragma once

#include <string>

#include "platform/Graphic.h"

class Font;

class TextLabel : public Graphic {
  public:
    enum class Align { Left, Centre, Right };
    enum class VAlign { Top, Middle, Bottom };

    TextLabel() { raycastTarget = false; }

    std::string text;
    float fontSize = 60;
    Align align = Align::Centre;
    VAlign valign = VAlign::Middle;
    float lineSpacing = 1.0f;
    // The last line drawn this many times larger (a score under its heading); its line
    // height grows with it.
    float lastLineScale = 1.0f;
    const Font* font = nullptr;  // null: the scene's default font

    void Draw(Renderer& renderer, const Affine& localToScreen) const override;
};
