// An object's active-in-the-hierarchy answer is kept between activation changes; every change
// anywhere above it shows at once, for objects asked before the change and for new ones.
#include <gtest/gtest.h>

#include "support/TestPlatform.h"

TEST(ActiveInHierarchy, EveryChangeAboveAnObjectShowsAtOnce) {
    TestWorld world;
    SceneObject& top = world.Root().AddChild("Top");
    SceneObject& mid = top.AddChild("Mid");
    SceneObject& leaf = mid.AddChild("Leaf");
    world.scene->Start();
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    top.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_FALSE(mid.ActiveInHierarchy());
    SceneObject& late = mid.AddChild("Late");  // added under a hidden parent
    EXPECT_FALSE(late.ActiveInHierarchy());
    mid.SetActive(false);
    top.SetActive(true);
    EXPECT_TRUE(top.ActiveInHierarchy());
    EXPECT_FALSE(leaf.ActiveInHierarchy()) << "its own parent is still hidden";
    mid.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(late.ActiveInHierarchy());
    leaf.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(mid.ActiveInHierarchy()) << "a child's change leaves its parent";
}
