#include "scene/TimeAttackPage.h"

#include "menus/MenuPageHandler.h"
#include "platform/SceneObject.h"
#include "scene/MenuWidgets.h"
#include "scene/Palette.h"
#include "sound/AudioManager.h"

using namespace menu_ui;

SceneObject& BuildTimeAttackPage(SceneObject& root) {
    SceneObject& page = Fill(root, "TimeAttackGame", false);
    Image(Fill(page, "Background"), nullptr, palette::starBlue, true);
    Label(Place(page, "Heading", {0.5f, 1}, {0, -130}, {760, 120}), "Time Attack", 84,
          palette::white);
    BackButton(page, [] {
        if (AudioManager* audio = AudioManager::manager) audio->PlayBack();
        if (MenuPageHandler* hub = MenuPageHandler::handler) hub->ExitTimeAttackPage();
    });
    return page;
}
