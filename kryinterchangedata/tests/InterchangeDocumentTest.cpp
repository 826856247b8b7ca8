// Interchange documents written as XMP packets: the tools that read XMP accept them, the reader
// gives back every field, and bad input (to the setters or to the reader) is refused.
#include "kryinterchangedata/KryInterchangeData.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace KryInterchangeData;

namespace {

// Holds UTF-8 characters of two, three and four bytes beside plain ASCII, so a field that is cut,
// re-encoded or limited to 16-bit characters no longer compares equal. The hex escapes keep the
// bytes independent of the encoding of the source.
std::string const kMixed = "Caf\xC3\xA9 na\xC3\xAFve \xE2\x80\x94 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80";

// The shell's "command -v" exits with 0 only for a command it can find. The name goes into the
// command line unquoted, so pass plain words only.
bool haveTool(char const* name) {
    return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

// Gives each test its own scratch folder and an empty document. Tests that need content call
// fill() first; the others work on the bare document.
class InterchangeDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place with the name it chose, so it needs a
        // writable buffer, and the folder's path is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "kryxmpXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        *document.out() = KryDataCreator::createInterchangeData();
        ASSERT_NE(document.get(), nullptr);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(std::string const& name) const { return (dir / name).string(); }

    // A document with every record, as the editor fills one.
    void fill() {
        // The ASSERT macros return from the function they stand in, which is why this helper
        // returns void and hands nothing back.
        KryDataRef<i_KryDataHeader> header;
        ASSERT_EQ(document->createHeader(header.out()), KD_OK);
        // Asked twice on purpose: a fresh header must report missing fields, and the same header
        // must pass once the setters below have run.
        ASSERT_EQ(header->isComplete(), KD_E_MISSING);
        ASSERT_EQ(header->setProductName("Veltrano MAC"), KD_OK);
        ASSERT_EQ(header->setVersion("1.2.0"), KD_OK);
        ASSERT_EQ(header->setMediaName(kMixed), KD_OK);
        ASSERT_EQ(header->addFileName("movie.mp4"), KD_OK);
        ASSERT_EQ(header->addFileName("TocThumbnails.jpg"), KD_OK);
        ASSERT_EQ(header->setDuration(1000), KD_OK);
        ASSERT_EQ(header->setWidth(1280), KD_OK);
        ASSERT_EQ(header->setHeight(720), KD_OK);
        ASSERT_EQ(header->isComplete(), KD_OK);
        ASSERT_EQ(document->attachHeader(header.get()), KD_OK);

        KryDataRef<i_KryDataCaptions> captions;
        ASSERT_EQ(document->createCaptions(captions.out()), KD_OK);
        // These fractions (0.25, 0.5, 0.75) are exact in binary, so the read-back test can compare
        // doubles with == and needs no tolerance.
        ASSERT_EQ(captions->setForegroundColor(1.0, 0.5, 0.0), KD_OK);
        ASSERT_EQ(captions->setBackgroundColor(0.0, 0.25, 1.0), KD_OK);
        ASSERT_EQ(captions->setBackgroundOpacity(0.75), KD_OK);
        ASSERT_EQ(captions->setFontName("DejaVu Sans"), KD_OK);
        ASSERT_EQ(captions->setFontSize(28), KD_OK);
        // The second caption starts where the first ends (0 + 1033) and itself ends at 1033 + 2967
        // = 4000. Its text holds markup characters, quotes and both kinds of line end. An XML
        // parser turns a raw CR LF into a single LF, so the CR survives only if the writer escapes
        // it.
        struct Caption {
            std::int64_t start, duration;
            std::string text;
            std::int32_t alignment;
        } const items[] = {{0, 1033, kMixed, 1}, {1033, 2967, "two\nlines & <tags> \"quoted\"\r\nend", 2}};
        for (auto const& c : items) {
            KryDataRef<i_KryDataCaptionItem> item;
            ASSERT_EQ(captions->createItem(item.out()), KD_OK);
            ASSERT_EQ(item->setStart(c.start), KD_OK);
            ASSERT_EQ(item->setDuration(c.duration), KD_OK);
            ASSERT_EQ(item->setText(c.text, "de-AT"), KD_OK);
            // The prefix makes the two languages differ, so a reader that mixes them up is
            // noticed.
            ASSERT_EQ(item->setText("fr " + c.text, "fr"), KD_OK);
            ASSERT_EQ(item->setAlignment(c.alignment), KD_OK);
            ASSERT_EQ(item->setFlags(0), KD_OK);
            ASSERT_EQ(captions->addItem(item.get()), KD_OK);
        }
        // Attached only after its items are in, the order used for each record here.
        ASSERT_EQ(document->attachCaptions(captions.get()), KD_OK);

        KryDataRef<i_KryDataToc> toc;
        ASSERT_EQ(document->createToc(toc.out()), KD_OK);
        for (int i = 0; i < 2; ++i) {
            KryDataRef<i_KryDataTocItem> item;
            ASSERT_EQ(toc->createItem(item.out()), KD_OK);
            ASSERT_EQ(item->setText(i == 0 ? "Intro" : kMixed, "en-US"), KD_OK);
            ASSERT_EQ(item->setTime(i * 500), KD_OK);
            ASSERT_EQ(item->setThumbnailFileName("TocThumbnails.jpg"), KD_OK);
            // Gives 0 and then 18446744073709551. The second is odd and above 2^53, so passing it
            // through a double or a 32-bit integer on the way to the file or back would change it.
            ASSERT_EQ(item->setThumbnailByteOffset(i * 18446744073709551ull), KD_OK);
            ASSERT_EQ(item->setThumbnailIndex(i), KD_OK);
            ASSERT_EQ(item->setFlags(0), KD_OK);
            ASSERT_EQ(toc->addItem(item.get()), KD_OK);
        }
        ASSERT_EQ(document->attachToc(toc.get()), KD_OK);

        KryDataRef<i_KryDataScreenText> words;
        ASSERT_EQ(document->createScreenText(words.out()), KD_OK);
        // Both words get the same start and duration, so entries that share a time must stay
        // separate and in order. The second also carries a line break.
        for (char const* word : {"Quarterly", "results\nslide"}) {
            KryDataRef<i_KryDataScreenTextItem> item;
            ASSERT_EQ(words->createItem(item.out()), KD_OK);
            ASSERT_EQ(item->setText(word), KD_OK);
            ASSERT_EQ(item->setStart(10000), KD_OK);
            ASSERT_EQ(item->setDuration(5000), KD_OK);
            ASSERT_EQ(item->setFlags(0), KD_OK);
            ASSERT_EQ(words->addItem(item.get()), KD_OK);
        }
        ASSERT_EQ(document->attachScreenText(words.get()), KD_OK);
    }

    // Made by SetUp() and removed with its content by TearDown(), so tests may leave files behind.
    fs::path dir;
    KryDataRef<i_KryData> document;
};

TEST_F(InterchangeDocumentTest, AWrittenDocumentReadsBackFieldForField) {
    fill();
    ASSERT_EQ(document->writeToFile(path("meta.xmp"), 1, 0), KD_OK);
    KryDataRef<i_KryData> read;
    // Read into a second document, so the values checked below come from the file and not from the
    // objects fill() made.
    ASSERT_EQ(KryDataCreator::readInterchangeData(path("meta.xmp"), read.out()), KD_OK);

    KryDataRef<i_KryDataHeader> header;
    ASSERT_EQ(read->getHeader(header.out()), KD_OK);
    // Reused for the string checks below. Each expected text differs from the one before it, so a
    // getter that leaves the string untouched still fails its comparison.
    std::string text;
    ASSERT_EQ(header->getProductName(&text), KD_OK);
    EXPECT_EQ(text, "Veltrano MAC");
    header->getVersion(&text);
    EXPECT_EQ(text, "1.2.0");
    header->getMediaName(&text);
    EXPECT_EQ(text, kMixed);
    std::uint32_t count = 0;
    header->getFileCount(&count);
    ASSERT_EQ(count, 2u);
    // Indexes count from zero, so 1 is the second name added; this also checks that the order is
    // kept.
    header->getFileName(1, &text);
    EXPECT_EQ(text, "TocThumbnails.jpg");
    std::uint32_t duration = 0;
    header->getDuration(&duration);
    EXPECT_EQ(duration, 1000u);
    std::int32_t width = 0, height = 0;
    header->getWidth(&width);
    header->getHeight(&height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);

    KryDataRef<i_KryDataCaptions> captions;
    ASSERT_EQ(read->getCaptions(captions.out()), KD_OK);
    double r, g, b, opacity;
    captions->getForegroundColor(&r, &g, &b);
    EXPECT_EQ((std::vector<double>{r, g, b}), (std::vector<double>{1.0, 0.5, 0.0}));
    captions->getBackgroundColor(&r, &g, &b);
    EXPECT_EQ((std::vector<double>{r, g, b}), (std::vector<double>{0.0, 0.25, 1.0}));
    captions->getBackgroundOpacity(&opacity);
    EXPECT_EQ(opacity, 0.75);
    captions->getFontName(&text);
    EXPECT_EQ(text, "DejaVu Sans");
    std::int32_t size = 0;
    captions->getFontSize(&size);
    EXPECT_EQ(size, 28);
    ASSERT_EQ(captions->getItemCount(&count), KD_OK);
    ASSERT_EQ(count, 2u);
    KryDataRef<i_KryDataCaptionItem> second;
    ASSERT_EQ(captions->getItemAt(1, second.out()), KD_OK);
    std::int64_t start = 0, end = 0, length = 0;
    second->getStart(&start);
    second->getEnd(&end);
    second->getDuration(&length);
    // fill() never sets an end: 4000 must follow from start 1033 plus duration 2967.
    EXPECT_EQ((std::vector<std::int64_t>{start, end, length}), (std::vector<std::int64_t>{1033, 4000, 2967}));
    ASSERT_EQ(second->getText("de-AT", &text), KD_OK);
    EXPECT_EQ(text, "two\nlines & <tags> \"quoted\"\r\nend");
    ASSERT_EQ(second->getText("fr", &text), KD_OK);
    EXPECT_EQ(text, "fr two\nlines & <tags> \"quoted\"\r\nend");
    // The item has "de-AT" and "fr" only. A language it lacks must be reported as missing, not
    // answered with another language's text.
    EXPECT_EQ(second->getText("en-US", &text), KD_E_MISSING);
    std::int32_t alignment = 0;
    second->getAlignment(&alignment);
    EXPECT_EQ(alignment, 2);
    // With two items the valid indexes are 0 and 1, so the count itself is the first index
    // refused.
    EXPECT_EQ(captions->getItemAt(2, second.out()), KD_E_OUTOFRANGE);

    KryDataRef<i_KryDataToc> toc;
    ASSERT_EQ(read->getToc(toc.out()), KD_OK);
    toc->getItemCount(&count);
    ASSERT_EQ(count, 2u);
    KryDataRef<i_KryDataTocItem> entry;
    toc->getItemAt(1, entry.out());
    entry->getText("en-US", &text);
    EXPECT_EQ(text, kMixed);
    entry->getTime(&start);
    EXPECT_EQ(start, 500);
    std::uint64_t offset = 0;
    entry->getThumbnailByteOffset(&offset);
    // Compared as a 64-bit unsigned number; a detour through a double would have rounded it to a
    // multiple of 4.
    EXPECT_EQ(offset, 18446744073709551ull);
    std::int32_t index = 0;
    entry->getThumbnailIndex(&index);
    EXPECT_EQ(index, 1);
    entry->getThumbnailFileName(&text);
    EXPECT_EQ(text, "TocThumbnails.jpg");

    KryDataRef<i_KryDataScreenText> words;
    ASSERT_EQ(read->getScreenText(words.out()), KD_OK);
    words->getItemCount(&count);
    ASSERT_EQ(count, 2u);
    KryDataRef<i_KryDataScreenTextItem> word;
    words->getItemAt(1, word.out());
    word->getText(&text);
    EXPECT_EQ(text, "results\nslide");
    word->getStart(&start);
    word->getDuration(&length);
    EXPECT_EQ(start, 10000);
    EXPECT_EQ(length, 5000);
}

TEST_F(InterchangeDocumentTest, XmpToolsAcceptThePacket) {
    fill();
    ASSERT_EQ(document->writeToFile(path("tools.xmp"), 1, 0), KD_OK);
    // Single quotes protect the path from the shell, which holds as long as the path has no single
    // quote in it.
    std::string const file = "'" + path("tools.xmp") + "'";
    // Each tool is tried only where it is installed, so a machine without it still passes, with
    // less checked.
    if (haveTool("xmllint"))
        EXPECT_EQ(std::system(("xmllint --noout " + file).c_str()), 0);
    if (haveTool("rapper"))
        EXPECT_EQ(std::system(("rapper -q -i rdfxml -f scanForRDF -c " + file).c_str()), 0);
    // Three -s options make exiftool print the bare value. The exit status alone does not show
    // that the duration was found, so the first line of output must also hold something.
    if (haveTool("exiftool")) {
        std::string const listed = path("listed.txt");
        ASSERT_EQ(
            std::system(("exiftool -s -s -s -XMP-xmpDM:Duration " + file + " > '" + listed + "'").c_str()),
            0);
        std::ifstream in(listed);
        std::string line;
        std::getline(in, line);
        EXPECT_NE(line, "");
    }
    if (haveTool("exempi"))
        EXPECT_EQ(std::system(("exempi -x " + file + " > /dev/null").c_str()), 0);
    if (!haveTool("xmllint") || !haveTool("rapper") || !haveTool("exiftool") || !haveTool("exempi"))
        std::cout
            << "[ note ] checked with the XMP tools installed here; rapper, exiftool and exempi come with "
               "raptor2-utils, libimage-exiftool-perl and exempi\n";
}

TEST_F(InterchangeDocumentTest, BadValuesAreRefusedByTheSetters) {
    KryDataRef<i_KryDataCaptions> captions;
    document->createCaptions(captions.out());
    KryDataRef<i_KryDataCaptionItem> item;
    captions->createItem(item.out());
    // Error codes are negative, so EXPECT_LT against 0 asks for some error without fixing which
    // one.
    EXPECT_LT(item->setStart(-1), 0);
    EXPECT_LT(item->setDuration(-5), 0);
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is no continuation byte.
    EXPECT_LT(item->setText("\xC3\x28", "en"), 0);
    // Valid UTF-8, yet XML 1.0 has no way to hold the control character 0x07, not even escaped, so
    // it must be stopped before writing.
    EXPECT_LT(item->setText("bell\x07", "en"), 0);
    // The text is fine here; the space in the language tag is what must be refused.
    EXPECT_LT(item->setText("ok", "en US"), 0);
    EXPECT_EQ(item->setText("one", "en"), KD_OK);
    // Replacing a language's text is a warning, not an error, and not a plain success.
    std::int32_t const replaced = item->setText("two", "en");
    EXPECT_GE(replaced, 0);
    // KD_SUCCEEDED is narrower than "not negative": a warning fails it too. Code that must accept
    // a replaced text has to compare with 0 instead.
    EXPECT_FALSE(KD_SUCCEEDED(replaced));
    EXPECT_LT(captions->setForegroundColor(1.5, 0, 0), 0);
    EXPECT_LT(captions->setBackgroundOpacity(-0.1), 0);
    EXPECT_LT(captions->addItem(nullptr), 0);
    KryDataRef<i_KryDataHeader> header;
    document->createHeader(header.out());
    EXPECT_LT(header->addFileName(""), 0);
    // The captions and the header made above were never attached, so the document is still
    // incomplete. The refusal must come without a file appearing.
    EXPECT_EQ(document->writeToFile(path("none.xmp"), 1, 0), KD_E_MISSING);
    EXPECT_FALSE(fs::exists(path("none.xmp")));
}

TEST_F(InterchangeDocumentTest, AFailedWriteLeavesNothing) {
    fill();
    // The parent folders do not exist and are not made by the write.
    EXPECT_EQ(document->writeToFile(path("no/such/dir.xmp"), 1, 0), KD_E_WRITE);
    EXPECT_EQ(document->writeToFile(path("bad.xmp"), 1, 7), KD_E_INVALIDARG);
    // Looks at the whole folder rather than the two names, so a temporary or half-written file
    // under another name fails the test too.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(InterchangeDocumentTest, TheReaderRefusesWhatItDidNotWrite) {
    fill();
    ASSERT_EQ(document->writeToFile(path("good.xmp"), 0, 0), KD_OK);
    std::ifstream in(path("good.xmp"));
    std::stringstream whole;
    whole << in.rdbuf();
    std::string const good = whole.str();
    // Swaps the first match in a copy of the good document. The text searched for must occur in
    // it: otherwise find() gives npos and replace() throws std::out_of_range.
    auto replaced = [&](std::string const& from, std::string const& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Most cases change one thing, so the refusal can be traced to it. The closing "<" in the
    // number cases pins the whole value 1033, and the huge number exceeds 64 bits. The document
    // type case keeps the good document intact behind the DOCTYPE, so only that declaration can be
    // the reason.
    struct Case {
        char const* name;
        std::string bytes;
    } const cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"other root", "<html><body/></html>"},
        {"other self-closing root", "<x:xmpmeta xmlns:x=\"a:xbe:ns:meta/\"/>"},
        {"bad number", replaced("<xmpDM:startTime>1033<", "<xmpDM:startTime>10x3<")},
        {"huge number", replaced("<xmpDM:startTime>1033<", "<xmpDM:startTime>99999999999999999999999<")},
        {"no header", "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>"},
        {"document type", "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>" + good},
    };
    for (auto const& c : cases) {
        KryDataRef<i_KryData> read;
        EXPECT_FALSE(KD_SUCCEEDED(KryDataCreator::parseInterchangeData(c.bytes, read.out()))) << c.name;
        // A refused document must not be handed out half filled: the caller's reference stays
        // null.
        EXPECT_EQ(read.get(), nullptr) << c.name;
    }
    KryDataRef<i_KryData> read;
    // A file that cannot be opened has its own code, apart from the errors for bad content.
    EXPECT_EQ(KryDataCreator::readInterchangeData(path("missing.xmp"), read.out()), KD_E_READ);
}

} // namespace
