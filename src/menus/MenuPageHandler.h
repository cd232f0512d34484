// The menu hub: shows one of the four menu pages inside its own object at a time, and
// switches between the menus and the three game pages, which lie outside it.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class SceneObject;

class MenuPageHandler : public Component {
  public:
    // The hub; set when it is created, cleared when it is destroyed.
    static MenuPageHandler* handler;

    // Set by the scene builder. The four menu pages are children of the hub's object.
    SceneObject* mainMenuObj = nullptr;
    SceneObject* singleMenuObj = nullptr;
    SceneObject* multiMenuObj = nullptr;
    SceneObject* settingsMenuObj = nullptr;
    SceneObject* singleGamePageObj = nullptr;
    SceneObject* versusGamePageObj = nullptr;
    SceneObject* timeAttackGamePageObj = nullptr;

    ~MenuPageHandler() override;

    // Called by the hub itself when it is hidden, and by the settings and multiplayer back
    // routes.
    void MainActivate();
    // Called by the main menu (single player) and by ExitGamePage.
    void SingleActivate();
    // Called by the main menu (multiplayer), ExitTimeAttackPage and the versus end panel.
    void MultiActivate();
    // Called by the main menu (settings).
    void SettingsActivate();
    // Called by the single-player end panel when it closes: back to the single-player menus.
    void ExitGamePage();
    // Called by the time-attack game once its closing cover has finished.
    void ExitTimeAttackPage();
    // Called by the single-player menus once a stage was chosen and the title has left.
    void ToSingleGamePage();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("mainMenuObj", mainMenuObj);
        w.Need("singleMenuObj", singleMenuObj);
        w.Need("multiMenuObj", multiMenuObj);
        w.Need("settingsMenuObj", settingsMenuObj);
        w.Need("singleGamePageObj", singleGamePageObj);
        w.Need("versusGamePageObj", versusGamePageObj);
        w.Need("timeAttackGamePageObj", timeAttackGamePageObj);
    }

  protected:
    void Created() override;
    // Hiding the hub (a game page is entered) leaves the main menu as its page.
    void Deactivated() override;

  private:
    static void Show(SceneObject* page, bool active);
};
