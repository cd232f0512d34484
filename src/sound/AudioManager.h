// Every sound of the game: effects through a pool of sources used strictly in turn, and the
// background music on a source of its own whose volume fades toward a target.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Wiring.h"

class SoundClip;
class SoundSource;

class AudioManager : public Component {
  public:
    static AudioManager* manager;

    // Set by the scene. A sound whose file is missing stays null (the asset folder reports
    // it); a source given no clip plays nothing, so the clips are not required.
    const SoundClip* bgmSound = nullptr;
    const SoundClip* janSound = nullptr;
    const SoundClip* kenSound = nullptr;
    const SoundClip* ponSound = nullptr;
    const SoundClip* ponTwoSound = nullptr;
    const SoundClip* readySound = nullptr;
    const SoundClip* goSound = nullptr;
    const SoundClip* backSound = nullptr;
    const SoundClip* buttonSound = nullptr;
    const SoundClip* swipeSound = nullptr;
    const SoundClip* inGameButtonSound = nullptr;
    const SoundClip* confirmButtonSound = nullptr;
    const SoundClip* correctButtonSound = nullptr;
    const SoundClip* confettiSound = nullptr;
    const SoundClip* clapSound = nullptr;
    const SoundClip* clapOne = nullptr;
    const SoundClip* loseSound = nullptr;
    const SoundClip* winEndlessSound = nullptr;
    const SoundClip* winStageSound = nullptr;
    const SoundClip* wrongSound = nullptr;
    std::vector<SoundSource*> aSource;
    SoundSource* bgmSource = nullptr;

    ~AudioManager() override;

    void PlayJan();
    void PlayKen();
    void PlayPon();
    void PlayPonTwo();
    void PlayReady();
    void PlayGo();
    void PlayBack();
    void PlayButton();
    void PlaySwipe();
    void PlayInGameButton();
    void PlayConfirm();
    void PlayCorrect();
    void PlayConfetti();
    void PlayClap();
    void PlayClapTwo();
    void PlayLose();
    void PlayWin();
    void PlayWinEndless();
    void PlayWrong();

    void StartBGM();
    void StopBGM();
    void FadeBGM(float volume);
    void StopSFX() {}  // effects are only ever cut short by their pool source being reused

    int Pointer() const { return pointer; }
    float BgmLerp() const { return bgmLerp; }
    float BgmTargetVolume() const { return bgmTargetVolume; }
    bool BgmStarted() const { return bBgmStart; }

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.NeedEach("aSource", aSource, 1);
        w.Need("bgmSource", bgmSource);
    }

  protected:
    void Created() override;
    // Tells the player when there is no sound device.
    void FirstFrame() override;
    void EveryFrame() override;

  private:
    void PlayEffect(const SoundClip* clip, float volume);
    void FadeStep();
    void TellIfNoDevice();

    int pointer = 0;
    float bgmLerp = 0;
    bool bBgmStart = false;
    float bgmTargetVolume = 1;
    bool toldNoDevice = false;
};
