// Attribute texts of a project document read back as ranges, rectangles and track types: what each
// writer produces reads back to the same value, any single character serves as a separator, and a
// blank before a number, a missing closing character or text left over fail.
#include "medialib/parser/ValueReader.h"

#include "medialib/parameters/InterpolaterCodes.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

using namespace VtMediaLib;

namespace {

template <class T> struct ReadCase {
    std::string text;
    bool reads;
    T expected;
};

template <class T> void expectReads(std::vector<ReadCase<T>> const& cases) {
    for (auto const& c : cases) {
        SCOPED_TRACE('"' + c.text + '"');
        if (c.reads) {
            EXPECT_EQ(c.expected, readValue<T>(c.text));
        } else {
            EXPECT_THROW(readValue<T>(c.text), boost::bad_lexical_cast);
        }
    }
}

template <class T> std::string written(T const& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

using TickRange = Range<long long>;
using TimeRange = Range<RationalTime>;

TEST(ValueReaderTest, TickRanges) {
    expectReads<TickRange>({
        {"(0,300)", true, TickRange(0, 300)},
        {"[0;300]", true, TickRange(0, 300)},
        {"(-9223372036854775807,9223372036854775807)", true,
         TickRange(-9223372036854775807LL, 9223372036854775807LL)},
        // A blank is a separator like any other character, but not the start of a number.
        {"( 0,300)", false, {}},
        {"(0, 300)", false, {}},
        {" (0,300)", false, {}},
        {"(0 300)", true, TickRange(0, 300)},
        {"(0,300", false, {}},
        {"(0,300))", false, {}},
        {"(0,300) ", false, {}},
        {"(0,3x0)", false, {}},
        {"(0,99999999999999999999)", false, {}},
        {"", false, {}},
    });
}

TEST(ValueReaderTest, TimeRanges) {
    expectReads<TimeRange>({
        {"(0/1,300/1)", true, TimeRange(RationalTime(0), RationalTime(300))},
        {"(-1/2,301/3)", true, TimeRange(RationalTime(-1, 2), RationalTime(301, 3))},
        // Without a slash the time reader takes the separator as the slash's place: the final
        // read then finds the end of the text.
        {"(0,300)", false, {}},
        {"(0/1,300/1", false, {}},
        {"(0/1, 300/1)", false, {}},
        {"(0/1,300/1)(", false, {}},
    });
}

TEST(ValueReaderTest, IntegerRectangles) {
    expectReads<Rect<int>>({
        {"(0,0,640,480)", true, Rect<int>(0, 0, 640, 480)},
        {"(-8 16 32 64)", true, Rect<int>(-8, 16, 32, 64)},
        {"(0.5,0,1,1)", false, {}},
        {"(0,0,640,480", false, {}},
        {"(0,0,640)", false, {}},
        {"(0,0, 640,480)", false, {}},
    });
    // Coordinates go into the rectangle in the order read.
    Rect<int> const r = readValue<Rect<int>>("(1,2,3,4)");
    EXPECT_EQ(1, r.x());
    EXPECT_EQ(2, r.y());
    EXPECT_EQ(3, r.width());
    EXPECT_EQ(4, r.height());
}

TEST(ValueReaderTest, FloatRectangles) {
    expectReads<Rect<float>>({
        {"(0.5,1.25,-3,1e2)", true, Rect<float>(0.5f, 1.25f, -3.0f, 100.0f)},
        {"(0,0,1280,720)", true, Rect<float>(0, 0, 1280, 720)},
        {"(0.5,1.25,-3)", false, {}},
        {"(0.5,1.25,-3,x)", false, {}},
    });
}

TEST(ValueReaderTest, TrackTypes) {
    expectReads<MediaFileStats::TrackType>({
        {"0", true, MediaFileStats::Video},
        {"2", true, MediaFileStats::Audio},
        // Stored as read, even when no track type has the number.
        {"7", true, static_cast<MediaFileStats::TrackType>(7)},
        {" 2", false, {}},
        {"2 ", false, {}},
        {"audio", false, {}},
        {"", false, {}},
    });
}

// Plain decimals are read straight from the text; whatever the route, a number reads to the value
// boost's stream reader gives it, and a text it refuses stays refused.
TEST(ValueReaderTest, FloatingNumbersReadAsTheStreamReaderReadsThem) {
    for (std::string const text : {"0",
                                   "-0",
                                   "1.5",
                                   "-0.25",
                                   ".5",
                                   "-.5",
                                   "5.",
                                   "1e5",
                                   "1E+05",
                                   "2.5e-3",
                                   "00012",
                                   "+1.5",
                                   "+.5",
                                   "0.1",
                                   "3.14159265358979323846",
                                   "1e-320",
                                   "1e-400",
                                   "1e38",
                                   "3.4028235e38",
                                   "123456789012345678",
                                   "0x10",
                                   "1e",
                                   "1e+",
                                   "+-1",
                                   "-+1",
                                   "--1",
                                   "-",
                                   ".",
                                   "",
                                   " 1",
                                   "1 ",
                                   "1,5",
                                   "1.5.2",
                                   "e5",
                                   "-e5"}) {
        SCOPED_TRACE("\"" + text + "\"");
        double streamDouble = 0;
        bool const doubleReads = boost::conversion::try_lexical_convert(text, streamDouble);
        if (doubleReads && std::isfinite(streamDouble))
            EXPECT_EQ(readValue<double>(text), streamDouble);
        else
            EXPECT_THROW(readValue<double>(text), UnreadableValue);
        float streamFloat = 0;
        bool const floatReads = boost::conversion::try_lexical_convert(text, streamFloat);
        if (floatReads && std::isfinite(streamFloat))
            EXPECT_EQ(readValue<float>(text), streamFloat);
        else
            EXPECT_THROW(readValue<float>(text), UnreadableValue);
    }
}

// Times are read straight from the text where it is plain "n/d" or "n": every text reads as the
// stream reader reads it, or fails as it fails.
TEST(ValueReaderTest, TimesReadAsTheStreamReaderReadsThem) {
    for (std::string const text : {"0",
                                   "5",
                                   "-5",
                                   "5/1",
                                   "10/4",
                                   "-10/4",
                                   "0/7",
                                   "007/010",
                                   "30000/1001",
                                   "9223372036854775807/1",
                                   "-9223372036854775807/3",
                                   "1/9223372036854775807",
                                   "5/0",
                                   "5/",
                                   "/5",
                                   "5//1",
                                   "5/-2",
                                   "-5/-2",
                                   "+5/2",
                                   "5/+2",
                                   "5/2 ",
                                   " 5/2",
                                   "5 /2",
                                   "5/ 2",
                                   "5/2/1",
                                   "5.5/2",
                                   "a",
                                   "",
                                   "-",
                                   "99999999999999999999/1",
                                   "1/99999999999999999999"}) {
        SCOPED_TRACE("\"" + text + "\"");
        for (int kind = 0; kind < 2; ++kind) {
            SafeRational streamRead;
            bool reads = false;
            try {
                reads = kind == 0 ? boost::conversion::try_lexical_convert(text, streamRead) : [&] {
                    RationalTime time;
                    bool const read = boost::conversion::try_lexical_convert(text, time);
                    streamRead = time.asRational();
                    return read;
                }();
            } catch (std::exception const&) {
                // A zero denominator is refused by the value itself, whichever reader reads it.
                EXPECT_ANY_THROW(readValue<SafeRational>(text));
                EXPECT_ANY_THROW(readValue<RationalTime>(text));
                continue;
            }
            if (!reads) {
                EXPECT_THROW(kind == 0 ? (void)readValue<SafeRational>(text)
                                       : (void)readValue<RationalTime>(text),
                             boost::bad_lexical_cast);
                continue;
            }
            if (kind == 0)
                EXPECT_EQ(readValue<SafeRational>(text), streamRead);
            else
                EXPECT_EQ(readValue<RationalTime>(text).asRational(), streamRead);
        }
    }
}

namespace {

// The integer a text reads as through the stream reader, compared with the document reader's.
template <class T> void expectIntegerReadsAsTheStreamReader(std::string const& text) {
    SCOPED_TRACE(std::string(typeid(T).name()) + " \"" + text + "\"");
    T streamRead{};
    if (boost::conversion::try_lexical_convert(text, streamRead))
        EXPECT_EQ(readValue<T>(text), streamRead);
    else
        EXPECT_THROW(readValue<T>(text), boost::bad_lexical_cast);
}

} // namespace

// Ids, ticks and counts are read straight from the text where it is plain digits: every text reads as
// the stream reader reads it, or fails as it fails, for each integer type a document holds.
TEST(ValueReaderTest, IntegersReadAsTheStreamReaderReadsThem) {
    for (std::string const text : {"0",
                                   "7",
                                   "-7",
                                   "-0",
                                   "007",
                                   "+7",
                                   " 7",
                                   "7 ",
                                   "7a",
                                   "a",
                                   "",
                                   "-",
                                   "--7",
                                   "7-",
                                   "1e3",
                                   "7.0",
                                   "2147483647",
                                   "2147483648",
                                   "-2147483648",
                                   "-2147483649",
                                   "4294967295",
                                   "4294967296",
                                   "9223372036854775807",
                                   "9223372036854775808",
                                   "-9223372036854775808",
                                   "-9223372036854775809",
                                   "18446744073709551615",
                                   "18446744073709551616",
                                   "99999999999999999999999"}) {
        expectIntegerReadsAsTheStreamReader<std::int32_t>(text);
        expectIntegerReadsAsTheStreamReader<std::uint32_t>(text);
        expectIntegerReadsAsTheStreamReader<long long>(text);
        expectIntegerReadsAsTheStreamReader<unsigned long long>(text);
        expectIntegerReadsAsTheStreamReader<short>(text);
    }
}

// Interpolators are read from their codes, with at most one lead-in prefix; a code with a blank about
// it or an unknown code fails as the stream reader fails.
TEST(ValueReaderTest, InterpolatorCodesReadAsTheStreamReaderReadsThem) {
    using Code = std::shared_ptr<Interpolater<double>>;
    for (std::string const text :
         {"linr", "left", "esIn", "esOt", "eios", "eioe", "leadin-linr", "leadin-esIn", "leadin-leadin-linr",
          "wxyz", "", " linr", "linr ", "linr left", "leadin-"}) {
        SCOPED_TRACE("\"" + text + "\"");
        Code streamRead;
        std::string streamFailure;
        bool reads = false;
        try {
            reads = boost::conversion::try_lexical_convert(text, streamRead);
        } catch (std::exception const& error) {
            streamFailure = error.what();
        }
        if (!streamFailure.empty()) {
            try {
                readValue<Code>(text);
                ADD_FAILURE() << "read";
            } catch (std::exception const& error) {
                EXPECT_EQ(std::string(error.what()), streamFailure);
            }
        } else if (!reads) {
            EXPECT_THROW(readValue<Code>(text), boost::bad_lexical_cast);
        } else {
            Code const read = readValue<Code>(text);
            ASSERT_NE(read, nullptr);
            auto const& readCode = *read;
            auto const& streamReadCode = *streamRead;
            EXPECT_EQ(typeid(readCode), typeid(streamReadCode));
            EXPECT_EQ(read->name(), streamRead->name());
        }
    }
}

// Numbers with a fraction are finite: the words for infinity and not-a-number, in any case and with
// either sign, and numbers beyond the type's range are refused with a message naming the text.
TEST(ValueReaderTest, FloatingNumbersAreFinite) {
    for (std::string const text : {"inf", "INF", "-inf", "+inf", "infinity", "-Infinity", "INFINITY", "nan",
                                   "NaN", "-nan", "+NAN", "1e999", "-1e999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(readValue<double>(text), boost::bad_lexical_cast);
        EXPECT_THROW(readValue<float>(text), boost::bad_lexical_cast);
        try {
            readValue<double>(text);
        } catch (UnreadableValue const& error) {
            EXPECT_EQ(std::string(error.what()), "not a number: \"" + text + "\"");
        }
    }
    EXPECT_THROW(readValue<float>("1e39"), boost::bad_lexical_cast);
    EXPECT_EQ(readValue<double>("1e39"), 1e39);
    EXPECT_EQ(readValue<double>("-0.25"), -0.25);
    EXPECT_EQ(readValue<float>("1.5"), 1.5f);
    EXPECT_THROW(readValue<Rect<float>>("(inf,0,1,1)"), boost::bad_lexical_cast);
    EXPECT_THROW(readValue<Rect<float>>("(0,0,nan,1)"), boost::bad_lexical_cast);
}

// What the writers produce reads back as the value written.
TEST(ValueReaderTest, WrittenValuesReadBack) {
    TickRange const ticks(-30, 9000);
    EXPECT_EQ(ticks, readValue<TickRange>(written(ticks)));
    TimeRange const times(RationalTime(7, 2), RationalTime(1001, 30));
    EXPECT_EQ(times, readValue<TimeRange>(written(times)));
    Rect<int> const pixels(0, -4, 1920, 1080);
    EXPECT_EQ(pixels, readValue<Rect<int>>(written(pixels)));
    Rect<float> const area(0.25f, 10.5f, 640.0f, 360.0f);
    EXPECT_EQ(area, readValue<Rect<float>>(written(area)));
    EXPECT_EQ(MediaFileStats::Audio, readValue<MediaFileStats::TrackType>(written(MediaFileStats::Audio)));
}

} // namespace
