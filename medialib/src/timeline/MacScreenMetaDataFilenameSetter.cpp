#include "medialib/timeline/MacScreenMetaDataFilenameSetter.h"

#include "medialib/timeline/ScreenMetaData.h"

#include <filesystem>

namespace VtMediaLib {

namespace {

using StreamSetter = void (ScreenMetaData::*)(std::string const&);

struct LeafName {
    char const* leaf;
    StreamSetter setter;
};

// Tested in this order; the first exact (case-sensitive) match wins.
constexpr LeafName kLeafNames[] = {
    {"dirtyrect.dat", &ScreenMetaData::setDirtyRects},
    {"frontmost.dat", &ScreenMetaData::setTopmostWindowCoordinates},
    {"cursoraction.dat", &ScreenMetaData::setCursorAction},
    {"cursorlocation.dat", &ScreenMetaData::setCursorLocation},
    {"recordingregion.dat", &ScreenMetaData::setRecordingRegion},
    {"slideTitles.dat", &ScreenMetaData::setSlideTitles},
    {"slideTexts.dat", &ScreenMetaData::setSlideTexts},
    {"slideNotes.dat", &ScreenMetaData::setSlideComments},
    {"cursorImageData.dat", &ScreenMetaData::setCursorImagePath},
};

} // namespace

MacScreenMetaDataFilenameSetter* MacScreenMetaDataFilenameSetter::create() {
    return new MacScreenMetaDataFilenameSetter();
}

void MacScreenMetaDataFilenameSetter::initScreenMetaData(ScreenMetaData* metaData) {
    metaData->setCursorOpacity("cursorImageData.dat");
}

void MacScreenMetaDataFilenameSetter::setScreenMetaData(ScreenMetaData* metaData, std::string const& path) {
    // A path ending in a separator has an empty leaf and so matches nothing.
    const std::string leaf = std::filesystem::path(path).filename().string();
    for (LeafName const& entry : kLeafNames) {
        if (leaf == entry.leaf) {
            (metaData->*entry.setter)(path);
            return;
        }
    }
}

} // namespace VtMediaLib
