#include "medialib/datatypes/XMLOptions.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace VtMediaLib;

TEST(XMLOptionsTest, DefaultModifierMakesPathsInsideTheDirectoryRelative) {
    std::ostringstream out;
    XMLOptions options(out);
    EXPECT_EQ(&options.outStream(), &out);
    // No directory yet: every path unchanged.
    EXPECT_EQ(options.modifyPath("/Users/u/Film.vlproj/media/a.mov"), "/Users/u/Film.vlproj/media/a.mov");

    // Set after construction: the modifier reads the directory at every call.
    options.setRelativePath("/Users/u/Film.vlproj");
    struct Case {
        std::string path, expected;
    };
    std::vector<Case> const cases = {
        {"/Users/u/Film.vlproj/media/a.mov", "./media/a.mov"},
        {"/Users/u/Film.vlproj", "."},
        {"/Users/u/Other/b.mov", "/Users/u/Other/b.mov"},
        // Only the directory's own contents are relative: a sibling that
        // shares the name's beginning, or a copy under another root, is not.
        {"/Users/u/Film.vlproj2/c.mov", "/Users/u/Film.vlproj2/c.mov"},
        {"/Volumes/B/Users/u/Film.vlproj/d.mov", "/Volumes/B/Users/u/Film.vlproj/d.mov"},
        {"media/rel.mov", "media/rel.mov"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(options.modifyPath(c.path), c.expected) << c.path;

    options.setRelativePath("/Users/u/Film.vlproj/");
    EXPECT_EQ(options.modifyPath("/Users/u/Film.vlproj/media/a.mov"), "./media/a.mov");
}

TEST(XMLOptionsTest, PathModifierCanBeReplacedOrSwitchedOff) {
    struct Upper : StringModifier {
        std::string modify(std::string const& path) override { return "X" + path; }
    };
    std::ostringstream out;
    XMLOptions options(out);
    options.setRelativePath("/d");
    options.setPathModifier(std::make_shared<Upper>());
    EXPECT_EQ(options.modifyPath("/d/a"), "X/d/a");
    options.setPathModifier(nullptr);
    EXPECT_EQ(options.modifyPath("/d/a"), "/d/a");
}
