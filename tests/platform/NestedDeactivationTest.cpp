// A Deactivated hook that hides a child of its own object, while that object's deactivation
// is still spreading down: the child's components must be deactivated too, so that they are
// activated again when the child is shown.
#include <gtest/gtest.h>

#include "support/TestPlatform.h"

namespace {
struct Counter : Component {
    int activated = 0, deactivated = 0;
    std::function<void()> onDeactivated;
    void Activated() override { ++activated; }
    void Deactivated() override {
        ++deactivated;
        if (onDeactivated) onDeactivated();
    }
};
}  // namespace

TEST(NestedDeactivation, AChildHiddenByItsParentsHookIsDeactivatedAndLaterActivated) {
    TestWorld world;
    SceneObject& hub = world.Root().AddChild("Hub");
    auto& hubHooks = hub.Add<Counter>();
    SceneObject& page = hub.AddChild("Page");
    auto& pageHooks = page.Add<Counter>();
    SceneObject& other = hub.AddChild("Other", false);
    hubHooks.onDeactivated = [&] {
        page.SetActive(false);  // the hub goes back to another page when it is hidden
        other.SetActive(true);
    };
    world.scene->Start();
    ASSERT_EQ(pageHooks.activated, 1);

    hub.SetActive(false);
    EXPECT_EQ(pageHooks.deactivated, 1);
    EXPECT_FALSE(pageHooks.IsActiveAndEnabled());

    hub.SetActive(true);
    page.SetActive(true);
    EXPECT_EQ(pageHooks.activated, 2) << "shown again, the page runs its activation";
}
