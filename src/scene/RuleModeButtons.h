// The three rule-mode buttons shared by the single-player and multiplayer menus: Normal,
// Inverted and Match, each with an example throw and its rule, and the clips that slide
// them in from the right and out to the left.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scene/MenuWidgets.h"

class SceneObject;

namespace rule_modes {

// The buttons' object names, in the order Normal, Inverted, Match.
inline const char* const kNames[3] = {"NormalButton", "InvertButton", "MatchButton"};

// Adds the three buttons to a menu; clicks[i] is bound to button i.
void Buttons(SceneObject& menu, const std::function<void()> (&clicks)[3]);
// The buttons slide in one after another while the given labels fade in.
menu_ui::Clip EnableClip(const std::vector<std::string>& fading);
// They slide out while the labels fade out; the event fires at the clip's end.
menu_ui::Clip DisableClip(const std::vector<std::string>& fading, const std::string& event);

}  // namespace rule_modes
