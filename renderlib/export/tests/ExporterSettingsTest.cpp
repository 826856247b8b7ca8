/*
 * Checks how exporter settings travel to a property list file and back, for the MP4 and the
 * QuickTime kind. Each test works in a scratch folder of its own. It saves settings or lays down a
 * list by hand, then reads the result as a plain list through platform::readPlistFile or as
 * settings through ExporterSettings::createFromFile. That factory picks the class by the
 * exporterID in the "commonSettings" part, so the dynamic_cast in a test checks the choice as
 * well. A refused file shows as a null pointer or false, not as an exception.
 */
#include "export/MCExporterSettings.h"
#include "export/QTExporterSettings.h"
#include "export/platform/PlistFile.h"
#include "fixtures/BinaryPlists.h"
#include "fixtures/MediaFixtures.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace VtRenderLib;
using namespace std::string_literals;

namespace {

// Gives an empty string when the file cannot be opened, so a search in the text then fails its
// expectation.
std::string readText(std::string const& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Null stands for an unreadable file as well as for a missing part, so a test asserts the result
// before it looks inside. The returned reference keeps the part alive after the root is gone.
PlistDictionaryRef commonOf(std::string const& path) {
    auto root = platform::readPlistFile(path);
    return root ? root->dictionaryValue("commonSettings") : nullptr;
}

// Writes a combined settings file with the given common part and, when given, an "MCSettings" part.
void writeSettings(std::string const& path, PlistDictionary const& common, PlistDictionaryRef mc = nullptr) {
    PlistDictionary root;
    // The root holds its parts by shared pointer, so the common part is copied and the caller's
    // dictionary stays its own.
    root.set("commonSettings", std::make_shared<PlistDictionary>(common));
    if (mc)
        root.set("MCSettings", mc);
    // A fatal assertion returns only from this helper, which is why it must be void; the calling
    // test runs on and meets the failure again when it loads the file.
    ASSERT_TRUE(platform::writePlistFileAtomically(path, root));
}

// A common part that loads as it stands with the identifier "MC". Tests of refusals and gaps start
// from it and change a single key, so the outcome can be put down to that key.
PlistDictionary validCommon(std::string const& id) {
    PlistDictionary common;
    common.set("exporterSettingsVersion", std::int64_t(2));
    common.set("exporterID", id);
    common.set("width", std::int64_t(320));
    common.set("height", std::int64_t(240));
    common.set("scaleMethod", std::int64_t(1));
    return common;
}

} // namespace

TEST(ExporterSettingsTest, DefaultMP4SettingsWriteEveryKeyInOrder) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("mc.plist");
    ASSERT_TRUE(MCExporterSettings(640, 480).saveToFile(path));

    auto common = commonOf(path);
    ASSERT_TRUE(common);
    std::vector<std::string> keys;
    for (auto const& entry : common->entries())
        keys.push_back(entry.first);
    // Comparing the whole list of keys catches a missing, an extra and a moved key at once, which
    // looking up single values would not.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"exporterSettingsVersion", "exporterID", "width", "height",
                                        "scaleMethod", "shouldRenderData", "forceKeyframesAtTOCEntries"}));
    EXPECT_EQ(common->integerValue("exporterSettingsVersion"), 2);
    EXPECT_EQ(common->stringValue("exporterID"), "MC");
    EXPECT_EQ(common->integerValue("width"), 640);
    EXPECT_EQ(common->integerValue("height"), 480);
    EXPECT_EQ(common->integerValue("scaleMethod"), 0);
    EXPECT_EQ(common->boolValue("shouldRenderData"), true);
    EXPECT_EQ(common->boolValue("forceKeyframesAtTOCEntries"), false);
    // With no XMP data set the key is left out altogether, not written with empty data.
    EXPECT_FALSE(common->contains("xmpData"));

    auto mc = platform::readPlistFile(path)->dictionaryValue("MCSettings");
    ASSERT_TRUE(mc);
    // These are looked up by name, so neither the order of the MP4 part nor a further key in it is
    // checked here.
    std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"profile", 0},  {"levelID", 31},   {"bitRateMode", 3},  {"bitRate", 1000},
        {"quality", 50}, {"frameRate", 30}, {"keyFrameRate", 24}};
    for (auto const& [key, value] : expected)
        EXPECT_EQ(mc->integerValue(key), value) << key;
    EXPECT_EQ(mc->boolValue("encodeAudio"), true);
    // Written in its XML form, with booleans and integers as such.
    std::string text = readText(path);
    // Two tabs, because the key stands in a dictionary inside the root dictionary. The literal
    // also tells a boolean from a number: one stored as an integer would read <integer>1</integer>
    // and not be found.
    EXPECT_NE(text.find("<key>encodeAudio</key>\n\t\t<true/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<key>levelID</key>\n\t\t<integer>31</integer>"), std::string::npos) << text;
}

// A save that cannot write says so: a folder in the way of the file, or no folder to hold it.
TEST(ExporterSettingsTest, ASaveThatCannotWriteAnswersFalse) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const inTheWay = folder.file("in-the-way");
    // The folder in the way is given content because removing a plain empty folder would succeed
    // and clear the path for the file.
    std::filesystem::create_directories(std::filesystem::path(inTheWay) / "inside");
    for (std::string const& path : {inTheWay, folder.file("no-folder/settings.plist")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(MCExporterSettings(640, 480).saveToFile(path));
        EXPECT_FALSE(QTExporterSettings().saveToFile(path));
    }
}

// A part that was never set leaves no key behind, while the colour correction flag is written even
// at its default.
TEST(ExporterSettingsTest, QuickTimeSettingsWithoutContainersWriteOnlyTwoKeys) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("qt.plist");
    QTExporterSettings().saveToFile(path);
    auto root = platform::readPlistFile(path);
    ASSERT_TRUE(root);
    std::vector<std::string> keys;
    for (auto const& entry : root->entries())
        keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"commonSettings", "doH264ColorCorrection"}));
    EXPECT_EQ(root->dictionaryValue("commonSettings")->stringValue("exporterID"), "QT");
}

TEST(ExporterSettingsTest, QuickTimeSettingsComeBackWithIdenticalContainersAndDictionary) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("qt.plist");
    auto video =
        makeCompressionSettings(VideoCompressionSettings{fourCharCode("avc1"), 24, 700, 600, 30, 12});
    auto audio = makeCompressionSettings(AudioCompressionSettings{});
    audio->bytes.push_back(0); // odd sizes survive as they are
    auto post = std::make_shared<PlistDictionary>();
    post->set("subType", std::int64_t(0x6D706734));
    post->set("manufacturer", std::int64_t(0x6170706C));
    post->set("exportSettings", PlistData{1, 2, 3});
    QTExporterSettings settings(1280, 720, video, audio, post);
    settings.setDoH264ColorCorrectionHack(true);
    settings.common().setXmpData(PlistData{'<', 'x', '/', '>'});
    settings.common().setForceKeyframesAtTOCEntries(true);
    settings.saveToFile(path);

    auto loaded = ExporterSettings::createFromFile(path);
    // A cast of a null pointer is null too, so the one assertion below covers both a refused file
    // and settings of the wrong class.
    auto* qt = dynamic_cast<QTExporterSettings*>(loaded.get());
    ASSERT_TRUE(qt);
    ASSERT_TRUE(qt->videoAtomContainer() && qt->audioAtomContainer());
    EXPECT_EQ(qt->videoAtomContainer()->bytes, video->bytes);
    EXPECT_EQ(qt->audioAtomContainer()->bytes, audio->bytes);
    ASSERT_TRUE(qt->postProcessDictionary());
    // Compared by content: the loaded dictionary is a new object, so comparing the pointers would
    // tell nothing.
    EXPECT_TRUE(*qt->postProcessDictionary() == *post);
    EXPECT_TRUE(qt->doH264ColorCorrectionHack());
    EXPECT_EQ(qt->width(), 1280);
    EXPECT_EQ(qt->height(), 720);
    EXPECT_TRUE(qt->common().forceKeyframesAtTOCEntries());
    EXPECT_EQ(qt->common().xmpData(), (PlistData{'<', 'x', '/', '>'}));
    // The settings hold copies, never the caller's containers.
    EXPECT_NE(settings.videoAtomContainer().get(), video.get());
}

// Each case spoils a fresh valid common part in one respect and expects no settings at all, rather
// than settings filled with defaults.
TEST(ExporterSettingsTest, CreateFromFileRefusesUnusableCommonParts) {
    VtMediaLibTest::ScratchFolder folder;
    struct Case {
        char const* name;
        std::function<void(PlistDictionary&)> change;
    };
    // The version must be there and above zero: 0 and -3 are refused like a missing one. The
    // identifier is compared exactly, without folding case or trimming, so "qt" and "MC " with its
    // trailing blank match neither "QT" nor "MC".
    std::vector<Case> cases = {
        {"version 0", [](PlistDictionary& d) { d.set("exporterSettingsVersion", std::int64_t(0)); }},
        {"negative version", [](PlistDictionary& d) { d.set("exporterSettingsVersion", std::int64_t(-3)); }},
        {"no version",
         [](PlistDictionary& d) {
             // The key is dropped by copying the others; the result is assigned only after the
             // loop, so the entries do not change while they are being walked.
             PlistDictionary copy;
             for (auto const& [k, v] : d.entries())
                 if (k != "exporterSettingsVersion")
                     copy.set(k, v);
             d = copy;
         }},
        {"lower-case identifier", [](PlistDictionary& d) { d.set("exporterID", std::string("qt")); }},
        {"other identifier", [](PlistDictionary& d) { d.set("exporterID", std::string("MC ")); }},
    };
    for (auto const& c : cases) {
        PlistDictionary common = validCommon("QT");
        c.change(common);
        std::string path = folder.file(std::string(c.name) + ".plist");
        writeSettings(path, common);
        EXPECT_EQ(ExporterSettings::createFromFile(path), nullptr) << c.name;
    }
    EXPECT_EQ(ExporterSettings::createFromFile(folder.file("missing.plist")), nullptr);
    // Cut off before any element is closed: a list that breaks off gives nothing, not the part
    // read so far.
    VtMediaLibTest::writeText(folder.file("garbage.plist"), "<plist><dict><key>commonSettings</key>");
    EXPECT_EQ(ExporterSettings::createFromFile(folder.file("garbage.plist")), nullptr);
    // A sound list this time, refused because an MP4 part alone does not say which exporter the
    // file belongs to.
    PlistDictionary noCommon;
    noCommon.set("MCSettings", std::make_shared<PlistDictionary>());
    platform::writePlistFileAtomically(folder.file("nocommon.plist"), noCommon);
    EXPECT_EQ(ExporterSettings::createFromFile(folder.file("nocommon.plist")), nullptr);
}

// libplist 2.2 aborts the process when asked for a string or key that holds U+0000, which a binary
// list can encode: such a settings file is refused, in every place a string can stand.
TEST(ExporterSettingsTest, ABinaryListWithANulCharacterInAStringIsRefused) {
    using VtMediaLibTest::asciiStringObject;
    using VtMediaLibTest::binaryPlistOfOneEntry;
    using VtMediaLibTest::utf16StringObject;
    VtMediaLibTest::ScratchFolder folder;
    struct Case {
        char const* name;
        std::string list;
    };
    // The s suffix matters: it takes the literal's full length, where a conversion from a plain
    // character pointer would end at the first NUL and lose the very thing tested. The long value
    // has 20 + 2 = 22 units; a binary list keeps lengths up to 14 in the marker byte, so this one
    // takes the other path, with its length in an integer that follows.
    Case const cases[] = {
        {"UTF-16 value", binaryPlistOfOneEntry(asciiStringObject("a"), utf16StringObject(u"\u0000\u0100"s))},
        {"UTF-16 key", binaryPlistOfOneEntry(utf16StringObject(u"\u0100\u0000"s), asciiStringObject("b"))},
        {"ASCII value", binaryPlistOfOneEntry(asciiStringObject("a"), asciiStringObject("x\0y"s))},
        {"ASCII key", binaryPlistOfOneEntry(asciiStringObject("\0"s), asciiStringObject("b"))},
        {"long UTF-16 value", binaryPlistOfOneEntry(asciiStringObject("a"),
                                                    utf16StringObject(u"0123456789abcdefghij\u0000\u0100"s))},
        {"key read from the header", VtMediaLibTest::fuzzedBinaryPlistWithNulInAKey()},
    };
    // Pins the fixture's layout: 8 bytes of header, 3 for the dictionary with its two references,
    // 2 for the key "a", 5 for the two UTF-16 units and their marker, 3 offsets and 32 bytes of
    // trailer make 53.
    EXPECT_EQ(cases[0].list.size(), 53u);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const path = folder.file(std::string(c.name) + ".plist");
        VtMediaLibTest::writeText(path, c.list);
        // The same bytes go through each way in, from a file, from memory and through the factory,
        // as a check in only one of them would leave the others open to the abort.
        EXPECT_EQ(platform::readPlistFile(path), nullptr);
        EXPECT_EQ(platform::readPlistData(c.list.data(), c.list.size()), nullptr);
        EXPECT_EQ(ExporterSettings::createFromFile(path), nullptr);
    }
    // The same lists without the NUL read, strings whole.
    std::string const sound =
        binaryPlistOfOneEntry(utf16StringObject(u"\u0100k"s), utf16StringObject(u"v\u0100"s));
    auto const root = platform::readPlistData(sound.data(), sound.size());
    ASSERT_NE(root, nullptr);
    // Strings leave the list as UTF-8 whatever form they were stored in: U+0100 takes two bytes
    // there, so this key is three bytes long.
    EXPECT_EQ(root->stringValue("\u0100k"), "v\u0100");
}

// Without an "MCSettings" part the fields come back as zero and false, not as the constructor's
// defaults such as level 31 or bit rate 1000.
TEST(ExporterSettingsTest, AnMP4FileWithoutItsPartGivesZeroedFields) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("mc.plist");
    writeSettings(path, validCommon("MC"));
    auto settings = ExporterSettings::createFromFile(path);
    auto* mc = dynamic_cast<MCExporterSettings*>(settings.get());
    ASSERT_TRUE(mc);
    EXPECT_EQ(mc->width(), 320);
    EXPECT_EQ(mc->height(), 240);
    EXPECT_EQ(mc->profile, 0);
    EXPECT_EQ(mc->levelID, 0);
    EXPECT_EQ(mc->bitRateMode, 0);
    EXPECT_EQ(mc->bitRate, 0);
    EXPECT_EQ(mc->quality, 0);
    EXPECT_EQ(mc->frameRate, 0);
    EXPECT_EQ(mc->keyFrameRate, 0);
    EXPECT_FALSE(mc->encodeAudio);
    // The same file makes loadFromFile answer false, yet the factory above still handed out
    // settings: it does not pass this failure on.
    EXPECT_FALSE(mc->loadFromFile(path));
}

TEST(ExporterSettingsTest, AnMP4FileWithoutWidthIsBuiltAtSizeZero) {
    VtMediaLibTest::ScratchFolder folder;
    std::string path = folder.file("mc.plist");
    PlistDictionary common;
    PlistDictionary const full = validCommon("MC");
    for (auto const& [k, v] : full.entries())
        if (k != "width")
            common.set(k, v);
    // The MP4 part comes from settings of 1 x 1, a size that must not turn up in the result.
    writeSettings(path, common, MCExporterSettings(1, 1).mcDictionary());
    auto settings = ExporterSettings::createFromFile(path);
    auto* mc = dynamic_cast<MCExporterSettings*>(settings.get());
    ASSERT_TRUE(mc);
    EXPECT_EQ(mc->width(), 0);
    // The file does give a height of 240, but width and height count only as a pair: with one
    // missing, both are 0. The MP4 part is still read, as the level shows.
    EXPECT_EQ(mc->height(), 0);
    EXPECT_EQ(mc->levelID, 31);
}

TEST(ExporterSettingsTest, ExportSessionFilesNameTheirComponent) {
    VtMediaLibTest::ScratchFolder folder;
    // Builds a list within a list: the inner dictionary is turned into XML and stored as plain
    // data under one key, so a reader has to parse twice.
    auto sessionFile = [&](std::string const& name, PlistDictionary const& inner) {
        std::string xml = platform::plistXml(inner);
        PlistDictionary root;
        root.set("QTExportSession", PlistData(xml.begin(), xml.end()));
        platform::writePlistFileAtomically(folder.file(name), root);
        return folder.file(name);
    };
    PlistDictionary full;
    full.set("ComponentSubType", std::int64_t(0x6D706734));
    full.set("ComponentManufacturer", std::int64_t(0x6170706C));
    full.set("ComponentSettings", PlistData{9, 8});
    auto dictionary =
        QTExporterSettings::componentDictionaryFromExportSessionFile(sessionFile("full.plist", full));
    ASSERT_TRUE(dictionary);
    // Exactly three entries, under new names: the "Component" prefix goes and the settings become
    // "exportSettings".
    ASSERT_EQ(dictionary->entries().size(), 3u);
    EXPECT_EQ(dictionary->integerValue("subType"), 0x6D706734);
    EXPECT_EQ(dictionary->integerValue("manufacturer"), 0x6170706C);
    EXPECT_EQ(*dictionary->dataValue("exportSettings"), (PlistData{9, 8}));

    PlistDictionary noSubType;
    noSubType.set("ComponentManufacturer", std::int64_t(1));
    auto empty =
        QTExporterSettings::componentDictionaryFromExportSessionFile(sessionFile("nosub.plist", noSubType));
    // Without a subtype the answer is an empty dictionary, not null, and the manufacturer that was
    // given is dropped too.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    QTExporterSettings settings;
    // A missing file counts as success and leaves the dictionary null, so the answer alone does
    // not tell whether anything was loaded.
    EXPECT_TRUE(settings.loadPostProcessSettingsFromExportSessionFile(folder.file("missing.plist")));
    EXPECT_EQ(settings.postProcessDictionary(), nullptr);
}

TEST(ExporterSettingsTest, ContainersLoadFromRawFiles) {
    VtMediaLibTest::ScratchFolder folder;
    // The length is passed because the data begins with a NUL, at which a string made from the
    // pointer alone would end: 4 + 8 = 12 bytes.
    VtMediaLibTest::writeText(folder.file("v.bin"), std::string("\0\0\0\x0c"
                                                                "sptlavc1",
                                                                12));
    QTExporterSettings settings;
    EXPECT_TRUE(settings.loadVideoSettingsFromFile(folder.file("v.bin")));
    ASSERT_TRUE(settings.videoAtomContainer());
    EXPECT_EQ(settings.videoAtomContainer()->bytes.size(), 12u);
    // Unlike the session file above, a missing container file is reported as a failure; the
    // container stays null.
    EXPECT_FALSE(settings.loadAudioSettingsFromFile(folder.file("none.bin")));
    EXPECT_EQ(settings.audioAtomContainer(), nullptr);
}
