// The stage list: the rule mode's name and a subtitle above a scrolling list of eleven
// entries (stages 1 to 10, then the endless game). Each entry shows its opponent, its title
// and its status; a locked entry is covered and wears a padlock.
#include <cctype>
#include <string>

#include "look/Palette.h"
#include "menus/SingleMenuPageHandler.h"
#include "menus/StageMenuPageHandler.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "scene/GamePageParts.h"
#include "scene/AlphaFollower.h"
#include "scene/MenuPageBuilders.h"
#include "scene/MenuWidgets.h"
#include "scene/PictureByText.h"

using namespace menu_ui;

namespace {
constexpr float kTitleBar = 230;  // the title group's band at the top, above the list
constexpr float kListTop = 480;   // the list's viewport starts this far below the top edge
constexpr float kRow = 300;       // one entry and its gap
constexpr Vec2 kEntrySize{980, 260};

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

const Picture* Portrait(SceneObject& any, const std::string& title) {
    return Pic(any, "opponent_" + Lower(title) + "_usual");
}

// One entry of the list at row r (0 at the top).
SceneObject& Entry(SceneObject& content, StageMenuPageHandler& list, int index, int row,
                   const std::string& small, const std::string& title) {
    SceneObject& e = Place(content, "Entry" + std::to_string(index), {0.5f, 1},
                           {0, -kRow * static_cast<float>(row) - kRow * 0.5f}, kEntrySize);
    ImageElement& bg = Image(e, Pic(e, "button_round"), palette::white, true);
    Rounded(bg, kEntrySize.y);
    auto& button = e.Add<ButtonElement>();
    StageMenuPageHandler* l = &list;
    button.AddPointerDown([l] { l->StartStageTouch(); });
    button.AddPointerUp([l, index] { l->StopStageTouch(index); });
    button.AddPointerCancel([l] { l->CancelStageTouch(); });

    Label(Place(e, "Small", {0.5f, 0.5f}, {-20, 58}, {440, 60}), small, 40, kSoftCaption,
          TextLabel::Align::Left);
    Label(Place(e, "Title", {0.5f, 0.5f}, {-20, -22}, {440, 100}), title, 76, kCaption,
          TextLabel::Align::Left);
    TextLabel& status = Label(Place(e, "Status", {0.5f, 0.5f}, {300, 6}, {300, 80}), "", 50,
                              kCaption, TextLabel::Align::Right);
    list.stageSubTexts[static_cast<size_t>(index)] = &status;
    return e;
}

// The portrait on the left of an entry.
ImageElement& EntryPortrait(SceneObject& e, const Picture* picture) {
    ImageElement& img = Image(Place(e, "Portrait", {0.5f, 0.5f}, {-355, 6}, {200, 200}), picture);
    img.preserveAspect = true;
    return img;
}

// The cover of a locked entry, and the padlock that shows with it.
void EntryCover(SceneObject& e, StageMenuPageHandler& list, int index) {
    SceneObject& cover = Fill(e, "Cover");
    ImageElement& img = Image(cover, Pic(e, "button_round"), Colour::Clear());
    Rounded(img, kEntrySize.y);
    list.stageBlockers[static_cast<size_t>(index)] = &img;
    SceneObject& lock = Place(cover, "Lock", {0.5f, 0.5f}, {-290, -60}, {110, 110});
    ImageElement& padlock = Image(lock, Pic(e, "lock"), Colour{1, 1, 1, 0});
    auto& follow = lock.Add<AlphaFollower>();
    follow.source = &img;
    follow.target = &padlock;
    follow.factor = 1 / list.buttonBlockerColor.a;  // fully shown when the entry is locked
}
}  // namespace

void BuildStageSelect(SceneObject& singlePage, MenuPages& pages, Material* pattern) {
    SceneObject& page = Fill(singlePage, "StageMenu", false);
    auto& list = page.Add<StageMenuPageHandler>();
    pages.stageMenu = &list;
    list.singleMenuHandler = pages.singleMenu;

    // The header: the rule mode's name, and a subtitle that slides and fades in.
    TextLabel& mode =
        Label(Place(page, "ModeName", {0.5f, 1}, {0, -300}, {900, 120}), "", 96, palette::white);
    pages.singleMenu->modeText = &mode;
    SceneObject& subAnchor = Place(page, "SubTitleAnchor", {0.5f, 1}, {0, -731}, {10, 10});
    SceneObject& sub = Place(subAnchor, "SubTitle", {0.5f, 0.5f}, list.textTargetPos, {1000, 70});
    list.subTitle = &Label(sub, "Beat each opponent to face the next", 46, palette::white);

    // The list scrolls inside a viewport that clips it.
    SceneObject& view = page.AddChild("Viewport");
    view.Rect().Stretch();
    view.Rect().sizeDelta = {0, -(kListTop + 20)};
    view.Rect().anchoredPosition = {0, -(kListTop - 20) * 0.5f};
    view.Rect().clipChildren = true;
    SceneObject& content = Place(view, "Stages", {0.5f, 1}, {0, 0}, {1080, kRow * 11});
    content.Rect().pivot = {0.5f, 1};
    list.stageGroup = &content.Rect();
    list.viewport = &view.Rect();

    static const char* const kTitles[9] = {"Grandpa", "Lady", "Chef",    "Afro",  "Pirate",
                                           "Cowboy",  "Geek", "Stripes", "Shades"};
    for (int stage = 1; stage <= 9; ++stage) {
        SceneObject& e = Entry(content, list, stage, stage - 1, "Stage " + std::to_string(stage),
                               kTitles[stage - 1]);
        EntryPortrait(e, Portrait(e, kTitles[stage - 1]));
        EntryCover(e, list, stage);
    }
    // Stage 10's opponent depends on the rule mode; its title and portrait follow it.
    SceneObject& ten = Entry(content, list, 10, 9, "Stage 10", "King");
    list.stageTenTitle = ten.Find("Title")->Get<TextLabel>();
    ImageElement& tenPortrait = EntryPortrait(ten, Portrait(ten, "King"));
    auto& follow = ten.Find("Portrait")->Add<PictureByText>();
    follow.source = list.stageTenTitle;
    follow.target = &tenPortrait;
    SceneObject* tenObj = &ten;
    follow.pick = [tenObj](const std::string& t) { return Portrait(*tenObj, t); };
    EntryCover(ten, list, 10);

    SceneObject& endless = Entry(content, list, 0, 10, "Every opponent, no end", "Endless");
    Image(Place(endless, "Portrait", {0.5f, 0.5f}, {-355, 6}, {190, 190}), Pic(endless, "star"))
        .preserveAspect = true;
    Label(Place(endless, "BestLabel", {0.5f, 0.5f}, {300, 62}, {300, 50}), "Best", 38, kSoftCaption,
          TextLabel::Align::Right);
    endless.Find("Status")->Rect().anchoredPosition = {300, -22};
    endless.Find("Status")->Get<TextLabel>()->fontSize = 64;
    EntryCover(endless, list, 0);

    // The exit cover over the list and its header; at full strength it matches the bare
    // background, pattern and all.
    SceneObject& exit = page.AddChild("ExitBlocker", false);
    exit.Rect().Stretch();
    exit.Rect().sizeDelta = {0, -kTitleBar};
    exit.Rect().anchoredPosition = {0, -kTitleBar * 0.5f};
    exit.Rect().clipChildren = true;
    ImageElement& blue = Image(exit, nullptr, list.starBlueTrans, true);
    SceneObject& whole = exit.AddChild("Page");
    whole.Rect().Stretch();
    whole.Rect().sizeDelta = {0, kTitleBar};  // the whole page
    whole.Rect().anchoredPosition = {0, kTitleBar * 0.5f};
    SceneObject& marks = whole.AddChild("Pattern");
    marks.Rect().Stretch();
    // The whole screen, safe-area bands included, so the tiles line up with the background's.
    game_parts::ReachScreenEdges(marks);
    ImageElement& tiles = Image(marks, Pic(exit, "bg_pattern"), Colour{1, 1, 1, 0});
    tiles.material = pattern;
    tiles.tileSize = {540, 540};
    auto& fade = marks.Add<AlphaFollower>();
    fade.source = &blue;
    fade.target = &tiles;
    list.exitBlocker = &blue;
}
