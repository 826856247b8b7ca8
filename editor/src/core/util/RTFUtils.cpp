#include "editor/core/util/RTFUtils.h"

#include <cctype>

namespace VtEditor {

namespace {

bool hasSpace(std::string const& text) {
    return text.find(' ') != std::string::npos;
}

// A plain text as RTF characters.
std::string escaped(std::string const& plain) {
    std::string out;
    for (char c : plain) {
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    return out;
}

// Up to and including the first newline; empty without one.
std::string firstLine(std::string const& text) {
    std::size_t const newline = text.find('\n');
    return newline == std::string::npos ? std::string() : text.substr(0, newline + 1);
}

// What follows the first line, for a text of several lines. A one-line document has its opening
// "{\rtfN" taken off instead, so that its closing brace closes the group the joined text is in
// (as the closing brace of a multi-line document's first line does).
std::string body(std::string const& rich) {
    std::size_t const newline = rich.find('\n');
    if (newline != std::string::npos)
        return rich.substr(newline + 1);
    std::size_t i = 5; // after "{\rtf"
    while (i < rich.size() && std::isdigit(static_cast<unsigned char>(rich[i])))
        ++i;
    if (i < rich.size() && rich[i] == ' ')
        ++i;
    return rich.substr(i);
}

// The header of a one-line document: "{\rtfN ".
std::string header(std::string const& rich) {
    std::size_t i = 5;
    while (i < rich.size() && std::isdigit(static_cast<unsigned char>(rich[i])))
        ++i;
    return rich.substr(0, i) + " ";
}

} // namespace

bool RTFUtils::isRTF(std::string const& text) {
    return text.rfind("{\\rtf", 0) == 0;
}

std::string RTFUtils::concatenate(std::string const& a, std::string const& b) {
    bool const richA = isRTF(a);
    bool const richB = isRTF(b);
    if (!richA && !richB)
        return a + (!a.empty() && !b.empty() ? " " : "") + b;
    if (richA && richB)
        return a.substr(0, a.size() - 1) + (hasSpace(a) && hasSpace(b) ? " " : "") + "\n" + body(b);
    if (richA)
        return a.substr(0, a.size() - 1) + (!b.empty() && hasSpace(a) ? " " : "") + "\n" + escaped(b) + "}";
    std::string const opening = b.find('\n') == std::string::npos ? header(b) : firstLine(b);
    return opening + escaped(a) + (!a.empty() && hasSpace(b) ? " " : "") + "\n" + body(b);
}

} // namespace VtEditor
