// The selection handed to the text renderer: a location and a length counted in UTF-16 units of
// the text, as the editor counts them. Location -1 with length 0 means that nothing is selected.
// A plain value; any thread.
#pragma once

namespace VtRenderLib {

struct TextSelRange {
    long location = -1;
    long length = 0;

    static TextSelRange none() { return TextSelRange{-1, 0}; }
    bool operator==(TextSelRange const& other) const = default;
};

} // namespace VtRenderLib
