/*
 * Holds the two service pointers shared by the whole process; reads and writes are unsynchronised,
 * so install the services before other threads use them.
 */
#include "medialib/timeline/ScreenMetaData.h"

#include "medialib/timeline/MacScreenMetaDataFilenameSetter.h"

namespace VtMediaLib {

namespace {
// The standard setter, present from library load to process exit.
MacScreenMetaDataFilenameSetter s_defaultFilenameSetter;
} // namespace

// Null until setLazyLoader() is called, whereas the file-name setter starts with a default.
ScreenMetaDataLoader* ScreenMetaData::s_lazyLoader = nullptr;
ScreenMetaDataFilenameSetter* ScreenMetaData::s_filenameSetter = &s_defaultFilenameSetter;

void ScreenMetaData::setLazyLoader(ScreenMetaDataLoader* loader) {
    s_lazyLoader = loader;
}

ScreenMetaDataLoader* ScreenMetaData::lazyLoader() {
    return s_lazyLoader;
}

// Passing null does not bring the default back.
void ScreenMetaData::setFilenameSetter(ScreenMetaDataFilenameSetter* setter) {
    s_filenameSetter = setter;
}

ScreenMetaDataFilenameSetter* ScreenMetaData::filenameSetter() {
    return s_filenameSetter;
}

} // namespace VtMediaLib
