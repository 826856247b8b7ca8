// Joining caption texts, plain and rich: the joined text reads (through the render library's RTF
// reader) as the first text followed by the second, and a rich result keeps its groups balanced.
#include "editor/core/util/RTFUtils.h"

#include "rendering/text/RtfReader.h"

#include <gtest/gtest.h>

using VtEditor::RTFUtils;

namespace {

std::string plainOf(std::string const& text) {
    if (!RTFUtils::isRTF(text))
        return text;
    auto const document = VtRenderLib::RtfReader::read(text);
    return document ? document->text : "<unreadable>";
}

bool balanced(std::string const& rtf) {
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

TEST(RTFUtilsTest, PlainTextsJoinWithOneSpace) {
    EXPECT_EQ(RTFUtils::concatenate("Hello", "world"), "Hello world");
    EXPECT_EQ(RTFUtils::concatenate("", "world"), "world");
    EXPECT_EQ(RTFUtils::concatenate("Hello", ""), "Hello");
}

TEST(RTFUtilsTest, RichTextsJoinIntoOneReadableRichText) {
    std::string const oneLine = "{\\rtf1\\ansi Second part}";
    std::string const cocoa =
        "{\\rtf1\\ansi\\ansicpg1252\n{\\fonttbl\\f0\\fswiss Helvetica;}\n\\f0\\fs24 Second part}";
    std::string const first = "{\\rtf1\\ansi First part}";
    struct Case {
        char const* name;
        std::string a, b;
        std::string reads;
    } const cases[] = {
        {"rich and one-line rich", first, oneLine, "First part Second part"},
        {"rich and several-line rich", first, cocoa, "First part Second part"},
        {"rich and plain", first, "plain {x} \\y", "First part plain {x} \\y"},
        {"plain and one-line rich", "plain {x}", oneLine, "plain {x} Second part"},
        {"plain and several-line rich", "plain", cocoa, "plain Second part"},
    };
    for (auto const& c : cases) {
        std::string const joined = RTFUtils::concatenate(c.a, c.b);
        EXPECT_TRUE(RTFUtils::isRTF(joined)) << c.name;
        EXPECT_TRUE(balanced(joined)) << c.name << ": " << joined;
        // A newline in RTF source is no break: the reader shows the texts side by side.
        std::string reads = plainOf(joined);
        for (char& ch : reads)
            if (ch == '\n')
                ch = ' ';
        EXPECT_EQ(reads, c.reads) << c.name << ": " << joined;
    }
}

} // namespace
