/*
 * Sorts the side files of a recording into the matching fields of a ScreenMetaData object. The
 * leaf of each path is looked up in a fixed table that pairs file names with member functions, and
 * the matching function receives the path.
 */
#include "medialib/timeline/MacScreenMetaDataFilenameSetter.h"

#include "krystreamdata/RecordingFiles.h"
#include "medialib/timeline/ScreenMetaData.h"

#include <filesystem>

namespace VtMediaLib {

namespace {

namespace RecordingFiles = KryStreamData::RecordingFiles;

using StreamSetter = void (ScreenMetaData::*)(std::string const&);

// Pairs a leaf name with the setter to call for it; supporting another side file takes one more
// row in the table.
struct LeafName {
    char const* leaf;
    StreamSetter setter;
};

// Tested in this order; the first exact (case-sensitive) match wins.
constexpr LeafName kLeafNames[] = {
    {RecordingFiles::DirtyRects, &ScreenMetaData::setDirtyRects},
    {RecordingFiles::FrontmostWindow, &ScreenMetaData::setTopmostWindowCoordinates},
    {RecordingFiles::CursorAction, &ScreenMetaData::setCursorAction},
    {RecordingFiles::CursorLocation, &ScreenMetaData::setCursorLocation},
    {RecordingFiles::RecordingRegion, &ScreenMetaData::setRecordingRegion},
    {RecordingFiles::SlideTitles, &ScreenMetaData::setSlideTitles},
    {RecordingFiles::SlideTexts, &ScreenMetaData::setSlideTexts},
    {RecordingFiles::SlideNotes, &ScreenMetaData::setSlideComments},
    {RecordingFiles::CursorImageData, &ScreenMetaData::setCursorImagePath},
};

} // namespace

MacScreenMetaDataFilenameSetter* MacScreenMetaDataFilenameSetter::create() {
    return new MacScreenMetaDataFilenameSetter();
}

void MacScreenMetaDataFilenameSetter::initScreenMetaData(ScreenMetaData* metaData) {
    // Passes the bare leaf name without a directory, unlike setScreenMetaData, which passes the
    // path as it was given.
    metaData->setCursorOpacity(RecordingFiles::CursorImageData);
}

void MacScreenMetaDataFilenameSetter::setScreenMetaData(ScreenMetaData* metaData, std::string const& path) {
    // A path ending in a separator has an empty leaf and so matches nothing.
    const std::string leaf = std::filesystem::path(path).filename().string();
    for (LeafName const& entry : kLeafNames) {
        // The left side is a std::string, so characters are compared and not addresses. For
        // /a/b/cursorlocation.dat the leaf cursorlocation.dat is compared, yet the setter gets the
        // whole path. A leaf found in no row leaves the metadata unchanged, without an error.
        if (leaf == entry.leaf) {
            (metaData->*entry.setter)(path);
            return;
        }
    }
}

} // namespace VtMediaLib
