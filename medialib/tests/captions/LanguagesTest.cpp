/*
 * Checks the lookup from two-letter codes to English and native language names. Chosen cases fix
 * the validity rules, the errors and some exact names, and a sweep over the lower-case letter
 * pairs then fixes totals for the whole table. Names are compared byte by byte, so invisible
 * characters in them count.
 */
#include "medialib/captions/Languages.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>

namespace Languages = VtMediaLib::Languages;

namespace {

// The label names the failing call, since many calls share these checks. Exceptions that are not a
// std::runtime_error pass through to the test framework.
void expectInvalidCode(std::function<void()> const& call, std::string const& what) {
    try {
        call();
        ADD_FAILURE() << what << " did not throw";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "invalid language code") << what;
    }
}

} // namespace

TEST(Languages, ValidityFoldsAsciiCase) {
    for (char const* code : {"en", "EN", "eN", "En", "zu", "aa", "DE"})
        EXPECT_TRUE(Languages::isValidLanguage(code)) << code;
    // These are two bytes long but unknown, so the answer is false and not an exception. Length is
    // counted in bytes: the fourth entry is the byte C3 followed by the letter n.
    for (char const* code : {"xx", "e1", "qq", "\xC3n", "e-"})
        EXPECT_FALSE(Languages::isValidLanguage(code)) << code;
}

TEST(Languages, CodesThatAreNotTwoBytesThrow) {
    // Lengths 0, 1, 3 and 5 make even the validity check throw, so callers cannot use it to probe
    // text of unknown length.
    for (const std::string code : {"", "e", "eng", "en-US"}) {
        expectInvalidCode([&] { Languages::isValidLanguage(code); }, "isValidLanguage(" + code + ")");
        expectInvalidCode([&] { Languages::englishNameForLanguage(code); }, "englishName(" + code + ")");
        expectInvalidCode([&] { Languages::nativeNameForLanguage(code); }, "nativeName(" + code + ")");
    }
    // With the right length but an unknown code, the name lookups throw where the validity check
    // would return false.
    expectInvalidCode([] { Languages::englishNameForLanguage("xx"); }, "englishName(xx)");
    expectInvalidCode([] { Languages::nativeNameForLanguage("xx"); }, "nativeName(xx)");
}

struct NameCase {
    char const* code;
    char const* english;
    char const* native;
};

// GoogleTest finds this function by argument lookup, so it must stay in the namespace of NameCase.
// Without it, failures would show the raw bytes of the struct.
void PrintTo(NameCase const& c, std::ostream* os) {
    *os << c.code;
}

class LanguageNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(LanguageNames, EnglishAndNativeNames) {
    EXPECT_EQ(Languages::englishNameForLanguage(GetParam().code), GetParam().english);
    EXPECT_EQ(Languages::nativeNameForLanguage(GetParam().code), GetParam().native);
}

// An empty native name is a legal entry, as "lu" shows, and two codes may share one, as "nd" and
// "nr" do. The last two names end in an invisible U+200E mark and the final one starts with a tab,
// so trimming these strings would break the cases.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageNames,
    ::testing::Values(NameCase{"DE", "German", "Deutsch"}, NameCase{"de", "German", "Deutsch"},
                      NameCase{"lu", "Tshiluba", ""}, NameCase{"nd", "Northern Ndebele", "isiNdebele"},
                      NameCase{"nr", "Southern Ndebele", "isiNdebele"}, NameCase{"en", "English", "English"},
                      NameCase{"ab", "Abkhaz", "\xD0\xB0\xD2\xA7\xD1\x81\xD1\x83\xD0\xB0"},
                      NameCase{"vo", "Volapük", "Volapük"}, NameCase{"mi", "Māori", "te reo Māori"},
                      NameCase{"ja", "Japanese", "日本語 (にほんご／にっぽんご)"},
                      NameCase{"zh", "Chinese", "中文 (Zhōngwén), 汉语, 漢語"},
                      NameCase{"ks", "Kashmiri", "कश्मीरी, كشميري\u200E"},
                      NameCase{"ug", "Uyghur", "\tUyƣurqə, ئۇيغۇرچە\u200E"}));

TEST(Languages, UyghurNativeNameStartsWithTabAndEndsWithMark) {
    const std::string name = Languages::nativeNameForLanguage("ug");
    // One byte for the tab and three for the mark make four. The assertion also keeps the
    // subtraction below from wrapping around on a short name.
    ASSERT_GE(name.size(), 4U);
    EXPECT_EQ(name.front(), '\t');
    EXPECT_EQ(name.substr(name.size() - 3), "\xE2\x80\x8E");
}

TEST(Languages, CatalogueHoldsExactly184TwoLetterCodes) {
    int valid = 0;
    int sameNames = 0;
    int marked = 0;
    std::set<std::string> nonAsciiEnglish;
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) {
            const std::string code{a, b};
            // Unknown pairs must be skipped first, because the name lookups throw for them. The
            // loops try 26 times 26, or 676, pairs.
            if (!Languages::isValidLanguage(code))
                continue;
            ++valid;
            const std::string english = Languages::englishNameForLanguage(code);
            const std::string native = Languages::nativeNameForLanguage(code);
            EXPECT_FALSE(english.empty()) << code;
            if (english == native)
                ++sameNames;
            if (native.size() >= 3 && native.substr(native.size() - 3) == "\xE2\x80\x8E")
                ++marked;
            // The loop variable is unsigned because plain char may be signed, and then bytes from
            // 0x80 up would be negative and never pass the test.
            for (unsigned char ch : english)
                if (ch >= 0x80)
                    nonAsciiEnglish.insert(code);
        }
    }
    // These totals describe the whole table, so a changed entry may need several of them updated.
    // Adding a language whose two names are equal, for instance, raises both of the first two
    // counts.
    EXPECT_EQ(valid, 184);
    EXPECT_EQ(sameNames, 14);
    EXPECT_EQ(marked, 9);
    EXPECT_EQ(nonAsciiEnglish, (std::set<std::string>{"gn", "mi", "nb", "pi", "vo"}));
}
