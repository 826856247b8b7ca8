/*
 * Checks PathUtil functions that test for an absolute path, rewrite a path relative to a
 * directory, and test containment. The inputs are plain example strings, and the tests create
 * nothing on disk.
 */
#include "medialib/datatypes/PathUtil.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;

TEST(PathUtilTest, AbsolutePathHasARoot) {
    EXPECT_TRUE(PathUtil::isAbsolutePath("/"));
    EXPECT_TRUE(PathUtil::isAbsolutePath("/a/b"));
    EXPECT_FALSE(PathUtil::isAbsolutePath(""));
    EXPECT_FALSE(PathUtil::isAbsolutePath("a/b"));
    EXPECT_FALSE(PathUtil::isAbsolutePath("./a"));
}

TEST(PathUtilTest, AbsolutePathToRelative) {
    struct Case {
        std::string path, dir, expected;
    };
    // A trailing slash on the directory changes nothing here, a path equal to its directory gives
    // ".", and a path that is not absolute gives an empty string.
    std::vector<Case> const cases = {
        {"/Users/u/Film.vlproj/media/a.mov", "/Users/u/Film.vlproj", "./media/a.mov"},
        {"/Users/u/Film.vlproj/media/a.mov", "/Users/u/Film.vlproj/", "./media/a.mov"},
        {"/Users/u/Film.vlproj", "/Users/u/Film.vlproj", "."},
        {"relative/a.mov", "relative", ""},
        // The directory's text is removed wherever it first occurs.
        {"/x/d/a.mov", "/d", "./x/a.mov"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(PathUtil::absolutePathToRelative(c.path, c.dir), c.expected) << c.path << " in " << c.dir;
}

TEST(PathUtilTest, InsideDirectoryComparesWholeComponents) {
    EXPECT_TRUE(PathUtil::isPathInsideDirectory("/d", "/d"));
    EXPECT_TRUE(PathUtil::isPathInsideDirectory("/d/a", "/d"));
    EXPECT_TRUE(PathUtil::isPathInsideDirectory("/d/a", "/d/"));
    // "/d" is a prefix of "/d2/a" as text, but not as a whole component.
    EXPECT_FALSE(PathUtil::isPathInsideDirectory("/d2/a", "/d"));
    EXPECT_FALSE(PathUtil::isPathInsideDirectory("/x/d/a", "/d"));
    // The slash matters when the path is the directory itself: "/d" does not count as inside
    // "/d/".
    EXPECT_FALSE(PathUtil::isPathInsideDirectory("/d", "/d/"));
    EXPECT_FALSE(PathUtil::isPathInsideDirectory("/d/a", ""));
}
