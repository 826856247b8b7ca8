// The links a clip records, written into the project document as the clips'
// numbers of the current write. Owned by its clip; written on the thread that
// writes the document, under the project's read lock.
#pragma once

namespace VtMediaLib {

class XMLOptions;

class LinkCollection {
public:
    virtual ~LinkCollection() = default;

    // One "MediaLink" line per linked clip that still exists, inside a
    // "LinkedMedia" element at the given indentation. A clip not yet written
    // receives its number here.
    virtual void toXML(XMLOptions& options, int indent) const = 0;
};

} // namespace VtMediaLib
