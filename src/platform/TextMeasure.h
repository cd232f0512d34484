// The width of one line of text in a font, without a renderer: for layouts that set words
// side by side (a label itself centres its text in its rectangle).
#pragma once

#include <string>

class Font;

// Width in canvas units of line set at size (its cap-to-descender height in canvas units,
// as TextLabel::fontSize). A font that cannot be read gives an estimate from the letter count.
float LineWidth(const Font* font, const std::string& line, float size);
