// Documents written as RTF read back to the same text, runs and alignment: fonts, sizes, styles,
// colours, line breaks, tabs, characters RTF escapes and characters outside ASCII.
#include "rendering/text/RtfWriter.h"

#include <gtest/gtest.h>
#include <string>

using namespace VtRenderLib;

namespace {

// Offsets count bytes of the UTF-8 text and the range is half-open. Bold, italic, underline and
// colours keep RtfRun's defaults until the caller sets them.
RtfRun run(std::size_t begin, std::size_t end, std::string font, float size) {
    RtfRun r;
    r.begin = begin;
    r.end = end;
    r.fontFamily = std::move(font);
    r.pointSize = size;
    return r;
}

TEST(RtfWriterTest, WrittenDocumentsReadBackTheSame) {
    RtfDocument document;
    document.text = "Bold {x} \\ caf\xC3\xA9\n\tLine \xF0\x9F\x98\x80 end";
    document.alignment = RtfAlignment::Center;
    RtfRun first = run(0, 4, "DejaVu Sans", 14.0f);
    first.bold = true;
    first.foreground = RtfColor{200, 20, 20};
    // The runs join without a gap: "Bold" is [0, 4), the second ends after the "c" of "café" at
    // 12, and the third takes the rest, with the first run's font and size but neither bold nor
    // red.
    RtfRun second = run(4, 12, "DejaVu Serif", 10.5f);
    second.italic = true;
    second.underline = true;
    second.background = RtfColor{0, 0, 255};
    RtfRun third = run(12, document.text.size(), "DejaVu Sans", 14.0f);
    document.runs = {first, second, third};

    std::optional<RtfDocument> const read = RtfReader::read(RtfWriter::write(document));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(document.text, read->text);
    EXPECT_EQ(RtfAlignment::Center, read->alignment);
    // Equal neighbours may merge; every byte keeps its attributes.
    auto const attributesAt = [](RtfDocument const& d, std::size_t byte) -> RtfRun const* {
        for (RtfRun const& r : d.runs)
            if (r.begin <= byte && byte < r.end)
                return &r;
        return nullptr;
    };
    // Comparing by byte leaves the reader free to split or join runs. The expected pointer is
    // never null, since the three runs cover the whole text; the found one is asserted before it
    // is dereferenced.
    for (std::size_t byte = 0; byte < document.text.size(); ++byte) {
        RtfRun const* expected = attributesAt(document, byte);
        RtfRun const* found = attributesAt(*read, byte);
        ASSERT_NE(found, nullptr) << byte;
        EXPECT_TRUE(expected->sameAttributes(*found)) << "byte " << byte;
    }
}

// A document without text or runs must still give a value, so empty and unreadable stay distinct
// results.
TEST(RtfWriterTest, AnEmptyDocumentIsAnEmptyText) {
    std::optional<RtfDocument> const read = RtfReader::read(RtfWriter::write(RtfDocument{}));
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->text.empty());
}

} // namespace
