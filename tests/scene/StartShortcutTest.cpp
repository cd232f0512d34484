// The automation shortcuts into a page: which page, mode and stage each opens, and one
// line naming the option for anything else.
#include <gtest/gtest.h>

#include "scene/GameScene.h"

// The accepted rows hold the ends of the ranges, modes 1 and 3 and stages 0 and 10, and the
// rejected ones step just past them, with mode 0, mode 4 and stage 11.
TEST(StartShortcutTest, ReadsEachPageAndRejectsTheRest) {
    using Page = StartShortcut::Page;
    struct Good {
        const char* text;
        Page page;
        int mode, stage;
    } good[] = {{"single:1:0", Page::Single, 1, 0},
                {"single:3:10", Page::Single, 3, 10},
                {"versus:1", Page::Versus, 1, 0},
                {"versus:3", Page::Versus, 3, 0},
                {"timeattack:1", Page::TimeAttack, 1, 0},
                {"timeattack:3", Page::TimeAttack, 3, 0},
                {"multi", Page::Multi, 0, 0},
                {"menu", Page::Menu, 0, 0}};
    for (const Good& g : good) {
        SCOPED_TRACE(g.text);
        StartShortcut s;
        std::string error;
        // Stops at a failed parse, since the fields compared below mean nothing then.
        ASSERT_TRUE(ParseStartShortcut(g.text, s, error)) << error;
        EXPECT_EQ(s.page, g.page);
        // Pages that take no mode or stage must give 0 for them.
        EXPECT_EQ(s.mode, g.mode);
        EXPECT_EQ(s.stage, g.stage);
    }
    // Besides values out of range, these cover a missing part, a part too many, trailing
    // characters after a number, a wrong capital and an unknown page name.
    for (const char* bad : {"single:0:1", "single:1:11", "single:1", "versus:0", "versus:4",
                            "versus:1:2", "versus:", "versus:2x", "multi:1", "menu:1", "Menu", "timeattack:0",
                            "timeattack:4", "timeattack:", "timeattack:1:1", "time:1", ""}) {
        SCOPED_TRACE(bad);
        StartShortcut s;
        std::string error;
        EXPECT_FALSE(ParseStartShortcut(bad, s, error));
        EXPECT_NE(error.find("--start"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}
