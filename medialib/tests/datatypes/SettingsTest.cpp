/*
 * Writes small property lists into a resources folder, makes settings from them by file name and
 * compares typed lookups with the entries. The type of the default passed to a lookup picks the
 * kind of value asked for, and that default comes back when no entry fits. Further tests cover
 * files that give no dictionary, the moment at which a file is read, and a variant that answers
 * each lookup with its default.
 */
#include "medialib/datatypes/Settings.h"

#include "medialib/datatypes/DefaultSettings.h"
#include "support/ResourcesFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using VtMediaLib::DefaultSettings;
using VtMediaLib::Settings;

class SettingsTest : public VtTest::ResourcesFixture {};

TEST_F(SettingsTest, ReadsTypedValuesFromTheResourcesPropertyList) {
    writePlist("tuning.plist", "<key>speechBubbleRatio</key><real>0.35</real>\n"
                               "<key>count</key><integer>42</integer>\n"
                               "<key>negative</key><integer>-5</integer>\n"
                               "<key>label</key><string>Grüße</string>\n");
    auto const settings = Settings::create("tuning.plist");
    EXPECT_DOUBLE_EQ(settings->value("speechBubbleRatio", 1.0), 0.35);
    EXPECT_EQ(settings->value("count", 0), 42);
    EXPECT_EQ(settings->value("negative", 0), -5);
    // The ü and the ß take two bytes each in UTF-8, so this also checks that the text comes back
    // in the encoding it was written in.
    EXPECT_EQ(settings->value("label", std::string("none")), "Grüße");
}

// The binary property-list form is read too: { "count": 8 }, laid out by hand.
TEST_F(SettingsTest, ReadsBinaryPropertyLists) {
    // The offsets count from the start of the file: the header takes 8 bytes, the dictionary 3,
    // the string 6 and the integer 2, which gives 8, 11 and 17 for the objects and 19 for the
    // offset table. An edit that changes the length of one object has to move the offsets after it
    // too.
    unsigned char const bytes[] = {
        'b',  'p',  'l',  'i', 's', 't', '0', '0',
        0xD1, 0x01, 0x02,                         // object 0: dictionary of one entry, key 1, value 2
        0x55, 'c',  'o',  'u', 'n', 't',          // object 1: ASCII string "count"
        0x10, 0x08,                               // object 2: integer 8
        0x08, 0x0B, 0x11,                         // offsets of the three objects
        0,    0,    0,    0,   0,   0,   1,   1,  // trailer: offset and reference sizes
        0,    0,    0,    0,   0,   0,   0,   3,  // number of objects
        0,    0,    0,    0,   0,   0,   0,   0,  // top object
        0,    0,    0,    0,   0,   0,   0,   19, // offset table position
    };
    // The length is passed because the bytes contain zeros, and a string built from the pointer
    // alone would end at the first of them.
    writeFile("binary.plist", std::string(reinterpret_cast<char const*>(bytes), sizeof bytes));
    EXPECT_EQ(Settings::create("binary.plist")->value("count", 0), 8);
}

TEST_F(SettingsTest, NumbersConvertBetweenIntegerAndReal) {
    writePlist("numbers.plist", "<key>two</key><real>2.0</real>\n"
                                "<key>three</key><integer>3</integer>\n"
                                "<key>almostThree</key><real>2.7</real>\n"
                                "<key>minusAlmostThree</key><real>-2.7</real>\n"
                                "<key>huge</key><real>1e12</real>\n");
    auto const settings = Settings::create("numbers.plist");
    EXPECT_EQ(settings->value("two", 0), 2);
    EXPECT_EQ(settings->value("three", 0.0), 3.0);
    // A real asked for as an int loses its fraction toward zero and is not rounded: 2.7 gives 2,
    // and -2.7 gives -2 rather than -3.
    EXPECT_EQ(settings->value("almostThree", 0), 2);
    EXPECT_EQ(settings->value("minusAlmostThree", 0), -2);
    // 1e12 does not fit a 32-bit int, and a plain cast of it would be undefined in C++. The lookup
    // gives the largest int instead.
    EXPECT_EQ(settings->value("huge", 0), 2147483647);
}

TEST_F(SettingsTest, MissingKeysAndEntriesOfAnotherKindGiveTheDefault) {
    writePlist("mixed.plist", "<key>text</key><string>12</string>\n"
                              "<key>number</key><integer>12</integer>\n"
                              "<key>flag</key><true/>\n");
    auto const settings = Settings::create("mixed.plist");
    EXPECT_EQ(settings->value("absent", 9), 9);
    EXPECT_EQ(settings->value("Number", 9), 9) << "keys are compared exactly";
    // Text is not parsed, even when it spells a number, and a number is not turned into text.
    // Conversion happens only between integers and reals.
    EXPECT_EQ(settings->value("text", 9), 9);
    EXPECT_EQ(settings->value("text", 1.5), 1.5);
    EXPECT_EQ(settings->value("number", std::string("d")), "d");
    // A boolean does not count as a number, so true does not come back as 1.
    EXPECT_EQ(settings->value("flag", 9), 9);
    // The first key has to lead to a dictionary; a plain number there is treated like a missing
    // key.
    EXPECT_EQ(settings->subValue("number", "type", 9), 9);
}

TEST_F(SettingsTest, SubValuesComeFromTheDictionaryUnderTheKey) {
    writePlist("calloutindices.plist", "<key>arrow</key><dict>\n"
                                       "  <key>type</key><integer>12</integer>\n"
                                       "  <key>name</key><string>Arrow</string>\n"
                                       "</dict>\n"
                                       "<key>empty</key><dict/>\n");
    auto const settings = Settings::create("calloutindices.plist");
    EXPECT_EQ(settings->subValue("arrow", "type", 7), 12);
    EXPECT_EQ(settings->subValue("arrow", "name", std::string("?")), "Arrow");
    // The outer key may be there with nothing under it or be absent altogether; both end in the
    // default.
    EXPECT_EQ(settings->subValue("empty", "type", 7), 7);
    EXPECT_EQ(settings->subValue("absent", "type", 7), 7);
    EXPECT_EQ(settings->subValue("absent", "name", std::string("?")), "?");
}

TEST_F(SettingsTest, LongStringsAreReturnedWhole) {
    // A 256-byte buffer with its closing zero holds 255 bytes, so this string would just fit one
    // while the 600-byte string would not. The two-byte letter at the end would show a cut inside
    // a character.
    const std::string exactly255 = std::string(253, 'a') + "é"; // 253 + 2 bytes of UTF-8
    // Guards the premise of the test: the é counts two bytes only if the literal is compiled as
    // UTF-8.
    ASSERT_EQ(exactly255.size(), 255u);
    const std::string longer(600, 'b');
    writePlist("strings.plist", "<key>s255</key><string>" + exactly255 +
                                    "</string>\n<key>long</key><string>" + longer + "</string>\n");
    auto const settings = Settings::create("strings.plist");
    EXPECT_EQ(settings->value("s255", std::string()), exactly255);
    EXPECT_EQ(settings->value("long", std::string()), longer);
}

// Every file that cannot give a dictionary leaves the settings answering with defaults.
TEST_F(SettingsTest, AMissingUnreadableOrMalformedFileGivesTheDefaults) {
    struct Case {
        char const* name;
        char const* contents; // null: no file; "<dir>": a folder in its place
    };
    // The last two cases are well-formed lists whose top object is not a dictionary, so it is not
    // enough for a file to parse.
    const Case cases[] = {
        {"absent.plist", nullptr},
        {"folder.plist", "<dir>"},
        {"empty.plist", ""},
        {"garbage.plist", "this is not a property list"},
        {"truncated.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>count</key><integ"},
        {"array.plist",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
        {"scalar.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><integer>4</integer></plist>"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer is tested first, since a std::string must not be built from null. In the
        // absent case neither branch runs and nothing is written.
        if (c.contents && std::string(c.contents) == "<dir>")
            std::filesystem::create_directory(dir() / c.name);
        else if (c.contents)
            writeFile(c.name, c.contents);
        // The capture surrounds just the create call, so the text holds what loading printed. It
        // has to end within the same pass, because gtest allows one stderr capture at a time.
        testing::internal::CaptureStderr();
        auto const settings = Settings::create(c.name);
        std::string const said = testing::internal::GetCapturedStderr();
        // The fault is reported, naming the list and where it was looked for.
        EXPECT_NE(said.find(std::string("[error] The resource list \"") + c.name + "\" in "),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(dir().string()), std::string::npos) << said;
        // A failed load still gives an object. The assertion stops the test here if it does not,
        // before the lookups go through a null pointer.
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->value("count", 3), 3);
        EXPECT_EQ(settings->value("count", 0.5), 0.5);
        EXPECT_EQ(settings->value("count", std::string("x")), "x");
        EXPECT_EQ(settings->subValue("count", "type", 7), 7);
        EXPECT_EQ(settings->subValue("count", "type", std::string("y")), "y");
    }
}

TEST_F(SettingsTest, TheFileIsReadOnceWhenTheSettingsAreMade) {
    writePlist("once.plist", "<key>count</key><integer>1</integer>\n");
    auto const settings = Settings::create("once.plist");
    // The rewrite comes after create but before the first lookup, so settings that read their file
    // lazily would answer 2.
    writePlist("once.plist", "<key>count</key><integer>2</integer>\n");
    EXPECT_EQ(settings->value("count", 0), 1);
}

TEST(DefaultSettingsTest, AnswersEveryLookupWithItsDefault) {
    // No file is written for this name and no resources fixture is used, so the answers have to
    // come from the defaults alone.
    auto const settings = DefaultSettings::create("anything.plist");
    const std::string text = "exactly this";
    EXPECT_EQ(settings->value("speechBubbleRatio", text), text);
    EXPECT_EQ(settings->value("speechBubbleRatio", 4), 4);
    EXPECT_EQ(settings->value("speechBubbleRatio", 0.25), 0.25);
    EXPECT_EQ(settings->subValue("a", "type", -3), -3);
    EXPECT_EQ(settings->subValue("a", "type", text), text);
}

} // namespace
