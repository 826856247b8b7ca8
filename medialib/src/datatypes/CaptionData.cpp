#include "medialib/datatypes/CaptionData.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace VtMediaLib {

bool CaptionData::isEqualTo(CaptionData const& other) const {
    return m_text == other.m_text && m_position == other.m_position;
}

std::ostream& operator<<(std::ostream& os, CaptionData const& c) {
    os << '{' << c.text().size() << ',';
    os.write(c.text().data(), static_cast<std::streamsize>(c.text().size()));
    return os << ',' << c.position() << '}';
}

std::istream& operator>>(std::istream& is, CaptionData& c) {
    char separator = 0;
    unsigned long long length = 0;
    is >> separator >> length >> separator;
    if (!is)
        return is;

    // The length comes from the document: read in pieces rather than trusting
    // it with one allocation, so a damaged length fails instead of exhausting memory.
    std::string text;
    char buffer[4096];
    unsigned long long remaining = length;
    while (remaining > 0) {
        auto const piece =
            static_cast<std::streamsize>(std::min<unsigned long long>(remaining, sizeof buffer));
        if (!is.read(buffer, piece))
            return is;
        text.append(buffer, static_cast<std::size_t>(piece));
        remaining -= static_cast<unsigned long long>(piece);
    }

    int position = 0;
    is >> separator >> position >> separator;
    if (is) {
        c.setText(text);
        c.setPosition(position);
    }
    return is;
}

} // namespace VtMediaLib
