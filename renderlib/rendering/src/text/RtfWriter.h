// Writes a document of the RTF reader's form (UTF-8 text with runs of character attributes and one
// paragraph alignment) as an RTF document that the reader reads back to the same text and runs:
// a font table, a colour table, fonts and sizes, bold, italic, underline, foreground and
// background colours, the alignment, paragraph breaks and tabs; characters outside ASCII as
// Unicode escapes. Stateless; any thread.
#pragma once

#include "rendering/text/RtfReader.h"

#include <string>

namespace VtRenderLib {

class RtfWriter {
public:
    static std::string write(RtfDocument const& document);
};

} // namespace VtRenderLib
