// Property-list files read as dictionaries: strings come back whole, keys come in the file's order,
// and a binary list whose string or key holds U+0000 (on which libplist 2.2 aborts the process) is
// refused like any unreadable file.
#include "vtbase/platform/PropertyDictionary.h"

#include "fixtures/BinaryPlists.h"
#include "fixtures/MediaFixtures.h"
#include "vtbase/platform/BinaryPlistCheck.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VtBase::platform;
using namespace std::string_literals;
using VtMediaLibTest::asciiStringObject;
using VtMediaLibTest::binaryPlistOfOneEntry;
using VtMediaLibTest::utf16StringObject;

namespace {

TEST(PropertyDictionaryTest, ABinaryListWithANulCharacterInAStringIsRefused) {
    VtMediaLibTest::ScratchFolder folder;
    struct Case {
        char const* name;
        std::string list;
    };
    Case const cases[] = {
        {"UTF-16 value", binaryPlistOfOneEntry(asciiStringObject("a"), utf16StringObject(u"\u0000\u0100"s))},
        {"UTF-16 key", binaryPlistOfOneEntry(utf16StringObject(u"\u0100\u0000"s), asciiStringObject("b"))},
        {"ASCII value", binaryPlistOfOneEntry(asciiStringObject("a"), asciiStringObject("x\0y"s))},
        {"key read from the header", VtMediaLibTest::fuzzedBinaryPlistWithNulInAKey()},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(binaryPlistHoldsNulInString(c.list.data(), c.list.size()));
        std::string const path = folder.file(std::string(c.name) + ".plist");
        VtMediaLibTest::writeText(path, c.list);
        EXPECT_EQ(PropertyDictionary::readFile(path), nullptr);
    }
}

// Objects a damaged offset table places in the header or in the tables themselves are read by
// libplist, so they are looked at too; without U+0000 in them nothing is found.
TEST(PropertyDictionaryTest, StringsTheOffsetTableFindsOutsideTheObjectsAreLookedAt) {
    std::string const fuzzed = VtMediaLibTest::fuzzedBinaryPlistWithNulInAKey();
    EXPECT_TRUE(binaryPlistHoldsNulInString(fuzzed.data(), fuzzed.size()));
    // The same list with its NUL-holding key pointed at the header's first byte, a UTF-16 "plis".
    std::string repointed = fuzzed;
    std::size_t const table = 135;
    ASSERT_EQ(repointed[table + 3], '\x02');
    repointed[table + 3] = '\x00';
    EXPECT_FALSE(binaryPlistHoldsNulInString(repointed.data(), repointed.size()));
    // A key pointed into the trailer, whose zero bytes are a UTF-16 string of NULs to libplist.
    std::string intoTrailer = binaryPlistOfOneEntry(asciiStringObject("a"), asciiStringObject("b"));
    std::size_t const trailer = intoTrailer.size() - 32;
    intoTrailer[trailer] = '\x62';
    intoTrailer[trailer - 2] = static_cast<char>(trailer);
    EXPECT_TRUE(binaryPlistHoldsNulInString(intoTrailer.data(), intoTrailer.size()));
}

TEST(PropertyDictionaryTest, BinaryStringsReadWhole) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const path = folder.file("strings.plist");
    VtMediaLibTest::writeText(
        path, binaryPlistOfOneEntry(asciiStringObject("name"), utf16StringObject(u"v\u0100w"s)));
    auto const dictionary = PropertyDictionary::readFile(path);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->stringValue("name"), "v\u0100w");
}

TEST(PropertyDictionaryTest, DataValuesReadWholeAndOnlyFromData) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const path = folder.file("data.plist");
    // "AAEC/w==" is the bytes 00 01 02 FF.
    VtMediaLibTest::writeText(path, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                    "<key>icon</key><data>AAEC/w==</data><key>name</key><string>x</string>"
                                    "<key>empty</key><data></data></dict></plist>");
    auto const dictionary = PropertyDictionary::readFile(path);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->dataValue("icon"), std::string("\x00\x01\x02\xff", 4));
    EXPECT_EQ(dictionary->dataValue("empty"), std::string());
    EXPECT_EQ(dictionary->dataValue("name"), std::nullopt);
    EXPECT_EQ(dictionary->dataValue("missing"), std::nullopt);
}

TEST(PropertyDictionaryTest, KeysComeInTheFilesOrder) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const path = folder.file("keys.plist");
    VtMediaLibTest::writeText(path,
                              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                              "<key>b</key><string>1</string><key>A</key><dict/><key>c</key><real>2</real>"
                              "</dict></plist>");
    auto const dictionary = PropertyDictionary::readFile(path);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->keys(), (std::vector<std::string>{"b", "A", "c"}));
    auto const inner = dictionary->dictionaryValue("A");
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->keys().empty());
}

} // namespace
