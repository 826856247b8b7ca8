// The recorder's error file as the editor reads it back: what the recorder writes, and damaged files as
// fuzzed ones had them. A text holding U+0000 made libplist's copying getter abort the editor, and a
// binary list with the character in a key its walk over the dictionary: the text is read up to the
// character, and the key is no name the recorder writes.
#include "editor/cocoa/recorder/RecorderErrorFile.h"

#include "fixtures/BinaryPlists.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using VtEditor::RecorderErrorFile;

namespace {

QByteArray bytesOf(std::string const& text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::string xmlList(std::string const& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
           "</dict></plist>\n";
}

TEST(RecorderErrorFile, ReadsTheCodeAndTextsTheRecorderWrites) {
    std::optional<QVariantMap> const read = RecorderErrorFile::dictionaryOf(bytesOf(xmlList(
        "<key>errorCode</key><integer>1203</integer><key>localizedError</key><string>The camera stopped."
        "</string><key>localizedRecovery</key><string>Connect it again.</string>")));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value("errorCode").toLongLong(), 1203);
    EXPECT_EQ(read->value("localizedError").toString(), "The camera stopped.");
    EXPECT_EQ(read->value("localizedRecovery").toString(), "Connect it again.");
}

TEST(RecorderErrorFile, AnXmlTextHoldingNulIsReadUpToIt) {
    std::optional<QVariantMap> const read = RecorderErrorFile::dictionaryOf(
        bytesOf(xmlList("<key>errorCode</key><integer>1</integer><key>localizedError</key><string>" +
                        std::string("Disk\0full", 9) + "</string>")));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value("errorCode").toLongLong(), 1);
    EXPECT_EQ(read->value("localizedError").toString(), "Disk");
}

TEST(RecorderErrorFile, ABinaryListWithNulInAKeyOrTextReads) {
    // libplist cuts an ASCII string at the character but keeps a UTF-16 one whole.
    std::optional<QVariantMap> const key =
        RecorderErrorFile::dictionaryOf(bytesOf(VtMediaLibTest::binaryPlistOfOneEntry(
            VtMediaLibTest::utf16StringObject(std::u16string(u"error\0Code", 10)),
            VtMediaLibTest::asciiStringObject("x"))));
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->isEmpty());
    std::optional<QVariantMap> const text =
        RecorderErrorFile::dictionaryOf(bytesOf(VtMediaLibTest::binaryPlistOfOneEntry(
            VtMediaLibTest::asciiStringObject("localizedError"),
            VtMediaLibTest::utf16StringObject(std::u16string(u"Disk\0full", 9)))));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->value("localizedError").toString(), "Disk");
    // The fuzzed file: damaged tables that libplist still reads, handing over a key that holds the
    // character, which no look at the tables beforehand finds.
    std::string const fuzzed(
        "\x62\x70\x6c\x69\x73\x74\x30\x30\xd3\x01\x02\x03\x04\x05\x06\x00\x00\x00\xae\x6f\x72\x43"
        "\x4f\x64\x65\x5e\x6c\x6f\x63\x61\x6c\x69\x7a\x65\x64\x45\x72\x72\x6f\x72\x5f\x10\x11\x6c"
        "\x6f\x63\x61\x6c\x69\x7a\x65\x64\x52\x65\x63\x6f\x76\x65\x72\x79\x10\x01\x5f\x10\x1a\x56"
        "\x65\x6c\x74\x72\x61\x6e\x6f\x20\x53\x74\x6f\x70\x70\x20\x65\x64\x52\x65\x63\x6f\x72\x64"
        "\x69\x6e\x67\x5f\x10\x29\x59\x6f\x75\x20\x64\x6f\x20\x6e\x6f\x74\x20\x68\x61\x76\x65\x20"
        "\x61\x6e\x79\x20\x72\x65\x6d\x61\x69\x6e\x69\x6e\x67\x20\x64\x69\x73\x6b\x20\xf3\x70\x61"
        "\x63\x65\x2e\x08\x00\x19\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00"
        "\x00\x00\x00\x07\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x87",
        174);
    (void)RecorderErrorFile::dictionaryOf(bytesOf(fuzzed));
}

TEST(RecorderErrorFile, BytesThatAreNoDictionaryGiveNone) {
    for (std::string const& bytes : {std::string(), std::string("recorder error"),
                                     std::string("<?xml version=\"1.0\"?><plist><array/></plist>")})
        EXPECT_FALSE(RecorderErrorFile::dictionaryOf(bytesOf(bytes))) << bytes;
}

} // namespace
