#include <SceneLoader/ObjectNameSet.h>

#include <gtest/gtest.h>

#include <string>

using Quorvel::ObjectNameSet;

namespace {

// Enough names to grow the set many times over, with and without room reserved before.
TEST(ObjectNameSet, HoldsEveryNameEnteredThroughGrowthAndNoOther)
{
    for (const std::size_t reserved : {std::size_t(0), std::size_t(3), std::size_t(5000)}) {
        ObjectNameSet names;
        names.Reserve(reserved);
        EXPECT_FALSE(names.Contains("Entity0"));
        for (int i = 0; i < 5000; ++i) {
            names.Insert("Entity" + std::to_string(i));
            // Entered twice, a name is still one name, and the next one is not in yet.
            names.Insert("Entity" + std::to_string(i));
            EXPECT_FALSE(names.Contains("Entity" + std::to_string(i + 1))) << i;
        }
        for (int i = 0; i < 5000; ++i)
            ASSERT_TRUE(names.Contains("Entity" + std::to_string(i))) << i << " reserved " << reserved;
        EXPECT_FALSE(names.Contains("Entity"));
        EXPECT_FALSE(names.Contains("entity1"));
        EXPECT_FALSE(names.Contains(""));
    }
}

TEST(ObjectNameSet, TheEmptyNameIsANameLikeAnyOther)
{
    ObjectNameSet names;
    EXPECT_FALSE(names.Contains(""));
    names.Insert("");
    EXPECT_TRUE(names.Contains(""));
    EXPECT_FALSE(names.Contains(" "));
}

}  // namespace
