// The interface of every object written to the project document. Each class
// writes its element name, attributes and body straight to the stream of the
// write; toXML frames them (indentation, "id", empty elements). No data; the
// writing thread must hold the project's read lock while the model is written.
#pragma once

#include "medialib/datatypes/XMLIdentified.h"

#include <ostream>
#include <string>

namespace VtMediaLib {

class XMLOptions;

class XMLable : public virtual XMLIdentified {
public:
    ~XMLable() override = default;

    // Asks the write for this object's number, giving it the next one when it
    // has none; keyed by the address of the XMLable part.
    unsigned xmlIdent(XMLOptions& options) const override;

    // Writes this object's element at the given indentation; `extra` is put
    // verbatim at the end of the start tag (an owner's name="role"), so the
    // caller escapes any text inside it.
    virtual void toXML(XMLOptions& options, int indent, std::string const& extra) const;

    virtual void xmlName(XMLOptions& options) const = 0;
    virtual void xmlAttributes(XMLOptions& options) const = 0;
    virtual void xmlBody(XMLOptions& options, int indent) const = 0;

    // Writes this object as the root of a fresh document on the stream
    // (numbers from 1, no relative directory).
    void toXML(std::ostream& out) const;

    static std::string genIndent(int count);

protected:
    XMLable() = default;
    XMLable(XMLable const&) = default;
    XMLable& operator=(XMLable const&) { return *this; }
};

// Writes `count` blanks to the stream without building a string.
void writeXMLIndent(std::ostream& out, int count);

} // namespace VtMediaLib
