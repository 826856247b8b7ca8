// The identity of an object inside one project-document write: every XMLable
// answers with its number for the XMLOptions of that write. Interface without
// data; the numbers belong to the write, so any thread that writes may ask.
#pragma once

namespace VtMediaLib {

class XMLOptions;

class XMLIdentified {
public:
    virtual ~XMLIdentified() = default;

    // The number this object carries in the given write; made on first request.
    virtual unsigned xmlIdent(XMLOptions& options) const = 0;

    // The process-wide number pool (IdentManager); documents do not use it.
    static unsigned newXMLIdent();
    static void retireXMLIdent(unsigned ident);
};

} // namespace VtMediaLib
