/*
 * Pins down the string and file classes through the values their calls return. The string tests
 * cover formatting, comparison and buffers in narrow and UTF-16 form; the file test writes through
 * one CFile, then opens the same path with a second to see what survived.
 */
#include "fixtures/MediaFixtures.h"
#include "vtbase/CFile.h"
#include "vtbase/CString.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace VtBase;

TEST(CStringTest, EditsAndFormats) {
    CString s("movie");
    EXPECT_EQ(s.GetLength(), 5);
    s += CString(".mov");
    EXPECT_EQ(s.utf8(), "movie.mov");
    s.Format("%s-%03d", "take", 7);
    EXPECT_EQ(s.utf8(), "take-007");
    // The UTF-16 overload: U+00E9 is one unit in the string but the two bytes C3 A9 in UTF-8.
    s.Format(u"%d\u00e9", 2);
    EXPECT_EQ(s.utf8(), "2\xC3\xA9");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, CompareTakesCaseIntoAccount) {
    CString a("abc"), b("ABC"), c("abc");
    EXPECT_EQ(a.CompareNoCase(c), 0);
    // CompareNoCase is expected to tell cases apart: 'a' (97) is above 'A' (65), hence 1, and -1
    // the other way round.
    EXPECT_EQ(a.CompareNoCase(b), 1);
    EXPECT_EQ(b.CompareNoCase(a), -1);
}

TEST(CStringTest, BuffersAreCopies) {
    CString s(u"h\u00e9llo");
    char16_t* units = s.GetBuffer(2);
    EXPECT_EQ(units[0], u'h');
    EXPECT_EQ(units[1], u'\u00e9');
    // Releasing with 0 must not shorten s: the conversion below still sees all five characters,
    // with '?' for the one outside ASCII.
    s.ReleaseBuffer(0);
    CStringA ascii(s);
    EXPECT_STREQ(ascii.GetBuffer(), "h?llo");
    ascii.ReleaseBuffer();
    ascii += '!';
    ascii += "?";
    EXPECT_STREQ(ascii.GetBuffer(0), "h?llo!?");
    ascii.ReleaseBuffer();
}

TEST(CFileTest, OpensCreatesSeeksAndKeepsExistingBytes) {
    VtMediaLibTest::ScratchFolder folder;
    CFile file;
    EXPECT_FALSE(file.Open(CString(folder.file("missing/a.bin").c_str()), CFile::modeReadWrite));
    ASSERT_TRUE(file.Open(CString(folder.file("a.bin").c_str()), CFile::modeReadWrite));
    EXPECT_EQ(file.GetLength(), 0);
    // Write reports success as 0, not as a byte count.
    EXPECT_EQ(file.Write("abcdef", 6), 0);
    EXPECT_EQ(file.Seek(-2, CFile::end), 4);
    char two[2];
    EXPECT_EQ(file.Read(two, 2), 2u);
    EXPECT_EQ(std::string(two, 2), "ef");
    EXPECT_EQ(file.Seek(-10, CFile::current), 0); // before the start: the move fails
    EXPECT_EQ(file.Close(), 0);

    CFile again;
    ASSERT_TRUE(again.Open(CString(folder.file("a.bin").c_str()), CFile::modeWrite));
    EXPECT_EQ(again.GetLength(), 6); // not truncated
    // The position starts at 0, so X replaces the 'a' and the length stays 6.
    EXPECT_EQ(again.Write("X", 1), 0);
    again.Close();
    std::ifstream written(folder.file("a.bin"), std::ios::binary);
    EXPECT_EQ(written.get(), 'X');
}
