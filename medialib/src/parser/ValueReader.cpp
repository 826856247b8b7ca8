/*
 * Converts rational and floating-point attribute texts and builds the exception for texts that do
 * not convert. Plain decimals are tried first with std::from_chars; a text refused there is no
 * error yet, it goes on to boost's slower conversion. The quick readers write their output on
 * success alone, so a failed try leaves the caller's value as it was.
 */
#include "medialib/parser/ValueReader.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace VtMediaLib {

// m_composed copies m_message, not the argument, which has been moved from by then; this needs
// m_message to be declared before m_composed.
UnreadableValue::UnreadableValue(std::string message, int line, int column)
    : boost::bad_lexical_cast(typeid(std::string), typeid(void)), m_message(std::move(message)), m_line(line),
      m_column(column), m_composed(m_message) {
    if (line > 0 || column > 0)
        m_composed += " line:" + std::to_string(line) + " col:" + std::to_string(column);
}

namespace ValueReaderDetail {

// A text of 65 bytes shows its first 64 and the dots, all inside the quotes; one of 64 shows
// whole.
std::string quoted(std::string const& text) {
    // A document may hold any length of text in an attribute; the message shows its start.
    constexpr std::size_t kShown = 64;
    return '"' + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + '"';
}

void throwNotANumber(std::string const& text) {
    throw UnreadableValue("not a number: " + quoted(text));
}

void throwUnreadable(std::string const& text, std::string const& expected) {
    throw UnreadableValue(expected + ": " + quoted(text));
}

bool readPlainRational(std::string const& text, SafeRational& value) {
    char const* const begin = text.data();
    char const* const end = begin + text.size();
    if (begin == end || !((*begin >= '0' && *begin <= '9') || *begin == '-'))
        return false;
    long long numerator = 0;
    // For "-3/4" this yields -3 and leaves slash on the '/'; for "7" slash equals end and the
    // denominator stays 1.
    auto const [slash, numeratorError] = std::from_chars(begin, end, numerator);
    if (numeratorError != std::errc())
        return false;
    long long denominator = 1;
    if (slash != end) {
        char const* const digits = slash + 1;
        // from_chars would accept a minus sign here, so the digit test is what keeps "3/-4" off
        // this path.
        if (*slash != '/' || digits == end || *digits < '0' || *digits > '9')
            return false;
        auto const [stop, denominatorError] = std::from_chars(digits, end, denominator);
        if (denominatorError != std::errc() || stop != end || denominator == 0)
            return false;
    }
    value.assign(numerator, denominator);
    return true;
}

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool isOneWord(std::string const& text) {
    if (text.empty())
        return false;
    for (char const c : text)
        if (c == ' ' || (c >= '\t' && c <= '\r'))
            return false;
    return true;
}

} // namespace ValueReaderDetail

// "-inf" passes the first-character test of readPlainNumber but not its finite check; boost then
// converts it, and the second finite check throws.
template <class T> T readFloating(std::string const& text) {
    T value{};
    if (ValueReaderDetail::readPlainNumber(text, value))
        return value;
    // boost's reader takes the words for infinity and not-a-number; the finite check refuses them
    // and a number too large for T alike.
    if (!boost::conversion::try_lexical_convert(text, value) || !std::isfinite(value))
        ValueReaderDetail::throwNotANumber(text);
    return value;
}

template float readFloating<float>(std::string const&);
template double readFloating<double>(std::string const&);

template Range<long long> readValue<Range<long long>>(std::string const&);
template Range<RationalTime> readValue<Range<RationalTime>>(std::string const&);
template Rect<float> readValue<Rect<float>>(std::string const&);
template Rect<int> readValue<Rect<int>>(std::string const&);
template MediaFileStats::TrackType readValue<MediaFileStats::TrackType>(std::string const&);

} // namespace VtMediaLib
