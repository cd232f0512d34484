/*
 * Switches pages purely by activating and deactivating objects; each menu switch sets all four
 * pages, so it works from whichever one was showing. Leaving a game page also has to bring back
 * the hub's own object, since the menus are its children.
 */
#include "menus/MenuPageHandler.h"

#include "platform/SceneObject.h"

MenuPageHandler* MenuPageHandler::handler = nullptr;

MenuPageHandler::~MenuPageHandler() {
    if (handler == this) handler = nullptr;
}

void MenuPageHandler::Created() { handler = this; }

// A hub shown again without a choice of page therefore opens on the main menu.
void MenuPageHandler::Deactivated() { MainActivate(); }

void MenuPageHandler::Show(SceneObject* page, bool active) { page->SetActive(active); }

void MenuPageHandler::MainActivate() {
    Show(mainMenuObj, true);
    Show(singleMenuObj, false);
    Show(multiMenuObj, false);
    Show(settingsMenuObj, false);
}

void MenuPageHandler::SingleActivate() {
    Show(mainMenuObj, false);
    Show(singleMenuObj, true);
    Show(multiMenuObj, false);
    Show(settingsMenuObj, false);
}

void MenuPageHandler::MultiActivate() {
    Show(mainMenuObj, false);
    Show(singleMenuObj, false);
    Show(multiMenuObj, true);
    Show(settingsMenuObj, false);
}

void MenuPageHandler::SettingsActivate() {
    Show(mainMenuObj, false);
    Show(singleMenuObj, false);
    Show(multiMenuObj, false);
    Show(settingsMenuObj, true);
}

void MenuPageHandler::ExitGamePage() {
    Object().SetActive(true);
    // Replaces the main menu that Deactivated selected when the hub was hidden for the game.
    SingleActivate();
    Show(singleGamePageObj, false);
}

void MenuPageHandler::ExitTimeAttackPage() {
    Object().SetActive(true);
    MultiActivate();
    Show(timeAttackGamePageObj, false);
}

void MenuPageHandler::ToSingleGamePage() {
    Object().SetActive(false);
    Show(singleGamePageObj, true);
}
