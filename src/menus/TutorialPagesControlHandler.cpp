/*
 * Keeps one page of a list visible and moves pointer through it. Activated resets to the first
 * page and the two button methods step by one. All three refresh through UpdateCounter, which
 * derives the counter text and the button availability from pointer.
 */
#include "menus/TutorialPagesControlHandler.h"

#include <string>

#include "platform/ButtonElement.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "sound/AudioManager.h"

void TutorialPagesControlHandler::Activated() {
    pointer = 0;
    UpdateCounter();
    pages[0]->SetActive(true);
    for (size_t i = 1; i < pages.size(); ++i)
        if (pages[i]->ActiveSelf()) pages[i]->SetActive(false);
}

void TutorialPagesControlHandler::NextButton() {
    // The size is cast before subtracting: an empty list gives -1 rather than a huge unsigned
    // value. With five pages, pointer 4 stops here.
    if (pointer >= static_cast<int>(pages.size()) - 1) return;
    pointer += 1;
    pages[static_cast<size_t>(pointer)]->SetActive(true);
    pages[static_cast<size_t>(pointer - 1)]->SetActive(false);
    UpdateCounter();
    if (AudioManager* audio = AudioManager::manager) audio->PlayButton();
}

void TutorialPagesControlHandler::PreviousButton() {
    if (pointer <= 0) return;
    pointer -= 1;
    pages[static_cast<size_t>(pointer)]->SetActive(true);
    pages[static_cast<size_t>(pointer + 1)]->SetActive(false);
    UpdateCounter();
    if (AudioManager* audio = AudioManager::manager) audio->PlayButton();
}

void TutorialPagesControlHandler::UpdateCounter() {
    pageText->text = std::to_string(pointer + 1) + "/" + std::to_string(pages.size());
    if (nextButton) nextButton->interactable = pointer < static_cast<int>(pages.size()) - 1;
    if (previousButton) previousButton->interactable = pointer > 0;
}
