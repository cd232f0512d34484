#include "scene/AdVideoPage.h"

#include <cmath>
#include <string>

#include "platform/AnimationPlayer.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "scene/Palette.h"

bool AdVideoPlayer::Present() {
    Object().SetActive(true);
    remaining_ = length;
    watched_ = 0;
    open_ = true;
    ShowFrame();
    if (countdownText) countdownText->text = std::to_string(static_cast<int>(std::ceil(length)));
    return true;
}

void AdVideoPlayer::Skip() {
    if (open_) Close(AdService::ShowResult::Skipped);
}

void AdVideoPlayer::Close(AdService::ShowResult result) {
    open_ = false;
    Object().SetActive(false);
    if (service) service->Closed(result);
}

void AdVideoPlayer::ShowFrame() {
    if (!artImage || frames.empty()) return;
    size_t i = static_cast<size_t>(watched_ / frameTime) % frames.size();
    artImage->picture = frames[i];
}

void AdVideoPlayer::EveryFrame() {
    if (!open_) return;
    float dt = DeltaTime();
    watched_ += dt;
    remaining_ -= dt;
    if (service && service->SkipsAutomatically() && watched_ >= service->skipAfter) {
        Close(AdService::ShowResult::Skipped);
        return;
    }
    if (remaining_ <= 0) {
        Close(AdService::ShowResult::Finished);
        return;
    }
    ShowFrame();
    if (countdownText)
        countdownText->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
}

AdVideoPlayer& BuildAdVideoPage(SceneObject& root, AdService& service) {
    Assets& assets = root.GetScene().GetPlatform().assets;
    SceneObject& page = root.AddChild("AdVideo", false);
    page.Rect().Stretch();
    auto& ground = page.Add<ImageElement>();
    ground.colour = {0.13f, 0.17f, 0.28f, 1};  // a dark screen, so it reads as a video
    ground.raycastTarget = true;               // nothing behind it can be pressed
    auto& player = page.Add<AdVideoPlayer>();
    player.service = &service;

    SceneObject& screen = page.AddChild("Screen");
    screen.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    screen.Rect().sizeDelta = {1000, 1200};
    screen.Rect().anchoredPosition = {0, 60};
    auto& screenImg = screen.Add<ImageElement>();
    screenImg.colour = palette::starBlue;
    SceneObject& pattern = screen.AddChild("Pattern");
    pattern.Rect().Stretch();
    auto& patternImg = pattern.Add<ImageElement>();
    patternImg.picture = assets.GetPicture("bg_pattern");
    patternImg.material = &patternImg.localMaterial;
    patternImg.tileSize = {500, 500};

    SceneObject& art = screen.AddChild("Art");
    art.Rect().sizeDelta = {640, 640};
    art.Rect().anchoredPosition = {0, 120};
    auto& artImg = art.Add<ImageElement>();
    artImg.preserveAspect = true;
    player.artImage = &artImg;
    for (const char* name :
         {"opponent_grandpa_happy", "hand_blue_rock", "opponent_pirate_happy", "hand_blue_paper",
          "opponent_king_happy", "hand_blue_scissors", "opponent_ninja_happy", "title"})
        player.frames.push_back(assets.GetPicture(name));
    auto& bounce = art.Add<AnimationPlayer>();
    auto clip = std::make_shared<AnimationClip>();
    clip->Scale("", {{0, 1}, {0.25f, 1.08f}, {0.5f, 1}}, Curve::EaseInOut);
    bounce.AddState("Bounce", clip, true);
    bounce.defaultState = "Bounce";

    SceneObject& tagline = screen.AddChild("Tagline");
    tagline.Rect().sizeDelta = {940, 200};
    tagline.Rect().anchoredPosition = {0, -400};
    auto& tag = tagline.Add<TextLabel>();
    tag.text = "Jan Ken Beat\nThrow on the beat!";
    tag.fontSize = 64;
    tag.colour = palette::white;

    SceneObject& top = page.AddChild("Sponsored");
    top.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    top.Rect().sizeDelta = {900, 80};
    top.Rect().anchoredPosition = {0, -110};
    auto& sponsored = top.Add<TextLabel>();
    sponsored.text = "Rewarded video";
    sponsored.fontSize = 48;
    sponsored.colour = {0.75f, 0.82f, 0.95f, 1};

    SceneObject& count = page.AddChild("Countdown");
    count.Rect().SetAnchors({1, 1}, {1, 1});
    count.Rect().sizeDelta = {150, 150};
    count.Rect().anchoredPosition = {-120, -110};
    count.Add<ImageElement>().picture = assets.GetPicture("button_circle");
    SceneObject& countLabel = count.AddChild("Text");
    countLabel.Rect().Stretch();
    countLabel.Rect().anchoredPosition = {0, 6};
    auto& countText = countLabel.Add<TextLabel>();
    countText.fontSize = 72;
    countText.colour = palette::caption;
    player.countdownText = &countText;

    SceneObject& hint = page.AddChild("Hint");
    hint.Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    hint.Rect().sizeDelta = {980, 70};
    hint.Rect().anchoredPosition = {0, 330};
    auto& hintText = hint.Add<TextLabel>();
    hintText.text = "Watch to the end to retry with your score";
    hintText.fontSize = 40;
    hintText.colour = palette::white;

    SceneObject& skip = page.AddChild("SkipButton");
    skip.Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    skip.Rect().sizeDelta = {440, 140};
    skip.Rect().anchoredPosition = {0, 180};
    auto& skipImg = skip.Add<ImageElement>();
    skipImg.picture = assets.GetPicture("button_round");
    skipImg.sliceBorder = 65;
    skip.Add<ButtonElement>().AddClick([&player] { player.Skip(); });
    SceneObject& skipLabel = skip.AddChild("Text");
    skipLabel.Rect().Stretch();
    skipLabel.Rect().anchoredPosition = {0, 6};
    auto& skipText = skipLabel.Add<TextLabel>();
    skipText.text = "SKIP";
    skipText.fontSize = 64;
    skipText.colour = palette::caption;

    service.presenter = [&player](const std::string&) { return player.Present(); };
    return player;
}
