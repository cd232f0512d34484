/*
 * Plays effects and music for callers that reach the one manager through the static pointer. Every
 * effect goes through PlayEffect, which takes the next source of a ring, while the music keeps a
 * single source whose volume FadeStep moves toward bgmTargetVolume. bgmLerp is the clock of that
 * fade, which runs only while it is below 1 and after StartBGM has been called. The saved switches
 * count as on when there is no GameManager.
 */
#include "sound/AudioManager.h"

#include "core/GameManager.h"
#include "core/ShortMessageManager.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Sound.h"

AudioManager* AudioManager::manager = nullptr;

namespace {
// The switches are read afresh at every use, so a flip on the settings page counts at once.
bool SoundOn() { return !GameManager::manager || GameManager::manager->saveData.bSound; }
bool MusicOn() { return !GameManager::manager || GameManager::manager->saveData.bMusic; }
}  // namespace

AudioManager::~AudioManager() {
    // If a newer manager has taken over the pointer, destroying this one must not clear it.
    if (manager == this) manager = nullptr;
}

void AudioManager::Created() { manager = this; }

void AudioManager::FirstFrame() { TellIfNoDevice(); }

void AudioManager::TellIfNoDevice() {
    // Once a run: without a device every sound is silent, and the player should know why. A
    // window looks for the device after its first frame, so this is asked until it is known.
    if (toldNoDevice || !GetScene().GetPlatform().audio.Unavailable()) return;
    toldNoDevice = true;
    if (ShortMessageManager::manager)
        ShortMessageManager::manager->ShowShortMessage("No sound device");
}

void AudioManager::PlayEffect(const SoundClip* clip, float volume) {
    // Needs asks for at least one source, which this index relies on. With four sources the fifth
    // effect takes the first one again. While sound is off the pointer stays, so the next effect
    // uses the same source.
    SoundSource* src = aSource[static_cast<size_t>(pointer)];
    src->clip = clip;
    src->SetVolume(volume);
    if (!SoundOn()) return;
    src->Play();
    ++pointer;
    if (pointer >= static_cast<int>(aSource.size())) pointer = 0;
}

void AudioManager::PlayJan() { PlayEffect(janSound, 1); }
void AudioManager::PlayKen() { PlayEffect(kenSound, 1); }
void AudioManager::PlayPon() { PlayEffect(ponSound, 1); }
void AudioManager::PlayPonTwo() { PlayEffect(ponTwoSound, 1); }
void AudioManager::PlayReady() { PlayEffect(readySound, 1); }
void AudioManager::PlayGo() { PlayEffect(goSound, 1); }
void AudioManager::PlayBack() { PlayEffect(backSound, 1); }
void AudioManager::PlayButton() { PlayEffect(buttonSound, 1); }
void AudioManager::PlaySwipe() { PlayEffect(swipeSound, 0.25f); }
void AudioManager::PlayInGameButton() { PlayEffect(inGameButtonSound, 0.7f); }
void AudioManager::PlayConfirm() { PlayEffect(confirmButtonSound, 1); }
void AudioManager::PlayCorrect() { PlayEffect(correctButtonSound, 1); }
void AudioManager::PlayConfetti() { PlayEffect(confettiSound, 1); }
void AudioManager::PlayClap() { PlayEffect(clapSound, 1); }
void AudioManager::PlayClapTwo() { PlayEffect(clapOne, 1); }
void AudioManager::PlayLose() { PlayEffect(loseSound, 1); }
void AudioManager::PlayWin() { PlayEffect(winStageSound, 1); }
void AudioManager::PlayWinEndless() { PlayEffect(winEndlessSound, 1); }
void AudioManager::PlayWrong() { PlayEffect(wrongSound, 0.7f); }

void AudioManager::StartBGM() {
    // The track starts at volume 0 even with the music switch off. FadeStep then waits, and raises
    // the volume once the switch is on.
    bBgmStart = true;
    bgmLerp = 0.2f;
    bgmTargetVolume = 1;
    if (bgmSource->IsPlaying()) bgmSource->Stop();
    bgmSource->clip = bgmSound;
    bgmSource->SetVolume(0);
    bgmSource->Play();
}

void AudioManager::StopBGM() {
    // The source is silenced but not stopped, and the target is kept. With the fade clock at 0.2,
    // FadeStep raises the volume again whenever the music switch is on.
    bgmSource->SetVolume(0);
    bgmLerp = 0.2f;
}

void AudioManager::FadeBGM(float volume) {
    // With the music off the request is dropped and the earlier target stands.
    if (!MusicOn()) return;
    bgmTargetVolume = volume;
    bgmLerp = 0;
}

void AudioManager::FadeStep() {
    if (!bBgmStart || !MusicOn() || bgmLerp >= 1) return;
    bgmLerp += DeltaTime();
    // Each step starts from the current volume, so the rise is quicker than a straight line. After
    // StartBGM, with frames of 0.02 s, the clock reads 0.22 and the volume becomes 0.22; at 0.24
    // it is already about 0.41.
    bgmSource->SetVolume(Lerp(bgmSource->Volume(), bgmTargetVolume, bgmLerp));
}

void AudioManager::EveryFrame() {
    const Input& in = GetScene().GetPlatform().input;
    if (in.GetKeyDown(Key::A)) PlayJan();
    if (in.GetKeyDown(Key::S)) PlayKen();
    if (in.GetKeyDown(Key::D)) PlayPon();
    if (in.GetKeyDown(Key::F)) PlayPonTwo();
    FadeStep();
    TellIfNoDevice();
}
