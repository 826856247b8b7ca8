/*
 * Pins down the text type used for paths and messages: folder forms, slash conversion, replacement
 * and joining. The path and replacement cases are tables, where each row gives one input and what
 * several methods make of it. A last test covers the copying of a subject that has observers.
 */
#include "recorderlib/String.h"
#include "recorderlib/Subject.h"

#include <gtest/gtest.h>

using RecorderLib::string;

namespace {

// normalized has forward slashes and a final slash, slashesOnly just the first of these. directory
// is the text up to and including the last forward slash. Backslashes do not count for it and are
// not converted: "C:\Rec\x" has no directory part, and "a\b/c.vlrec" gives "a\b/".
struct FolderCase {
    char const* text;
    char const* normalized;
    char const* slashesOnly;
    char const* directory;
};

class FolderFormTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderFormTest, NormalizesAndSplits) {
    FolderCase const& c = GetParam();
    string const text(c.text);
    EXPECT_EQ(text.normalizedFolderPath().str(), c.normalized);
    EXPECT_EQ(text.withForwardSlashes().str(), c.slashesOnly);
    EXPECT_EQ(text.directoryPart().str(), c.directory);
    EXPECT_EQ(text.str(), c.text) << "the queries leave the text alone";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FolderFormTest,
    ::testing::Values(FolderCase{"", "", "", ""}, FolderCase{"/a/b/", "/a/b/", "/a/b/", "/a/b/"},
                      FolderCase{"/a/b", "/a/b/", "/a/b", "/a/"}, FolderCase{"name", "name/", "name", ""},
                      FolderCase{"C:\\Rec\\x", "C:/Rec/x/", "C:/Rec/x", ""},
                      FolderCase{"a\\b/c.vlrec", "a/b/c.vlrec/", "a/b/c.vlrec", "a\\b/"}));

TEST(RecorderLibStringTest, InPlaceSlashOperations) {
    string text("x\\y");
    text.toForwardSlashes();
    EXPECT_EQ(text.str(), "x/y");
    text.ensureFinalSlash();
    // The second call must add nothing, as the slash is already there.
    text.ensureFinalSlash();
    EXPECT_EQ(text.str(), "x/y/");
    string empty;
    // An empty text stays empty. With a slash added it would name the root folder instead of no
    // folder.
    empty.ensureFinalSlash();
    EXPECT_TRUE(empty.empty());
}

// unescaped leaves a match alone when a percent sign stands right before it. In "%%s and %s" the
// first match starts at index 1, after a '%', so it is kept, while replaceAll turns it into "%X".
// An empty search text changes nothing in either form.
struct ReplaceCase {
    char const* text;
    char const* search;
    char const* replacement;
    char const* all;
    char const* unescaped;
};

class ReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTest, ReplacesLeftToRight) {
    ReplaceCase const& c = GetParam();
    EXPECT_EQ(string(c.text).replaceAll(c.search, c.replacement).str(), c.all);
    EXPECT_EQ(string(c.text).replaceAllUnescaped(c.search, c.replacement).str(), c.unescaped);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReplaceTest,
                         ::testing::Values(ReplaceCase{"a %s b", "%s", "X", "a X b", "a X b"},
                                           ReplaceCase{"%%s and %s", "%s", "X", "%X and X", "%%s and X"},
                                           ReplaceCase{"%s at start", "%s", "X", "X at start", "X at start"},
                                           // The replacement holds the search text: no endless loop.
                                           ReplaceCase{"aa", "a", "aa", "aaaa", "aaaa"},
                                           ReplaceCase{"abc", "", "X", "abc", "abc"},
                                           ReplaceCase{"abab", "ab", "", "", ""}));

// Covers a character, a literal, a std::string and the type itself on the right, and a literal on
// the left.
TEST(RecorderLibStringTest, JoinsInEveryForm) {
    string const folder("/out/");
    EXPECT_EQ((folder + 'x').str(), "/out/x");
    EXPECT_EQ((folder + "rec.vlrec/").str(), "/out/rec.vlrec/");
    EXPECT_EQ((folder + std::string("a")).str(), "/out/a");
    EXPECT_EQ((folder + string("b")).str(), "/out/b");
    EXPECT_EQ(("pre" + folder).str(), "pre/out/");
    EXPECT_EQ(folder.substr(1, 3).str(), "out");
    EXPECT_EQ(string::separator(), '/');
    EXPECT_EQ(string::foreignSeparator(), '\\');
}

TEST(RecorderLibSubjectTest, ACopyStartsWithoutObservers) {
    struct Watcher : RecorderLib::Observer {};
    Watcher watcher;
    RecorderLib::SetSubject subject;
    subject.attach(&watcher);
    EXPECT_EQ(subject.observers().size(), 1u);
    // Observers attach to one particular object. A copy that took over their pointers would hold
    // watchers that never attached to it and would not detach from it.
    RecorderLib::SetSubject const copy(subject);
    EXPECT_TRUE(copy.observers().empty());
    subject.detach(&watcher);
    EXPECT_TRUE(subject.observers().empty());
}

} // namespace
