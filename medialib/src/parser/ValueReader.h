// Attribute texts of a project document turned into model values: the whole text is streamed into
// the value type's own reader (the counterpart of its writer) with no blanks skipped, and the read
// counts only when it uses the text up exactly. Numbers with a fraction must be finite: the words for
// infinity and not-a-number are refused, as is a value too large for its type. The states of the
// project reader call it on the reading thread; it keeps no state.
#pragma once

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/Rect.h"

#include <boost/lexical_cast.hpp>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

namespace VtMediaLib {

template <class T> class Interpolater;

// An attribute text the reader cannot take, with what was expected ("not a number: "abc"") and, once
// the parser has placed it, the line and column of its element. A boost::bad_lexical_cast, so that
// whoever catches failed conversions catches it too.
class UnreadableValue : public boost::bad_lexical_cast {
public:
    explicit UnreadableValue(std::string message, int line = 0, int column = 0);

    // The message, then " line:", the line, " col:", the column once the value is placed.
    char const* what() const noexcept override { return m_composed.c_str(); }

    std::string const& message() const { return m_message; }
    int line() const { return m_line; }
    int column() const { return m_column; }

private:
    std::string m_message;
    int m_line;
    int m_column;
    std::string m_composed;
};

namespace ValueReaderDetail {
// The text quoted, as the messages show it.
std::string quoted(std::string const& text);
[[noreturn]] void throwNotANumber(std::string const& text);
[[noreturn]] void throwUnreadable(std::string const& text, std::string const& expected);

// Nearly every time of a document is "n/d" or "n" in plain decimal digits (a minus sign before n):
// read straight from the text, as the stream reader reads it. False for any other text (a plus
// sign, a blank, a denominator of 0, a number out of range), which the stream reader then takes.
bool readPlainRational(std::string const& text, SafeRational& value);
// Whether the text is one word without white space, as an interpolator's code is.
bool isOneWord(std::string const& text);

// A document's numbers are nearly all plain decimals (a minus sign before them where T is signed, a
// fraction where T has one): read straight from the text, with the value the stream reader gives too
// (floating ones round to nearest in both). Only a whole, finite read counts; every other text (a
// leading '+', a word, a blank, a number out of T's range) goes to the stream reader, which decides as
// ever and words the refusal.
template <class T> bool readPlainNumber(std::string const& text, T& value) {
    char const* const begin = text.data();
    char const* const end = begin + text.size();
    if (begin == end || !((*begin >= '0' && *begin <= '9') || (std::is_signed_v<T> && *begin == '-') ||
                          (std::is_floating_point_v<T> && *begin == '.')))
        return false;
    T read{};
    auto const [stop, error] = std::from_chars(begin, end, read);
    if (error != std::errc() || stop != end)
        return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(read))
            return false;
    }
    value = read;
    return true;
}

// The integer types read that way (ids, ticks, counts): not bool, not the character types, which read as
// characters.
template <class T>
inline constexpr bool kReadsAsPlainInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
    !std::is_same_v<T, signed char> && !std::is_same_v<T, unsigned char> && !std::is_same_v<T, wchar_t> &&
    !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

template <class T> struct IsInterpolaterPointer : std::false_type {};
template <class T> struct IsInterpolaterPointer<std::shared_ptr<Interpolater<T>>> : std::true_type {};
} // namespace ValueReaderDetail

// A float or double of the document: refuses "inf", "nan", "infinity" in any letter case and with
// either sign, and numbers beyond the type's range, with UnreadableValue "not a number: ...".
template <class T> T readFloating(std::string const& text);
extern template float readFloating<float>(std::string const&);
extern template double readFloating<double>(std::string const&);

// Throws UnreadableValue (a boost::bad_lexical_cast) when the text does not read as a T: a blank before
// a number, a missing closing character and anything left over all fail.
template <class T> T readValue(std::string const& text) {
    if constexpr (std::is_floating_point_v<T>) {
        return readFloating<T>(text);
    } else {
        if constexpr (std::is_same_v<T, RationalTime> || std::is_same_v<T, SafeRational>) {
            SafeRational read;
            if (ValueReaderDetail::readPlainRational(text, read))
                return T(read);
        } else if constexpr (ValueReaderDetail::kReadsAsPlainInteger<T>) {
            T read{};
            if (ValueReaderDetail::readPlainNumber(text, read))
                return read;
        } else if constexpr (ValueReaderDetail::IsInterpolaterPointer<T>::value) {
            // The code read as the stream reader reads a whole word.
            if (ValueReaderDetail::isOneWord(text))
                return T::element_type::fromDocumentWord(text);
        }
        try {
            return boost::lexical_cast<T>(text);
        } catch (boost::bad_lexical_cast const&) {
            if constexpr (std::is_same_v<T, bool>)
                ValueReaderDetail::throwUnreadable(text, "not a boolean");
            else if constexpr (std::is_arithmetic_v<T>)
                ValueReaderDetail::throwNotANumber(text);
            else
                ValueReaderDetail::throwUnreadable(text, "not a readable value");
        }
    }
}

// The document's ranges, rectangles and track types are read once, in the reader library.
extern template Range<long long> readValue<Range<long long>>(std::string const&);
extern template Range<RationalTime> readValue<Range<RationalTime>>(std::string const&);
extern template Rect<float> readValue<Rect<float>>(std::string const&);
extern template Rect<int> readValue<Rect<int>>(std::string const&);
extern template MediaFileStats::TrackType readValue<MediaFileStats::TrackType>(std::string const&);

} // namespace VtMediaLib
