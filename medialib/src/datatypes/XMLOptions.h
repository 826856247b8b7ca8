// The state of one project-document write: the output stream, the numbers
// given to objects so far, the directory paths are made relative to, the
// path modifier and the temporaries written that must outlive the write.
// Made on the writer's stack for one document, used by one thread, never
// copied.
#pragma once

#include "medialib/datatypes/StringModifier.h"

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace VtMediaLib {

class XMLable;

class XMLOptions {
public:
    // The stream must report and set its write position (a file or string
    // stream): empty elements are made by stepping back over ">\n".
    explicit XMLOptions(std::ostream& out);
    XMLOptions(XMLOptions const&) = delete;
    XMLOptions& operator=(XMLOptions const&) = delete;

    std::ostream& outStream() const { return m_out; }

    // Paths below this directory are written relative to it ("./media/a.mov").
    void setRelativePath(std::string const& directory);
    std::string const& relativePath() const { return m_relativePath; }

    // An empty pointer switches path rewriting off.
    void setPathModifier(std::shared_ptr<StringModifier> modifier);
    std::string modifyPath(std::string const& path) const;

    // 0 when the object has no number in this write yet.
    std::uint32_t findIdent(XMLable const* object) const;
    std::uint32_t assignNewIdent(XMLable const* object);
    // findIdent, and assignNewIdent when that is 0, in one lookup.
    std::uint32_t identFor(XMLable const* object);

    // Numbers are keyed by address, so an object written from a temporary copy
    // must live until the write ends: were it freed, a later object made at its
    // address would take its number. Writers that copy hand the copy here.
    void keepUntilEnd(std::shared_ptr<void const> temporary);

private:
    std::ostream& m_out;
    std::string m_relativePath;
    std::map<XMLable const*, std::uint32_t> m_idents;
    std::uint32_t m_nextIdent = 1;
    std::shared_ptr<StringModifier> m_pathModifier;
    std::vector<std::shared_ptr<void const>> m_kept;
};

// Writes a value to the write's stream as it is (no escaping) and hands back
// the stream, so that a chain continues on the stream itself.
template <class T> std::ostream& operator<<(XMLOptions& options, T const& value) {
    return options.outStream() << value;
}

} // namespace VtMediaLib
