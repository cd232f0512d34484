// The application's one long-lived singleton: owns the save record for the whole run,
// loads it (or makes a fresh one) at start, writes it back, and starts the game page that a
// closing tutorial covered.
#pragma once

#include <string>

#include "core/SaveData.h"
#include "platform/Component.h"
#include "platform/Wiring.h"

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

    // The studio's social page (a setting); empty until the studio has one.
    std::string socialPageAddress;

    ~GameManager() override;

    // The banner's text when progress is not reaching the file.
    static constexpr const char* kNotSavedMessage = "Progress will not be saved";

    // Stamps the date and time and writes the record to "VEXOSF"; logs "Data Saved". The
    // first write that fails logs one line saying why and that the game goes on without
    // saving, and shows kNotSavedMessage; later failures are silent until a write succeeds
    // again, which logs one line. After a save file that could not be read, nothing is
    // written for the rest of the run, so the file stays as it was.
    void SaveData();
    // Logs the data directory, claims the save folder (Storage::Claim) and loads "VEXOSF"
    // (a fresh record when there is none). A copy that does not own the folder plays on the
    // record it read, writes nothing and says so once.
    void LoadData();
    // Called when a tutorial has finished closing: starts the first active game page, marks
    // its tutorial seen, and saves.
    void TutorialDisabled();
    // Opens the studio's social page in the browser, or says "Coming soon" while there is
    // none.
    void FBButton();

    // Whether the last SaveData() reached the file (false after a write error or while
    // saving is off).
    bool LastSaveSucceeded() const { return lastSaveOk_; }
    // Whether this run writes at all (false after a save file that could not be read).
    bool SavingEnabled() const { return savingEnabled_; }

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("singleGamePage", singleGamePage);
        w.Need("versusGamePage", versusGamePage);
        w.Need("taGamePage", taGamePage);
    }

  protected:
    void Created() override;
    void EveryFrame() override;

  private:
    SaveData::DateTime Now() const;
    // Logs the one line and asks for the banner (shown once the banner exists).
    void ReportNotSaving(const std::string& why);
    void ShowPendingNotice();
    bool lastSaveOk_ = false;
    bool savingEnabled_ = true;
    bool failing_ = false;        // the last write failed and was reported
    bool noticePending_ = false;  // kNotSavedMessage is still to be shown
};
