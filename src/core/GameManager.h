// The application's one long-lived singleton: owns the save record for the whole run,
// loads it (or makes a fresh one) at start, writes it back, and starts the game page that a
// closing tutorial covered.
#pragma once

#include <functional>
#include <string>

#include "core/SaveData.h"
#include "platform/Component.h"

class GamePlayManager;

class GameManager : public Component {
  public:
    static GameManager* manager;
    static constexpr const char* saveFileName = "VEXOSF";

    // The record in use; every page changes it in place and asks for SaveData().
    ::SaveData saveData{SaveData::DateTime{}};

    // Set in the scene: the engines on the game pages' objects.
    GamePlayManager* singleGamePage = nullptr;
    // The versus and time-attack engines, with the operation that starts their game.
    Component* versusGamePage = nullptr;
    std::function<void()> versusOnPageEnabled;
    Component* taGamePage = nullptr;
    std::function<void()> taOnPageEnabled;

    // The studio's social page (a setting).
    std::string socialPageAddress = "https://www.facebook.com/playwithlogicstudio";

    ~GameManager() override;

    // Stamps the date and time and writes the record to "VEXOSF"; logs "Data Saved".
    void SaveData();
    // Logs the data directory, loads "VEXOSF" (a fresh record when there is none).
    void LoadData();
    // Called when a tutorial has finished closing: starts the first active game page, marks
    // its tutorial seen, and saves.
    void TutorialDisabled();
    // Opens the studio's social page in the browser.
    void FBButton();

    // Whether the last SaveData() reached the file (false after a write error).
    bool LastSaveSucceeded() const { return lastSaveOk_; }

  protected:
    void Created() override;

  private:
    SaveData::DateTime Now() const;
    bool lastSaveOk_ = false;
};
