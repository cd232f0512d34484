// The wiring check: every component's needed pointers, on active and inactive objects,
// reported one line each with the component, its object and the pointer.
#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Wiring.h"
#include "support/TestPlatform.h"

struct TwoNeeds : Component {
    const int* first = nullptr;
    const int* second = nullptr;
    std::vector<const int*> list;
    void Needs(Wiring& w) const override {
        w.Need("first", first);
        w.Need("second", second);
        w.NeedEach("list", list, 2);
    }
};

TEST(WiringTest, NamesEveryMissingPointerWithItsComponentAndObject) {
    TestWorld world;
    SceneObject& page = world.Root().AddChild("Page");
    page.SetActive(false);  // a page built closed is checked all the same
    auto& part = page.AddChild("Part").Add<TwoNeeds>();
    int value = 0;
    part.second = &value;
    part.list = {&value, nullptr};

    std::string error;
    EXPECT_FALSE(CheckWiring(world.Root(), error));
    EXPECT_EQ(error,
              "component TwoNeeds on object Page/Part: pointer first not set\n"
              "component TwoNeeds on object Page/Part: pointer list not set");

    part.first = &value;
    part.list = {&value};
    EXPECT_FALSE(CheckWiring(world.Root(), error));
    EXPECT_EQ(error, "component TwoNeeds on object Page/Part: pointer list not set")
        << "a list shorter than needed";

    part.list = {&value, &value};
    error.clear();
    EXPECT_TRUE(CheckWiring(world.Root(), error));
    EXPECT_EQ(error, "");
}
