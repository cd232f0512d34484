// The builders of the single menu pages, called by BuildMenuPages in drawing order.
#pragma once

#include "scene/MenuPages.h"

struct Material;

// Inside the hub's object.
void BuildMainMenu(SceneObject& hub, MenuPages& pages);
void BuildSingleMenu(SceneObject& hub, MenuPages& pages, Material* pattern);
void BuildStageSelect(SceneObject& singlePage, MenuPages& pages, Material* pattern);
void BuildMultiMenu(SceneObject& hub, MenuPages& pages);
void BuildSettingsPage(SceneObject& hub, MenuPages& pages);
void BuildAboutPage(SceneObject& hub, MenuPages& pages);
void BuildLivePlayPage(SceneObject& hub, MenuPages& pages, Material* pattern);
// Above the game pages.
void BuildTutorialOverlay(SceneObject& root, MenuPages& pages);
void BuildIntroPage(SceneObject& root, MenuPages& pages);
void BuildWarningPage(SceneObject& root, MenuPages& pages);
void BuildCover(SceneObject& root, MenuPages& pages);
