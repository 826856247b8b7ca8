/*
 * Turns SubRip bytes into one list of captions, and such a list back into text. Reading checks the
 * bytes, cuts them into lines and moves one index down them: small helpers take numbers and
 * separators off the front of a view until a cue's start and end are known, then the lines up to
 * the next blank one become its text. A faulty cue only moves the index on and is counted; the
 * caller's document is replaced once at least one cue has read.
 */
#include "capscribe/SrtFormat.h"

#include "capscribe/CaptionText.h"

#include <cctype>
#include <cstdio>
#include <optional>

namespace CapscribeNS {

namespace {

bool isDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A number of at most `maxDigits` digits at the front of text, taken off it.
std::optional<std::int64_t> takeNumber(std::string_view& text, std::size_t maxDigits) {
    // The whole run of digits is counted before it is judged, so an overlong number is refused
    // rather than cut short, and text stays as it was on failure.
    std::size_t n = 0;
    while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n])))
        ++n;
    if (n == 0 || n > maxDigits)
        return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t i = 0; i < n; ++i)
        value = value * 10 + (text[i] - '0');
    text.remove_prefix(n);
    return value;
}

bool takeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

// "H:MM:SS,mmm" (a dot before the milliseconds also serves) at the front of text.
std::optional<std::int64_t> takeTimestamp(std::string_view& text) {
    auto const hours = takeNumber(text, 6);
    if (!hours || !takeChar(text, ':'))
        return std::nullopt;
    auto const minutes = takeNumber(text, 2);
    if (!minutes || *minutes > 59 || !takeChar(text, ':'))
        return std::nullopt;
    auto const seconds = takeNumber(text, 2);
    if (!seconds || *seconds > 59 || (!takeChar(text, ',') && !takeChar(text, '.')))
        return std::nullopt;
    std::size_t const before = text.size();
    auto millis = takeNumber(text, 3);
    if (!millis)
        return std::nullopt;
    // The digits are a decimal fraction: ".25" takes two, so 25 grows once to 250 ms, and ".5"
    // becomes 500.
    for (std::size_t digits = before - text.size(); digits < 3; ++digits)
        *millis *= 10;
    // With at most six hour digits this stays near 3.6e12, far inside 64 bits, before the limit is
    // tested.
    std::int64_t const total = ((*hours * 60 + *minutes) * 60 + *seconds) * 1000 + *millis;
    if (total > kMaxMilliseconds)
        return std::nullopt;
    return total;
}

// "start --> end", anything after the end (position hints) ignored.
bool parseTiming(std::string_view line, std::int64_t& start, std::int64_t& end) {
    line = trimmed(line);
    auto const a = takeTimestamp(line);
    if (!a)
        return false;
    line = trimmed(line);
    if (line.substr(0, 3) != "-->")
        return false;
    line.remove_prefix(3);
    line = trimmed(line);
    auto const b = takeTimestamp(line);
    // The end time must close the line or be followed by white space: "00:00:02,000 X1:10" passes,
    // "00:00:02,000x" does not.
    if (!b || (!line.empty() && !std::isspace(static_cast<unsigned char>(line.front()))))
        return false;
    start = *a;
    end = *b;
    return true;
}

std::string lineError(std::size_t index, char const* what) {
    return "line " + std::to_string(index + 1) + ": " + what;
}

} // namespace

bool SrtFormat::read(std::string_view bytes, CaptionDocument& document, std::string& error) {
    SkippedCues skipped;
    return read(bytes, document, error, skipped);
}

bool SrtFormat::read(std::string_view bytes, CaptionDocument& document, std::string& error,
                     SkippedCues& skipped) {
    skipped = SkippedCues();
    bytes = withoutBOM(bytes);
    if (!isValidUTF8(bytes)) {
        error = "the file is not UTF-8 text";
        return false;
    }
    std::vector<std::string_view> const lines = splitLines(bytes);
    CaptionLanguage language;
    // A bad cue goes as a whole, up to the blank line that ends it; the cues after it still read.
    auto const skipCue = [&](std::size_t& i, std::string const& fault) {
        if (skipped.count++ == 0)
            skipped.first = fault;
        while (i < lines.size() && !trimmed(lines[i]).empty())
            ++i;
    };
    std::size_t i = 0;
    while (i < lines.size()) {
        if (trimmed(lines[i]).empty()) {
            ++i;
            continue;
        }
        std::int64_t start = 0;
        std::int64_t end = 0;
        // Digits count as a cue number only when a timing follows. Their value is not checked, and
        // a cue without a number reads too.
        if (isDigits(trimmed(lines[i])) && i + 1 < lines.size() && parseTiming(lines[i + 1], start, end)) {
            i += 2;
        } else if (parseTiming(lines[i], start, end)) {
            ++i;
        } else {
            skipCue(i, lineError(i, "a cue number and time (00:00:01,000 --> 00:00:02,000) were expected"));
            continue;
        }
        // Equal times pass and give a duration of 0. Both branches above have stepped past the
        // timing, so i - 1 is its line.
        if (end < start) {
            skipCue(i, lineError(i - 1, "the cue ends before it starts"));
            continue;
        }
        CAPTION_POINT point;
        point.start = start;
        point.duration = end - start;
        // Only a blank line ends the text, so a next cue that follows without one is taken in as
        // text.
        for (; i < lines.size() && !trimmed(lines[i]).empty(); ++i) {
            if (!point.text.empty())
                point.text += '\n';
            point.text += lines[i];
        }
        language.points.push_back(std::move(point));
    }
    if (language.points.empty()) {
        error = skipped.count > 0 ? skipped.first : "the file holds no caption";
        return false;
    }
    document = CaptionDocument();
    document.languages.push_back(std::move(language));
    return true;
}

// Expects a time that is not negative. 3723004 gives 1 hour, 62 % 60 = 2 minutes, 3723 % 60 = 3
// seconds and 4 ms.
std::string SrtFormat::timestamp(std::int64_t milliseconds) {
    char buffer[48];
    std::snprintf(
        buffer, sizeof buffer, "%02lld:%02lld:%02lld,%03lld", static_cast<long long>(milliseconds / 3600000),
        static_cast<long long>(milliseconds / 60000 % 60), static_cast<long long>(milliseconds / 1000 % 60),
        static_cast<long long>(milliseconds % 1000));
    return buffer;
}

std::string SrtFormat::write(std::vector<CAPTION_POINT> const& points) {
    std::string out;
    int number = 0;
    for (CAPTION_POINT const& point : points) {
        // An empty line inside the text would end the cue for a reader, so such lines go first;
        // the number grows only after the blank test, which leaves no gaps.
        std::string const text = withoutBlankLines(point.text);
        if (isBlankText(text))
            continue;
        out += std::to_string(++number);
        out += '\n';
        out += timestamp(point.start);
        out += " --> ";
        out += timestamp(point.start + point.duration);
        out += '\n';
        out += text;
        out += "\n\n";
    }
    return out;
}

} // namespace CapscribeNS
