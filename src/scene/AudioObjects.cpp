/*
 * Builds the Audio object and fills its AudioManager with clips and sources. The clips come from
 * the platform's assets by name, while each source sits on a child object of its own, so the whole
 * set hangs under one parent. Nothing is started here; the manager is returned ready for its
 * caller.
 */
#include "scene/AudioObjects.h"

#include <string>

#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Sound.h"
#include "sound/AudioManager.h"

AudioManager& BuildAudioObjects(SceneObject& root) {
    Assets& assets = root.GetScene().GetPlatform().assets;
    SceneObject& obj = root.AddChild("Audio");
    auto& audio = obj.Add<AudioManager>();

    audio.bgmSound = assets.GetSound("bgm");
    audio.janSound = assets.GetSound("jan");
    audio.kenSound = assets.GetSound("ken");
    audio.ponSound = assets.GetSound("pon");
    audio.ponTwoSound = assets.GetSound("pon_two");
    audio.readySound = assets.GetSound("ready");
    audio.goSound = assets.GetSound("go");
    audio.backSound = assets.GetSound("back");
    audio.buttonSound = assets.GetSound("button");
    audio.swipeSound = assets.GetSound("swipe");
    audio.inGameButtonSound = assets.GetSound("in_game_button");
    audio.confirmButtonSound = assets.GetSound("confirm");
    audio.correctButtonSound = assets.GetSound("correct");
    audio.confettiSound = assets.GetSound("confetti");
    audio.clapSound = assets.GetSound("clap");
    audio.clapOne = assets.GetSound("clap_one");
    audio.loseSound = assets.GetSound("lose");
    audio.winEndlessSound = assets.GetSound("win_endless");
    audio.winStageSound = assets.GetSound("win_stage");
    audio.wrongSound = assets.GetSound("wrong");

    // Effect0 to Effect7 are appended in that order, one source each, so that one effect need not
    // cut off another. The music source is kept out of this list, where its loop flag would not
    // suit a short effect.
    for (int i = 0; i < kEffectSources; ++i) {
        SceneObject& s = obj.AddChild("Effect" + std::to_string(i));
        audio.aSource.push_back(&s.Add<SoundSource>());
    }
    SceneObject& music = obj.AddChild("Music");
    auto& bgm = music.Add<SoundSource>();
    bgm.loop = true;  // the tune is written to loop without a seam
    audio.bgmSource = &bgm;
    return audio;
}
