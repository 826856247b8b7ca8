/*
 * Binds the standard setter to the Mac implementation, so that callers can include the interface
 * alone.
 */
#include "medialib/timeline/ScreenMetaDataFilenameSetter.h"

#include "medialib/timeline/MacScreenMetaDataFilenameSetter.h"

namespace VtMediaLib {

ScreenMetaDataFilenameSetter* ScreenMetaDataFilenameSetter::create() {
    return MacScreenMetaDataFilenameSetter::create();
}

} // namespace VtMediaLib
