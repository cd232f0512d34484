// Pictures from the asset folder: every committed one draws something; an SVG that is junk,
// cut short or has nothing visible stands in as a picture that draws nothing, with one line
// saying so; and what a folder must hold for the game to start at all.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "support/TestPlatform.h"

namespace fs = std::filesystem;

TEST(PictureAssetsTest, EveryCommittedPictureDrawsSomething) {
    Log log;
    log.SetEcho(false);
    Assets assets(log, Assets::Locate(""));
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(assets.Directory() + "/art")) {
        if (e.path().extension() != ".svg") continue;
        ++pictures;
        const Picture* p = assets.GetPicture(e.path().stem().string());
        EXPECT_FALSE(p->IsMissing()) << e.path();
    }
    EXPECT_GT(pictures, 20);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

TEST(PictureAssetsTest, AnSvgThatDrawsNothingSaysSoInOneLine) {
    TempDir dir;
    fs::create_directories(dir.path + "/art");
    const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">";
    struct Case {
        const char *name, *text, *line;
    } cases[] = {
        {"blank", "</svg>", "picture blank draws nothing"},
        {"clear", "<rect width=\"50\" height=\"50\" fill=\"none\"/></svg>",
         "picture clear draws nothing"},
        {"cut", "<rect width=\"50\" hei", "picture cut draws nothing"},
        {"junk", nullptr, "picture junk: "},
        {"shape", "<rect width=\"50\" height=\"50\" fill=\"#123456\"/></svg>", nullptr},
    };
    for (const Case& c : cases)
        std::ofstream(dir.path + "/art/" + c.name + ".svg")
            << (c.text ? head + c.text : std::string("not a picture at all"));
    Log log;
    log.SetEcho(false);
    Assets assets(log, dir.path);
    log.Clear();  // the folder has no font; that is not what this is about
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const Picture* p = assets.GetPicture(c.name);
        assets.GetPicture(c.name);  // asked again: no second line
        EXPECT_EQ(p->IsMissing(), c.line != nullptr);
        ASSERT_EQ(log.Entries().size(), c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_NE(log.Entries()[0].text.find(c.line), std::string::npos);
        }
    }
}

TEST(PictureAssetsTest, AFolderLacksWhatTheGameNeedsToStart) {
    TempDir dir;
    const std::string d = dir.path;
    fs::create_directories(d + "/full/art");
    fs::create_directories(d + "/full/sounds");
    fs::copy_file(Assets::Locate("") + "/" + Assets::kFontFile, d + "/full/" + Assets::kFontFile);
    fs::create_directories(d + "/badfont/art");
    fs::create_directories(d + "/badfont/sounds");
    std::ofstream(d + "/badfont/" + Assets::kFontFile) << "not a font";
    fs::create_directories(d + "/nosounds/art");
    fs::copy_file(Assets::Locate("") + "/" + Assets::kFontFile,
                  d + "/nosounds/" + Assets::kFontFile);
    std::ofstream(d + "/plain") << "x";
    ASSERT_EQ(TTF_Init(), 0);
    struct Case {
        std::string folder, lacks;
    } cases[] = {
        {Assets::Locate(""), ""},
        {d + "/full", ""},
        {d + "/missing", "does not exist"},
        {d + "/plain", "is not a folder"},
        {d, "has no font Comfortaa-Bold.ttf, no art folder and no sounds folder"},
        {d + "/nosounds", "has no sounds folder"},
        {d + "/badfont", "has no usable font (Comfortaa-Bold.ttf: "},
    };
    for (const Case& c : cases) {
        const std::string lacks = Assets::Lacks(c.folder);
        // A complete folder lacks nothing; otherwise the sentence starts as expected.
        EXPECT_EQ(c.lacks.empty() ? lacks : lacks.substr(0, c.lacks.size()), c.lacks) << c.folder;
    }
    TTF_Quit();
}
