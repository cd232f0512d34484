// A text label: lines split at "\n", drawn in the game's font at a size in canvas units.
#pragma once

#include <string>
#include <vector>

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
    // Made ready ahead of drawing (Scene::AskPrepare) besides the text it holds: the other
    // texts the game gives it while it plays (a call's words), at alsoSaysSize (0: fontSize),
    // and every size up to zoomsTo times its own that an animation scales it through.
    std::vector<std::string> alsoSays;
    float alsoSaysSize = 0;
    float zoomsTo = 1;

    void Draw(Renderer& renderer, const Affine& localToScreen) const override;
};
