// Pictures from the asset folder: every committed one draws something; an SVG that is junk,
// cut short or has nothing visible stands in as a picture that draws nothing, with one line
// saying so; and what a folder must hold for the game to start at all.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Assets.h"
#include "platform/FontFacts.h"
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

namespace {
// The game's font with its glyph outlines wiped: it opens, and draws nothing.
void WriteBlankFont(const std::string& path) {
    std::ifstream in(Assets::Locate("") + "/" + Assets::kFontFile, std::ios::binary);
    std::string font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto be = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | static_cast<unsigned char>(font[at + i]);
        return v;
    };
    bool wiped = false;
    for (uint32_t t = 0; t < be(4, 2); ++t) {
        const size_t entry = 12 + 16 * t;
        if (font.compare(entry, 4, "glyf") != 0) continue;
        std::fill_n(font.begin() + be(entry + 8, 4), be(entry + 12, 4), '\0');
        wiped = true;
    }
    ASSERT_TRUE(wiped);
    std::ofstream(path, std::ios::binary) << font;
}
const char* const kBlankFontLacks =
    "has a font Comfortaa-Bold.ttf that does not draw the characters "
    "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~";
}  // namespace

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
    // The font's glyph outlines wiped: it opens, and draws nothing.
    fs::create_directories(d + "/blankfont/art");
    fs::create_directories(d + "/blankfont/sounds");
    WriteBlankFont(d + "/blankfont/" + Assets::kFontFile);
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
        {d + "/blankfont", kBlankFontLacks},
    };
    for (const Case& c : cases) {
        const std::string lacks = Assets::Lacks(c.folder);
        // A complete folder lacks nothing; otherwise the sentence starts as expected.
        EXPECT_EQ(c.lacks.empty() ? lacks : lacks.substr(0, c.lacks.size()), c.lacks) << c.folder;
    }
    TTF_Quit();
}

// A window keeps a passed font check by the font's content, so a start checks a font once;
// a failed check is never kept, and a font whose content changed is checked again, so a
// blank font is caught at every start, even where a good one stood before.
TEST(PictureAssetsTest, AFontIsCheckedOncePerContentAndABlankOneAtEveryStart) {
    TempDir dir;
    const std::string folder = dir.path + "/game", font = folder + "/" + Assets::kFontFile;
    fs::create_directories(folder + "/art");
    fs::create_directories(folder + "/sounds");
    fs::copy_file(Assets::Locate("") + "/" + Assets::kFontFile, font);
    FontFacts& facts = FontFacts::Shared();
    facts.KeepIn(dir.path + "/kept");
    EXPECT_EQ(Assets::Lacks(folder), "");
    EXPECT_TRUE(facts.CheckPassed(font));
    facts.Save();
    facts.KeepIn(dir.path + "/kept");  // the next start
    EXPECT_TRUE(facts.CheckPassed(font)) << "read back from the kept facts";
    EXPECT_EQ(Assets::Lacks(folder), "");

    WriteBlankFont(font);
    for (int start = 0; start < 2; ++start) {
        facts.KeepIn(dir.path + "/kept");
        EXPECT_FALSE(facts.CheckPassed(font));
        EXPECT_EQ(Assets::Lacks(folder), kBlankFontLacks) << start;
        facts.Save();
    }
    facts.KeepIn("");
}

// Pictures and sounds that would cost without bound are left out with one line naming the
// file, before anything is decoded: a size that is no number or past the limit, an SVG past
// its byte limit, a PNG whose header states a huge size, a WAV claiming more than it holds.
TEST(PictureAssetsTest, AssetsPastTheirLimitsAreLeftOutInOneLine) {
    TempDir dir;
    const std::string art = dir.path + "/art/", sounds = dir.path + "/sounds/";
    fs::create_directories(art);
    fs::create_directories(sounds);
    auto svg = [&](const std::string& name, const std::string& box, size_t padding = 0) {
        std::ofstream(art + name + ".svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << box << "\">"
            << std::string(padding, ' ') << "<rect width=\"100%\" height=\"100%\"/></svg>";
    };
    // A PNG's signature and header chunk only: the size is read from them alone.
    auto png = [&](const std::string& name, uint32_t w, uint32_t h) {
        std::string b = "\x89PNG\r\n\x1a\n";
        b += std::string("\0\0\0\x0dIHDR", 8);
        for (uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>(v >> shift & 0xff);
        b += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
        std::ofstream(art + name + ".png", std::ios::binary) << b;
    };
    svg("infinite", "0 0 inf inf");
    svg("notanumber", "0 0 nan 100");
    svg("wide", "0 0 5000 100");
    svg("heavy", "0 0 100 100", Assets::kMaxSvgBytes);
    svg("fine", "0 0 4096 10");
    png("huge", 16000, 16000);
    png("vast", 100000, 100000);
    png("small", 64, 32);
    struct Case {
        const char* name;
        std::string line;  // empty: the picture is taken, at its stated size
    } cases[] = {
        {"infinite", "infinite.svg has a size of inf x inf, not within 1 to 4096 on each side"},
        {"notanumber", "notanumber.svg has a size of nan x 100, not within 1 to 4096 on each side"},
        {"wide", "wide.svg has a size of 5000 x 100, not within 1 to 4096 on each side"},
        {"heavy", "heavy.svg is larger than the 256 KB an SVG may have"},
        {"huge", "huge.png has a size of 16000 x 16000, not within 1 to 4096 on each side"},
        {"vast", "vast.png has a size of 100000 x 100000, not within 1 to 4096 on each side"},
        {"fine", ""},
        {"small", ""},
    };
    Log log;
    log.SetEcho(false);
    Assets assets(log, dir.path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const Picture* p = assets.GetPicture(c.name);
        EXPECT_EQ(p->IsMissing(), !c.line.empty());
        if (c.line.empty()) {
            EXPECT_TRUE(log.Entries().empty());
            continue;
        }
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].text,
                  "Assets: picture " + std::string(c.name) + ": " + art + c.line);
    }
    EXPECT_EQ(assets.GetPicture("small")->Width(), 64);
    EXPECT_EQ(assets.GetPicture("small")->Height(), 32);

    // A WAV whose data chunk claims 4 GB in a file of a few bytes.
    std::string wav =
        "RIFF" + std::string("\x24\0\0\0", 4) + "WAVEfmt " + std::string("\x10\0\0\0", 4);
    wav += std::string("\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0", 16);
    wav += "data" + std::string("\xf0\xff\xff\xff", 4) + std::string(8, '\0');
    std::ofstream(sounds + "claims.wav", std::ios::binary) << wav;
    log.Clear();
    EXPECT_EQ(assets.GetSound("claims"), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "Assets: sound claims: " + sounds +
                                         "claims.wav declares 4294967280 bytes of sound, more than "
                                         "the 8 the file holds");
}
