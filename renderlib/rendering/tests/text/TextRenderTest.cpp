/*
 * Measures, shrinks, lays out and draws text with TextRender, mostly comparing two of its own
 * results so that few checks depend on exact font metrics. RTF from dejaVuRtf either becomes an
 * AttributedString for measuring and fitting, or goes as source to layoutString and the drawing
 * calls, whose pixels are read from a TextBitmap after finish(). Tests that measure share
 * TextRender::instance(), so its cache carries entries over from one test to the next. Cache
 * checks therefore look at the newest entries or first fill the cache completely.
 */
#include "rendering/text/TextRender.h"

#include "TextTestSupport.h"
#include "rendering/text/RtfReader.h"
#include "rendering/text/RtfWriter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace VtRenderLib;
using VtRenderLibTest::dejaVuRtf;
using VtRenderLibTest::TextBitmap;

namespace {

// A failed parse is reported here and the null pointer is still returned: ASSERT_NE cannot be used
// in a function that returns a value.
std::shared_ptr<AttributedString const> rtfString(std::string const& rtf) {
    auto string = AttributedString::createWithRTF(rtf);
    EXPECT_NE(string, nullptr);
    return string;
}

// Gives the point size of the first run only, which is enough for strings set in one font. No
// runs, or a first run without a font, gives -1, a size no expectation here accepts.
float sizeOf(AttributedString const& string) {
    auto const runs = string.attributeRuns();
    EXPECT_FALSE(runs.empty());
    return runs.empty() || !runs.front().font ? -1.0f : runs.front().font->pointSize;
}

TEST(TextRenderTest, AStringThatFitsIsReturnedItselfWithoutACopy) {
    auto const string = rtfString(dejaVuRtf("Fits nicely"));
    auto const result = TextRender::instance().createStringToFitInSize(string, 500, 100);
    // The pointers are compared, not the texts, so an equal copy would fail.
    EXPECT_EQ(result.get(), string.get());
    // Only the measurement of the string itself went into the cache.
    auto const cache = TextRender::instance().cachedMeasurements();
    ASSERT_FALSE(cache.empty());
    EXPECT_EQ(cache.front().string.get(), string.get());
}

TEST(TextRenderTest, TheTrialScalesOfATextThatNeverFitsHalveDownToOneHundredTwentyEighth) {
    // 128 points, then 64 ... 1: not even a one-point line fits half a point.
    auto const string = rtfString(dejaVuRtf("Never fits", 256));
    // Eight scales are tried, 1, 1/2, 1/4 and so on to 1/128, which makes 128 points shrink to 1.
    // When none fits, the caller gets the original object back at full size, not the smallest
    // trial.
    auto const result = TextRender::instance().createStringToFitInSize(string, 400, 0.5f);
    EXPECT_EQ(result.get(), string.get());
    auto const cache = TextRender::instance().cachedMeasurements();
    // The loop and the check of cache[7] index the first eight entries, so a shorter cache has to
    // end the test here.
    ASSERT_GE(cache.size(), 8u);
    // Most recent first: the trial at scale 1 measured the same string again (a cache hit that
    // moved it to the front), so the trials of 1/128 ... 1/2 lie before it.
    std::vector<float> sizes;
    for (std::size_t i = 0; i < 8; ++i)
        sizes.push_back(sizeOf(*cache[i].string));
    // Index 0 is the last trial, 128 / 128 = 1 point, and index 7 is the untouched original at 128
    // points.
    EXPECT_EQ(sizes, (std::vector<float>{1, 2, 4, 8, 16, 32, 64, 128}));
    EXPECT_EQ(cache[7].string.get(), string.get());
}

TEST(TextRenderTest, FittingFindsTheLargestTriedScaleThatFits) {
    auto const string = rtfString(dejaVuRtf("Shrink me", 80)); // 40 points
    float const fullHeight = TextRender::instance().rectForStringAndWidth(string, 1000).height;
    // The box is a share of the measured height, so full size cannot fit whatever the line height
    // of the font is.
    float const box = fullHeight * 0.6f;
    auto const result = TextRender::instance().createStringToFitInSize(string, 1000, box);
    ASSERT_NE(result.get(), string.get());
    EXPECT_EQ(result->string(), string->string());
    // Scales tried: 1 (no), 1/2 (yes), 3/4 (no), 5/8 = 25 points (yes), 11/16 = 27 (no) ...
    float const size = sizeOf(*result);
    EXPECT_LE(TextRender::instance().rectForStringAndWidth(result, 1000).height, box);
    // Half scale gives 40 / 2 = 20 points, the lower bound. The upper bound is 40 * 0.6 + 1 = 25
    // points, exclusive, which leaves a point for line heights that do not scale exactly with the
    // size.
    EXPECT_GE(size, 20.0f);
    EXPECT_LT(size, 40.0f * 0.6f + 1.0f);
    // The next size up from the chosen one would not fit.
    auto bigger = string->mutableCopy();
    // The font is replaced over the whole text of a mutable copy. The original must stay as it is,
    // because the cache holds that same object as one of its entries.
    bigger->setFont(0, bigger->string().size(),
                    AttributedString::Font{"DejaVu Sans", size + 1.5f, false, false});
    EXPECT_GT(TextRender::instance().rectForStringAndWidth(bigger, 1000).height, box);
    // Attributes other than the font stay.
    EXPECT_EQ(result->alignment(), string->alignment());
}

// createWithText sets no font, so the fitting has to assume one before it can scale, and the
// result then names that font explicitly.
TEST(TextRenderTest, ARunWithoutAFontIsResizedFromHelveticaTwelve) {
    auto const plain = AttributedString::createWithText("No font at all here");
    float const height = TextRender::instance().rectForStringAndWidth(plain, 1000).height;
    auto const result = TextRender::instance().createStringToFitInSize(plain, 1000, height * 0.7f);
    ASSERT_NE(result.get(), plain.get());
    auto const font = result->fontAt(0);
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->family, "Helvetica");
    EXPECT_LT(font->pointSize, 12.0f);
    // Scaled sizes are whole points: 12 * 5/8 = 7.5 could not appear in a result as it is.
    EXPECT_EQ(font->pointSize, std::floor(font->pointSize));
}

TEST(TextRenderTest, TheCacheKeepsTwentyFiveAndMovesAHitToTheFront) {
    TextRender& render = TextRender::instance();
    std::vector<std::shared_ptr<AttributedString const>> strings;
    // One string more than the cache holds. Filling it past its capacity also drives out whatever
    // earlier tests measured, so the order of the tests does not matter.
    for (int i = 0; i < 26; ++i)
        strings.push_back(rtfString(dejaVuRtf("cache entry " + std::to_string(i))));
    for (auto const& string : strings)
        render.rectForStringAndWidth(string, 300);
    auto cache = render.cachedMeasurements();
    ASSERT_EQ(cache.size(), TextRender::kCacheCapacity);
    // The newest entry is in front. Entry 0, the oldest, was dropped when number 25 came in, which
    // leaves number 1 at the back.
    EXPECT_EQ(cache.front().string.get(), strings[25].get());
    EXPECT_EQ(cache.back().string.get(), strings[1].get());
    for (auto const& entry : cache)
        EXPECT_NE(entry.string.get(), strings[0].get());

    // An equal string (another object) is a hit on the old entry, which moves to the front.
    render.rectForStringAndWidth(rtfString(dejaVuRtf("cache entry 5")), 300);
    cache = render.cachedMeasurements();
    // The string just measured was a new object, so finding the pointer of strings[5] in front
    // proves that contents are compared and that the old entry was reused. A hit adds nothing, so
    // number 1 is not pushed out.
    EXPECT_EQ(cache.front().string.get(), strings[5].get());
    EXPECT_EQ(cache.back().string.get(), strings[1].get());
}

TEST(TextRenderTest, WidthsCloserThanAThousandthShareOneEntry) {
    TextRender& render = TextRender::instance();
    auto const string = rtfString(dejaVuRtf("near widths"));
    TextRect const first = render.rectForStringAndWidth(string, 200.0f);
    auto const before = render.cachedMeasurements();
    // Floats near 200 lie about 0.000015 apart, so 200.0005f really is another width and only the
    // tolerance of the lookup can make it match.
    TextRect const second = render.rectForStringAndWidth(rtfString(dejaVuRtf("near widths")), 200.0005f);
    auto const after = render.cachedMeasurements();
    EXPECT_EQ(first, second);
    // The first object is still in front although a second, equal one was passed. Had an entry
    // been added, the old front would now be at index 1 and the next check would fail.
    EXPECT_EQ(after.front().string.get(), string.get());
    EXPECT_EQ(after[1].string.get(), before[1].string.get());
    // A width a whole thousandth away is measured anew.
    render.rectForStringAndWidth(string, 200.002f);
    EXPECT_FLOAT_EQ(render.cachedMeasurements().front().width, 200.002f);
}

TEST(TextRenderTest, ThreadsMeasureAndDrawAtTheSameTime) {
    // The render thread, an exporter and the main thread share the cache; each draws with its own
    // layouts.
    std::vector<std::thread> threads;
    // Sized before the threads start and not resized while they run, so each thread can write its
    // own element without a lock.
    std::vector<TextRect> rects(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &rects] {
            // The thread index is captured by value because the loop changes it; rects is captured
            // by reference and outlives the threads, which are joined below.
            TextRender& render = TextRender::instance();
            for (int i = 0; i < 40; ++i) {
                // i % 30 gives 30 different strings, more than the 25 the cache holds, so entries
                // are both hit and evicted while other threads look them up. The size follows from
                // the same index, as 30 is a multiple of 3.
                auto const string =
                    rtfString(dejaVuRtf("thread text " + std::to_string(i % 30), 20 + 2 * (i % 3)));
                // Each round overwrites the slot. The last one, i = 39, measures "thread text 9"
                // with size argument 20 in every thread, which is why the four rectangles can be
                // compared at the end.
                rects[static_cast<std::size_t>(t)] = render.rectForStringAndWidth(string, 150);
                TextBitmap bitmap(80, 30);
                render.drawRTFText(dejaVuRtf("shrink " + std::to_string(i), 60), 80, 30, "center",
                                   bitmap.context.get(), TextSelRange{1, 2}, nullptr);
            }
        });
    for (auto& thread : threads)
        thread.join();
    // Read only after every join, since until then the threads may still be writing.
    for (TextRect const& rect : rects)
        EXPECT_EQ(rect, rects.front());
    EXPECT_LE(TextRender::instance().cachedMeasurements().size(), TextRender::kCacheCapacity);
}

TEST(TextRenderTest, MeasuredHeightGrowsWithWrappedLines) {
    TextRender& render = TextRender::instance();
    auto const string = rtfString(dejaVuRtf("one two three four five six seven eight"));
    TextRect const wide = render.rectForStringAndWidth(string, 2000);
    TextRect const narrow = render.rectForStringAndWidth(string, 60);
    // The height must be clearly above zero, or the threefold comparison below would hold for two
    // empty measurements.
    EXPECT_GT(wide.height, 10.0f);
    EXPECT_GE(narrow.height, 3 * wide.height);
    // Half a unit of slack over the 60 asked for.
    EXPECT_LE(narrow.width, 60.5f);
}

// "é€😀": one, one and two UTF-16 units.
std::string const kNonAscii = "\\u233?\\u8364?\\u-10179?\\u-8704? x";

// Takes RTF source, not plain text, and measures it on a line wide enough not to wrap. The width
// of the text before a character is the x at which that character should start.
float prefixWidth(std::string const& body) {
    return TextRender::instance().rectForStringAndWidth(rtfString(dejaVuRtf(body)), 1000).width;
}

TEST(TextRenderTest, InsertionRectanglesCountUtf16UnitsAndAreOneWideAtWholeX) {
    TextRender& render = TextRender::instance();
    struct Row {
        long location;
        std::string prefix;
    };
    for (Row const& row :
         {Row{1, "\\u233?"}, Row{2, "\\u233?\\u8364?"}, Row{4, "\\u233?\\u8364?\\u-10179?\\u-8704?"}}) {
        SCOPED_TRACE(row.location);
        TextRect insertion;
        TextRange glyphs;
        auto const layout = render.layoutString(dejaVuRtf(kNonAscii), 1000, 100,
                                                TextSelRange{row.location, 0}, &glyphs, &insertion, nullptr);
        ASSERT_NE(layout, nullptr);
        // Six units and the line end appended for the caret.
        EXPECT_EQ(glyphs, (TextRange{0, 7}));
        EXPECT_GT(insertion.height, 10.0f);
        EXPECT_EQ(insertion.width, 1.0f);
        // The caret snaps down to a whole x: a prefix 17.8 wide puts it at 17.
        EXPECT_EQ(insertion.x, std::trunc(prefixWidth(row.prefix)));
        EXPECT_EQ(insertion.y, 0.0f);
    }
}

TEST(TextRenderTest, SelectionRectanglesSpanTheSelectedCharacters) {
    TextRender& render = TextRender::instance();
    std::vector<TextRect> rects;
    // Values no layout would give, so the check below can tell an untouched rectangle from one
    // that was computed.
    TextRect insertion{-1, -1, -1, -1};
    // The euro sign and the emoji: units 1 to 4.
    auto const layout =
        render.layoutString(dejaVuRtf(kNonAscii), 1000, 100, TextSelRange{1, 3}, nullptr, &insertion, &rects);
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_NEAR(rects[0].x, prefixWidth("\\u233?"), 0.01);
    EXPECT_NEAR(rects[0].x + rects[0].width, prefixWidth("\\u233?\\u8364?\\u-10179?\\u-8704?"), 0.01);
    EXPECT_EQ(rects[0].y, 0.0f);
    // With a selection no insertion rectangle is computed.
    EXPECT_EQ(insertion, (TextRect{-1, -1, -1, -1}));

    // A selection over a line break covers each line; the first to the container's right edge.
    render.layoutString(dejaVuRtf("ab\\par cd"), 300, 100, TextSelRange{1, 3}, nullptr, nullptr, &rects);
    // The vector still held the rectangle of the call before, so a size of two shows that the list
    // is replaced, not appended to.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].x + rects[0].width, 300.0f);
    EXPECT_EQ(rects[1].x, 0.0f);
    EXPECT_EQ(rects[1].y, rects[0].y + rects[0].height);
}

TEST(TextRenderTest, ACaretThatIsNotLaidOutHasNoHeight) {
    TextRender& render = TextRender::instance();
    // Starts out non-zero so that the zeros after the first call must come from layoutString.
    // Unlike with a selection, the rectangle is cleared here and not left alone.
    TextRect insertion{1, 1, 1, 1};
    render.layoutString(dejaVuRtf(""), 100, 100, TextSelRange{0, 0}, nullptr, &insertion, nullptr);
    EXPECT_EQ(insertion, TextRect{});
    render.layoutString(dejaVuRtf("abc"), 100, 100, TextSelRange::none(), nullptr, &insertion, nullptr);
    EXPECT_EQ(insertion, TextRect{});
}

TEST(TextRenderTest, VerticalAlignmentOfTextThirtyHighInABoxFortyOneHigh) {
    EXPECT_EQ(TextRender::verticalOffset(41, 30, "top"), 0);
    // Of the 11 left over, half is 5.5, cut down to 5; "bottom" takes all 11.
    EXPECT_EQ(TextRender::verticalOffset(41, 30, "center"), 5);
    EXPECT_EQ(TextRender::verticalOffset(41, 30, "bottom"), 11);
    EXPECT_EQ(TextRender::verticalOffset(30, 30, "center"), 0);
    // The word is only looked at when the text is shorter than the box.
    EXPECT_EQ(TextRender::verticalOffset(20, 30, "sideways"), 0);
    // A try block and not EXPECT_THROW, because the message is checked too. FAIL is reached only
    // when the call returns normally.
    try {
        TextRender::verticalOffset(41, 30, "middle");
        FAIL() << "no exception";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "unrecognized vertical alignment");
    }
}

TEST(TextRenderTest, CentredTextIsDrawnLowerByTheOffset) {
    TextRender& render = TextRender::instance();
    std::string const rtf = dejaVuRtf("Centred", 48);
    int const w = 200;
    int const h = 101;
    TextRange glyphs;
    auto const layout = render.layoutString(rtf, w, h, TextSelRange::none(), &glyphs, nullptr, nullptr);
    ASSERT_NE(layout, nullptr);
    // Same text and box as in the offset calls below, so this is the height they should have
    // subtracted from h.
    float const textHeight = layout->boundingRectForRange(glyphs).height;
    int const offset = render.calculateVerticalOffset(rtf, w, h, "center");
    EXPECT_EQ(offset, static_cast<int>((h - textHeight) * 0.5f));
    // Keeps the pixel comparison meaningful: with an offset near zero, "top" and "center" would
    // draw almost the same picture.
    EXPECT_GT(offset, 10);
    EXPECT_EQ(render.calculateVerticalOffset(rtf, w, h, "bottom"), static_cast<int>(h - textHeight));

    TextBitmap top(w, h);
    render.drawRTFText(rtf, w, h, "top", top.context.get(), TextSelRange::none(), nullptr);
    top.finish();
    TextBitmap centred(w, h);
    render.drawRTFText(rtf, w, h, "center", centred.context.get(), TextSelRange::none(), nullptr);
    centred.finish();
    ASSERT_GE(top.firstInkRow(), 0);
    // The row matches exactly because the offset is a whole number of pixels, so the glyphs are
    // rasterised alike in both bitmaps.
    EXPECT_EQ(centred.firstInkRow(), top.firstInkRow() + offset);
}

TEST(TextRenderTest, AnUnknownAlignmentThrowsOnlyWhenTheTextIsShorter) {
    TextRender& render = TextRender::instance();
    std::string const rtf = dejaVuRtf("x");
    // One small "x" is far lower than 100, so there is space to distribute and the alignment word
    // has to be understood.
    EXPECT_THROW(render.calculateVerticalOffset(rtf, 100, 100, "diagonal"), std::runtime_error);
    TextBitmap bitmap(100, 100);
    EXPECT_THROW(
        render.drawRTFText(rtf, 100, 100, "diagonal", bitmap.context.get(), TextSelRange::none(), nullptr),
        std::runtime_error);
    // Text that fits nowhere lays out no glyphs: nothing to align.
    EXPECT_NO_THROW(render.calculateVerticalOffset(rtf, 100, 0.5f, "diagonal"));
}

TEST(TextRenderTest, DrawsColouredGlyphsSelectionAndCaret) {
    TextRender& render = TextRender::instance();
    int const w = 200;
    int const h = 60;
    // Red text, unit 1 to 3 selected.
    TextBitmap selected(w, h);
    render.drawRTFText(dejaVuRtf("\\cf1 WWWW", 48), w, h, "top", selected.context.get(), TextSelRange{1, 2},
                       nullptr);
    selected.finish();
    std::vector<TextRect> rects;
    // The drawing call does not hand back its rectangles, so they come from a second layout with
    // the same text, box and selection.
    render.layoutString(dejaVuRtf("\\cf1 WWWW", 48), w, h, TextSelRange{1, 2}, nullptr, nullptr, &rects);
    ASSERT_EQ(rects.size(), 1u);
    // Outside the glyphs' ink the selection shows its colour: the line's last row is below the
    // baseline of capitals.
    int const sx = static_cast<int>(rects[0].x + rects[0].width / 2);
    int const sy = static_cast<int>(rects[0].y + rects[0].height) - 1;
    unsigned char const* highlight = selected.atLayout(sx, sy);
    TextColor const colour = TextRender::selectionColor();
    // One step of tolerance for rounding the colour from a float to 8 bits.
    EXPECT_NEAR(highlight[0], colour.red * 255, 1);
    EXPECT_NEAR(highlight[1], colour.green * 255, 1);
    EXPECT_NEAR(highlight[2], colour.blue * 255, 1);
    // Before the selection there is red ink and no highlight.
    int redInk = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < static_cast<int>(rects[0].x) - 1; ++x) {
            unsigned char const* p = selected.atLayout(x, y);
            // The limits let partly covered edge pixels count as red, while the highlight or black
            // text would not pass as long as its red is low or its other channels are high.
            if (p[0] > 100 && p[1] < 50 && p[2] < 50)
                ++redInk;
        }
    EXPECT_GT(redInk, 10);
    // The same row left of the selection is fully transparent, so the highlight covers the
    // selected characters and not the whole line.
    EXPECT_EQ(selected.atLayout(0, sy)[3], 0);

    // The caret in green at unit 2.
    TextBitmap caret(w, h);
    TextColor const green{0, 1, 0, 1};
    render.drawRTFText(dejaVuRtf("WWWW"), w, h, "top", caret.context.get(), TextSelRange{2, 0}, &green);
    caret.finish();
    TextRect insertion;
    render.layoutString(dejaVuRtf("WWWW"), w, h, TextSelRange{2, 0}, nullptr, &insertion, nullptr);
    unsigned char const* mark =
        caret.atLayout(static_cast<int>(insertion.x), static_cast<int>(insertion.height) - 1);
    EXPECT_EQ(mark[1], 255);
    EXPECT_EQ(mark[0], 0);
}

TEST(TextRenderTest, CursorRectDrawingLeavesTheInsertionRectangleOnlyWithoutSelection) {
    TextRender& render = TextRender::instance();
    TextBitmap bitmap(200, 60);
    // A stale rectangle that the call must remove: one entry of width 1 afterwards is the caret
    // after the "c", not this one.
    std::vector<TextRect> rects{TextRect{9, 9, 9, 9}};
    render.drawRTFTextCreateCursorRect(dejaVuRtf("abc"), 200, 60, bitmap.context.get(), TextSelRange{3, 0},
                                       rects);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].width, 1.0f);
    // With a selection there is no caret to report, and the list is emptied so that the previous
    // caret does not linger.
    render.drawRTFTextCreateCursorRect(dejaVuRtf("abc"), 200, 60, bitmap.context.get(), TextSelRange{0, 2},
                                       rects);
    EXPECT_TRUE(rects.empty());
    // The same selection through the other call yields its rectangle, one for the single line.
    render.drawRTFTextCreateSelectionOrInsertionRects(dejaVuRtf("abc"), 200, 60, bitmap.context.get(),
                                                      TextSelRange{0, 2}, rects);
    EXPECT_EQ(rects.size(), 1u);
    bitmap.finish();
    EXPECT_GT(bitmap.inkCount(), 20);
}

TEST(TextRenderTest, EmptyBoxesWarnAndDrawNothing) {
    TextRender& render = TextRender::instance();
    TextBitmap bitmap(50, 50);
    TextColor const black{0, 0, 0, 1};
    std::vector<TextRect> rects{TextRect{1, 1, 1, 1}};
    testing::internal::CaptureStderr();
    // Reports its warning under the name drawRTFText, which is why that line appears twice in the
    // expected output.
    EXPECT_EQ(render.calculateVerticalOffset(dejaVuRtf("x"), 0, 50, "center"), 0);
    render.drawRTFText(dejaVuRtf("x"), 50, -1, "center", bitmap.context.get(), TextSelRange{0, 0}, &black);
    render.drawRTFTextCreateSelectionOrInsertionRects(dejaVuRtf("x"), 0, 0, bitmap.context.get(),
                                                      TextSelRange{}, rects);
    // NaN compares false with everything, so a plain "width <= 0" would let this box through.
    render.drawRTFTextCreateCursorRect(dejaVuRtf("x"), std::nanf(""), 10, bitmap.context.get(),
                                       TextSelRange{}, rects);
    std::string const err = testing::internal::GetCapturedStderr();
    // The whole output is compared, so each of the four calls must warn exactly once and in this
    // order.
    EXPECT_EQ(
        err,
        "Veltrano [warn] TextRender::drawRTFText unable to render in rect\n"
        "Veltrano [warn] TextRender::drawRTFText unable to render in rect\n"
        "Veltrano [warn] TextRender::drawRTFTextCreateSelectionOrInsertionRects unable to render in rect\n"
        "Veltrano [warn] TextRender::drawRTFTextCreateCursorRect unable to render in rect\n");
    EXPECT_TRUE(rects.empty());
    bitmap.finish();
    // No caret either, although drawRTFText was given a colour for one.
    EXPECT_EQ(bitmap.inkCount(), 0);
}

TEST(TextRenderTest, TextThatIsNotRtfIsLaidOutAndDrawnAsItStands) {
    // A pasted text or a new callout's "Abc" holds no RTF; it shows in the default look.
    TextRender& render = TextRender::instance();
    TextRange glyphs;
    ASSERT_NE(render.layoutString("just words", 100, 100, TextSelRange::none(), &glyphs, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(glyphs.length, 11u); // the ten letters and the line break every layout ends with
    TextColor const black{0, 0, 0, 1};
    TextBitmap plain(100, 100);
    render.drawRTFText("just words", 100, 100, "center", plain.context.get(), TextSelRange{0, 0}, &black);
    plain.finish();
    TextBitmap rtf(100, 100);
    render.drawRTFText("{\\rtf1 just words}", 100, 100, "center", rtf.context.get(), TextSelRange{0, 0},
                       &black);
    rtf.finish();
    EXPECT_GT(plain.inkCount(), 50);
    // The RTF version names no font or size, so both texts take the defaults and must cover the
    // same number of pixels, caret settings included.
    EXPECT_EQ(plain.inkCount(), rtf.inkCount());
}

TEST(TextRenderTest, MalformedRtfAndMissingFontsStillDraw) {
    TextRender& render = TextRender::instance();
    // In turn: a font that is not installed, an enormous size with groups left open, bad numbers
    // and an unknown control word with surplus closing braces, and raw bytes. The last string
    // gives its length, 19, because its zero byte would otherwise end it after "bin".
    std::vector<std::string> const documents = {
        "{\\rtf1{\\fonttbl\\f0 No Such Font Anywhere;}\\f0\\fs40 Fallback}",
        "{\\rtf1\\fs99999999 {{{{Huge unbalanced",
        "{\\rtf1 \\u99999?\\'zz\\unknown Text}}}}}",
        std::string("{\\rtf1 bin\0\x01\xff\xfe ary}", 19),
    };
    for (std::string const& rtf : documents) {
        SCOPED_TRACE(rtf);
        TextBitmap bitmap(300, 80);
        render.drawRTFText(rtf, 300, 80, "center", bitmap.context.get(), TextSelRange::none(), nullptr);
        bitmap.finish();
        // Only the presence of ink is required; how damaged input looks is left open.
        EXPECT_GT(bitmap.inkCount(), 10);
    }
}

TEST(TextRenderTest, TextBelowTheBoxIsNotLaidOut) {
    TextRender& render = TextRender::instance();
    // Three lines of a size that cannot shrink enough to fit: the fitting gives the smallest
    // tried size only when it fits, so a box lower than one line lays nothing out.
    TextRange glyphs{9, 9};
    auto const layout = render.layoutString(dejaVuRtf("a\\par b\\par c", 24), 200, 0.4f, TextSelRange::none(),
                                            &glyphs, nullptr, nullptr);
    // A box too low for any line gives a layout with an empty glyph range, not a null pointer, so
    // the two have to be told apart by the length.
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(glyphs.length, 0u);
    // A box of two lines holds the first two.
    float const line = render.rectForStringAndWidth(rtfString(dejaVuRtf("a", 24)), 200).height;
    auto const two = render.layoutString(dejaVuRtf("a\\par b\\par c", 24), 200, line * 2.5f,
                                         TextSelRange::none(), &glyphs, nullptr, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_GT(glyphs.length, 0u);
}

// Struck-through text is drawn with a line across it: some row of ink runs unbroken from the first
// letter to the last, which the gaps between the letters of "o o o" never do; the reader and the
// writer keep the strikethrough, and "\\strike0" ends it.
TEST(TextRenderTest, StrikethroughDrawsALineThroughTheText) {
    TextRender& render = TextRender::instance();
    int const w = 240;
    int const h = 60;
    // Returns the longest unbroken horizontal stretch of ink found in any row of the drawn text.
    auto const longestInkRun = [&](std::string const& rtf) {
        TextBitmap bitmap(w, h);
        render.drawRTFText(rtf, w, h, "top", bitmap.context.get(), TextSelRange{0, 0}, nullptr);
        bitmap.finish();
        int longest = 0;
        for (int y = 0; y < h; ++y) {
            int run = 0;
            for (int x = 0; x < w; ++x) {
                // A gap resets the count, so ink, ink, gap, ink gives 2. The counter is declared
                // per row, so a stretch cannot carry over from one row's end to the next.
                run = bitmap.inkAt(x, y) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    };
    int const plain = longestInkRun(dejaVuRtf("o o o", 48));
    int const struck = longestInkRun(dejaVuRtf("\\strike o o o", 48));
    EXPECT_LT(plain, 40);
    // Without the line, a stretch ends at the edge of a letter; with it, it crosses three letters
    // and two gaps.
    EXPECT_GT(struck, 3 * plain);

    // The space after a control word only ends the word, so the text is "abcd" with one run for
    // "ab" and one for "cd".
    auto const document = RtfReader::read(dejaVuRtf("\\strike ab\\strike0 cd"));
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(document->runs.size(), 2u);
    EXPECT_TRUE(document->runs[0].strikethrough);
    EXPECT_FALSE(document->runs[1].strikethrough);
    // Writing and reading once more must keep the border between the runs, not spread the
    // strikethrough over both.
    auto const again = RtfReader::read(RtfWriter::write(*document));
    ASSERT_TRUE(again.has_value());
    ASSERT_EQ(again->runs.size(), 2u);
    EXPECT_TRUE(again->runs[0].strikethrough);
    EXPECT_FALSE(again->runs[1].strikethrough);
    auto const string = AttributedString::createWithRTF(dejaVuRtf("\\strike ab\\strike0 cd"));
    ASSERT_NE(string, nullptr);
    EXPECT_TRUE(string->strikethroughAt(0));
    // Offset 2 is the "c", the first character after \strike0.
    EXPECT_FALSE(string->strikethroughAt(2));
}

} // namespace
