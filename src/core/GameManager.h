// The application's one long-lived singleton: owns the save record for the whole run,
// loads it (or makes a fresh one) at start, writes it back, and starts the game page that a
// closing tutorial covered.
#pragma once

#include <string>

#include "core/SaveData.h"
#include "platform/Component.h"

class GameEngine;

class GameManager : public Component {
  public:
    static GameManager* manager;
    static constexpr const char* saveFileName = "VEXOSF";

    // The record in use; every page changes it in place and asks for SaveData().
    ::SaveData saveData{SaveData::DateTime{}};

    // Set in the scene: the engines on the single-player, versus and time-attack pages'
    // objects. A closing tutorial tries them in this order.
    GameEngine* singleGamePage = nullptr;
    GameEngine* versusGamePage = nullptr;
    GameEngine* taGamePage = nullptr;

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
