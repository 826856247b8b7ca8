// The errors a project document with an action layer can cause its readers, which the document fuzz
// targets take as its refusal: those of the model's reader (FuzzMedia.h; the expression language's
// refusal of an action's description, a std::runtime_error itself, is among them) and the action
// layer's own exception. Anything else leaves the read as a finding.
#pragma once

#include "FuzzMedia.h"
#include "actionlib/ZuException.h"

namespace VtFuzzZu {

template <class Read> void readDocument(Read const& read) {
    try {
        VtFuzzMedia::readDocument(read);
    } catch (ZuMediaLib::ZuException const&) {
    }
}

} // namespace VtFuzzZu
