/*
 * Plays a rewarded video made of still pictures with a countdown, and tells the AdService how it
 * ended. The builder lays out the inactive page, hands the player its elements and installs
 * Present as the service's presenter. Present shows the page and restarts the clocks, EveryFrame
 * advances them, and Close hides the page and reports the result. watched_ counts up and picks the
 * picture, remaining_ counts down to the finish, and open_ keeps a closed video from being
 * reported again.
 */
#include "scene/AdVideoPage.h"

#include <cmath>
#include <string>

#include "look/Palette.h"
#include "platform/AnimationPlayer.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "scene/GamePageParts.h"
#include "scene/MenuWidgets.h"

// Both clocks and the first picture are set afresh, so the same page serves one video after
// another. The countdown is written here too, or the last number of the previous video could still
// show.
bool AdVideoPlayer::Present() {
    Object().SetActive(true);
    remaining_ = length;
    watched_ = 0;
    open_ = true;
    ShowFrame();
    countdownText->text = std::to_string(static_cast<int>(std::ceil(length)));
    return true;
}

void AdVideoPlayer::Skip() {
    // A press that arrives after the video has closed reports nothing.
    if (open_) Close(AdService::ShowResult::Skipped);
}

void AdVideoPlayer::Close(AdService::ShowResult result) {
    // The page is closed before the service hears of it. If the service's answer were to open
    // another video at once, hiding the page afterwards would shut that one.
    open_ = false;
    Object().SetActive(false);
    service->Closed(result);
}

void AdVideoPlayer::ShowFrame() {
    if (frames.empty()) return;
    // At 1.3 s with 0.5 s a picture, 2.6 is cut to picture 2. With eight pictures the index wraps
    // at 4 s, so the last second of a 5 s video shows the first two again. frameTime must be above
    // zero.
    size_t i = static_cast<size_t>(watched_ / frameTime) % frames.size();
    artImage->picture = frames[i];
}

void AdVideoPlayer::EveryFrame() {
    if (!open_) return;
    float dt = DeltaTime();
    watched_ += dt;
    remaining_ -= dt;
    // Tested before the finish, so a frame that passes both limits counts as skipped.
    if (service->SkipsAutomatically() && watched_ >= service->skipAfter) {
        Close(AdService::ShowResult::Skipped);
        return;
    }
    if (remaining_ <= 0) {
        Close(AdService::ShowResult::Finished);
        return;
    }
    ShowFrame();
    // Rounded up, so 4.2 s left reads 5 and the last second reads 1. Zero is not written here,
    // since the video has closed by then.
    countdownText->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
}

AdVideoPlayer& BuildAdVideoPage(SceneObject& root, AdService& service) {
    using menu_ui::Fill;
    using menu_ui::Image;
    using menu_ui::Label;
    using menu_ui::Pic;
    using menu_ui::Place;
    SceneObject& page = Fill(root, "AdVideo", false);
    // Its words and the skip button lie inside the safe area.
    game_parts::KeepInSafeArea(page);
    // A dark screen to the edges, so it reads as a video; it takes every press, so nothing
    // behind it can be pressed.
    SceneObject& dark = Fill(page, "Dark");
    Image(dark, nullptr, {0.13f, 0.17f, 0.28f, 1}, true);
    game_parts::ReachScreenEdges(dark);
    auto& player = page.Add<AdVideoPlayer>();
    player.service = &service;

    SceneObject& screen = Place(page, "Screen", {0.5f, 0.5f}, {0, 60}, {1000, 1200});
    Image(screen, nullptr, palette::starBlue);
    auto& patternImg = Image(Fill(screen, "Pattern"), Pic(page, "bg_pattern"));
    patternImg.material = &patternImg.localMaterial;
    patternImg.tileSize = {500, 500};

    SceneObject& art = Place(screen, "Art", {0.5f, 0.5f}, {0, 120}, {640, 640});
    auto& artImg = Image(art, nullptr);
    artImg.preserveAspect = true;
    player.artImage = &artImg;
    for (const char* name :
         {"opponent_grandpa_happy", "hand_blue_rock", "opponent_pirate_happy", "hand_blue_paper",
          "opponent_king_happy", "hand_blue_scissors", "opponent_ninja_happy", "title"})
        player.frames.push_back(Pic(page, name));
    auto& bounce = art.Add<AnimationPlayer>();
    auto clip = menu_ui::NewClip();
    // The clip starts and ends at scale 1, and its 0.5 s equals the default frameTime, so one
    // bounce lasts as long as one picture.
    clip->Scale("", {{0, 1}, {0.25f, 1.08f}, {0.5f, 1}}, Curve::EaseInOut);
    bounce.AddState("Bounce", clip, true);
    bounce.defaultState = "Bounce";

    Label(Place(screen, "Tagline", {0.5f, 0.5f}, {0, -400}, {940, 200}),
          "Jan Ken Beat\nThrow on the beat!", 64, palette::white);
    Label(Place(page, "Sponsored", {0.5f, 1}, {0, -110}, {900, 80}), "Rewarded video", 48,
          {0.75f, 0.82f, 0.95f, 1});

    SceneObject& count = Place(page, "Countdown", {1, 1}, {-120, -110}, {150, 150});
    Image(count, Pic(page, "button_circle"));
    SceneObject& countLabel = Fill(count, "Text");
    countLabel.Rect().anchoredPosition = {0, 6};
    player.countdownText = &Label(countLabel, "", 72, palette::caption);

    Label(Place(page, "Hint", {0.5f, 0}, {0, 330}, {980, 70}),
          "Watch to the end to retry with your score", 40, palette::white);

    SceneObject& skip = Place(page, "SkipButton", {0.5f, 0}, {0, 180}, {440, 140});
    Image(skip, Pic(page, "button_round"), palette::white, true).sliceBorder = 65;
    skip.Add<ButtonElement>().AddClick([&player] { player.Skip(); });
    SceneObject& skipLabel = Fill(skip, "Text");
    skipLabel.Rect().anchoredPosition = {0, 6};
    Label(skipLabel, "SKIP", 64, palette::caption);

    // The string passed in is ignored: the same video plays for every request. The service keeps a
    // reference to the player here, so the player must live as long as the presenter can be
    // called.
    service.presenter = [&player](const std::string&) { return player.Present(); };
    return player;
}
