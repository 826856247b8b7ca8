// The caption text converters on real caption texts (RTF as the caption editor writes it, plain
// text): SAMI tags and entities, the XMP's minimal RTF, plain text for SRT, and SAMI read back into
// RTF.
#include "editor/qt/application/CocoaRTFHandler.h"
#include "editor/qt/application/CocoaRtfToSamiHandler.h"
#include "editor/qt/application/CocoaSamiToRtfHandler.h"
#include "editor/qt/application/CocoaSharevaleRTFHandler.h"
#include "rendering/text/RtfReader.h"

#include <gtest/gtest.h>

using namespace VtEditor;

namespace {

// Wraps a body in the header of a real caption: a font table, code page 1252 and 12 point text,
// since \fs counts half points. The space after \fs24 ends the control word and does not become
// text.
std::string rtf(std::string const& body) {
    return "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0\\fswiss Helvetica;}\\f0\\fs24 " + body + "}";
}

TEST(CaptionTextConversionTest, SamiTagsNestAndEntitiesAreEscaped) {
    struct Case {
        char const* what;
        std::string text;
        std::string sami;
    } const cases[] = {
        {"an empty caption", "", ""},
        {"plain text with markup characters", "a & <b> \"q\" 'x'",
         "a &amp; &lt;b&gt; &quot;q&quot; &apos;x&apos;"},
        {"a bold second word", rtf("one {\\b two}"), "one <b>two</b>"},
        {"bold throughout, italic second letter", rtf("{\\b a{\\i b}}"), "<b>a<i>b</i></b>"},
        {"bold on two, italic on the last two", rtf("{\\b a{\\i b}}{\\i c}"), "<b>a<i>b</i></b><i>c</i>"},
        {"bold, italic and underlined at once", rtf("{\\b\\i\\ul x}"), "<u><i><b>x</b></i></u>"},
        {"a line separator", rtf("one\\line two"), "one\ntwo"},
    };
    // The crossing styles are the hard case: a is bold, b bold and italic, c italic only. Tags
    // must nest, so the italic is closed together with the bold after b and opened again for c.
    for (Case const& c : cases) {
        CocoaRtfToSamiHandler handler;
        EXPECT_EQ(handler.modifyRTF(c.text), c.sami) << c.what;
    }
}

TEST(CaptionTextConversionTest, TheXmpGetsMinimalRtfAndSrtPlainText) {
    // This form drops the font table, ends bold with \b0 instead of a group, and writes both \line
    // and \par as \par.
    CocoaSharevaleRTFHandler xmp;
    EXPECT_EQ(xmp.modifyRTF(rtf("one {\\b two}")), "{\\rtf1 one \\b two\\b0 }");
    EXPECT_EQ(xmp.modifyRTF(""), "{\\rtf1 }");
    EXPECT_EQ(xmp.modifyRTF(rtf("one\\line two\\par three")), "{\\rtf1 one\\par two\\par three}");
    CocoaRTFHandler plain;
    EXPECT_EQ(plain.modifyRTF(rtf("one {\\b two}")), "one two");
    // Text that is not RTF passes unchanged; the entities belong to SAMI alone.
    EXPECT_EQ(plain.modifyRTF("a & <b>"), "a & <b>");
}

TEST(CaptionTextConversionTest, SamiTextBecomesRtfWithItsStyles) {
    CocoaSamiToRtfHandler handler;
    // A lone non-breaking space is how SAMI shows an empty caption, so it gives no text at all,
    // not even an empty RTF document.
    EXPECT_EQ(handler.modifyRTF("&nbsp;"), "");
    // Reads the handler's RTF back, so the checks concern text and styles and not the spelling of
    // the RTF. Unreadable output is reported and replaced by an empty document, which lets the
    // test go on.
    auto const read = [&](std::string const& sami) {
        std::optional<VtRenderLib::RtfDocument> document =
            VtRenderLib::RtfReader::read(handler.modifyRTF(sami));
        EXPECT_TRUE(document) << sami;
        return document.value_or(VtRenderLib::RtfDocument{});
    };
    VtRenderLib::RtfDocument const bold = read("Hello <b>world</b>");
    EXPECT_EQ(bold.text, "Hello world");
    // Stays false if no run covers exactly "world", so a lost or split run fails too.
    bool boldWorld = false;
    for (auto const& run : bold.runs)
        if (bold.text.substr(run.begin, run.end - run.begin) == "world")
            boldWorld = run.bold;
    EXPECT_TRUE(boldWorld);
    VtRenderLib::RtfDocument const empty = read("a<b></b>b");
    EXPECT_EQ(empty.text, "ab");
    for (auto const& run : empty.runs)
        EXPECT_FALSE(run.bold) << "an empty pair of tags changes nothing";
    // The ampersand is escaped twice here and still ends as one character: &amp;amp; becomes &amp;
    // and then &.
    EXPECT_EQ(read("Tom &amp;amp; Jerry &lt;3").text, "Tom & Jerry <3");
    // The expected bytes are U+2028, the Unicode line separator, in UTF-8.
    EXPECT_EQ(read("one\ntwo").text, "one\xE2\x80\xA8two") << "the caption's lines stay apart";
}

} // namespace
