// One caption's text (RTF when written by the editor) and where it sits in the
// frame; the keyframe value of a caption clip's caption parameter.
// A plain value: any thread may use its own copies.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>

namespace VtMediaLib {

class CaptionData {
public:
    enum Position { Lower = 0, Upper = 1 };

    CaptionData() = default;
    CaptionData(std::string text, Position position) : m_text(std::move(text)), m_position(position) {}

    std::string const& text() const { return m_text; }
    void setText(std::string const& text) { m_text = text; }
    int position() const { return m_position; }
    void setPosition(int position) { m_position = position; }

    // Same text byte for byte and same position.
    bool isEqualTo(CaptionData const& other) const;
    bool operator==(CaptionData const& other) const { return isEqualTo(other); }
    bool operator!=(CaptionData const& other) const { return !isEqualTo(other); }

private:
    std::string m_text;
    int m_position = Lower;
};

// "{length,text,position}": the byte length comes first so that the text may
// hold any character, commas, braces and line breaks included.
std::ostream& operator<<(std::ostream& os, CaptionData const& c);
// A read that runs out of input (the length promising more bytes than the
// stream holds) fails and keeps the previous value.
std::istream& operator>>(std::istream& is, CaptionData& c);

} // namespace VtMediaLib
