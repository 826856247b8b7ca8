// The recorder's error file as the editor reads it back: what the recorder writes, and damaged files as
// fuzzed ones had them. A text holding U+0000 made libplist's copying getter abort the editor, and a
// binary list with the character in a key its walk over the dictionary: the text is read up to the
// character, and the key is no name the recorder writes.
#include "editor/qt/recorder/RecorderErrorFile.h"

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
    (void)RecorderErrorFile::dictionaryOf(bytesOf(VtMediaLibTest::fuzzedBinaryPlistWithNulInAKey()));
}

TEST(RecorderErrorFile, BytesThatAreNoDictionaryGiveNone) {
    for (std::string const& bytes : {std::string(), std::string("recorder error"),
                                     std::string("<?xml version=\"1.0\"?><plist><array/></plist>")})
        EXPECT_FALSE(RecorderErrorFile::dictionaryOf(bytesOf(bytes))) << bytes;
}

} // namespace
