// The scenario fixtures' lookups: a path the scene lacks, or a component an object lacks,
// fails the test naming the path instead of crashing the test binary.
#include <string>

#include "platform/TextLabel.h"
#include "support/SceneFixture.h"

namespace {
class SceneLookup : public SceneFixture {
  protected:
    void SetUp() override {
        world = std::make_unique<TestWorld>();
        world->Root().AddChild("Page").AddChild("Caption").Add<TextLabel>().text = "Hello";
        world->Root().AddChild("Empty");
        world->scene->Start();
    }
    // What a lookup throws, or "" when it finds what it looks for.
    template <class F>
    static std::string Thrown(F&& lookup) {
        try {
            lookup();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
};
}  // namespace

TEST_F(SceneLookup, AMissingObjectOrComponentFailsNamingThePath) {
    EXPECT_EQ(&Obj("Page/Caption"), S().Find("Page/Caption"));
    EXPECT_EQ(Text("Page/Caption"), "Hello");
    EXPECT_TRUE(Active("Page/Caption"));
    EXPECT_FALSE(Active("Page/Missing")) << "Active asks, it does not fail";

    EXPECT_EQ(Thrown([&] { Obj("Page/Missing"); }), "no scene object Page/Missing");
    EXPECT_EQ(Thrown([&] { Text("Nowhere/Caption"); }), "no scene object Nowhere/Caption");
    const std::string noLabel = Thrown([&] { Text("Empty"); });
    EXPECT_NE(noLabel.find("no component"), std::string::npos) << noLabel;
    EXPECT_NE(noLabel.find(" on Empty"), std::string::npos) << noLabel;
    EXPECT_EQ(Thrown([&] { Tap("Page/Gone"); }), "no scene object Page/Gone");
}
