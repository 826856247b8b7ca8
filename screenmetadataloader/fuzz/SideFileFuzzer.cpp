// Feeds arbitrary bytes to the loader of a recording bundle's side files as one of its files: the
// first byte picks the kind (front window, cursor location, clicks, changed rectangles, slide texts,
// recording region, cursor images, cursor opacity), the rest is the file. Each file goes through
// BinaryReader::parseFile (or its own reader) and the setters that turn its records into keyframes.
// A refusal is an exception of the readers' own: the stream data's and the recording region's
// (KryException), the cursor data's (a std::runtime_error itself) and the model's, whose keyframes
// refuse what cannot be one (VtMediaLibException). Any other exception, a crash, a hang, a leak or a
// sanitizer report is a finding.
#include "FuzzSupport.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/project/InternalProject.h"
// The stream data reader's header brings its refusal, KryException.
#include "krystreamdata/BinaryReader.h"
#include "screenmetadataloader/MacScreenMetaDataLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

using namespace VtMediaLib;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size < 1)
        return 0;
    static std::string const path = VtFuzz::scratchFile("side-file.dat");
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, file);
        std::fclose(file);
    }
    // A film rate once in a while, so that times convert through a rate that is not whole.
    auto const project = InternalProject::create(data[0] & 0x80 ? ProjectEditRate::EditRate(24000, 1001)
                                                                : ProjectEditRate::EditRate(30, 1));
    std::weak_ptr<ThreadSafe const> const owner = project;
    std::weak_ptr<ProjectEditRate const> const rate = project;
    ScreenMetaDataLoader_NS::MacScreenMetaDataLoader const loader;
    try {
        switch (data[0] & 7) {
        case 0:
            (void)loader.loadRects(path, "topmostWindowCoordinates", owner, rate)->numKeyFrames();
            break;
        case 1:
            (void)loader.loadPoints(path, "cursorLocation", owner, rate)->numKeyFrames();
            break;
        case 2:
            (void)loader.loadInts(path, "cursorAction", owner, rate)->numKeyFrames();
            break;
        case 3:
            (void)loader.loadRectCollection(path, "dirtyRects", owner, rate)->numKeyFrames();
            break;
        case 4:
            (void)loader.loadStrings(path, "slideTitles", owner, rate)->numKeyFrames();
            break;
        case 5:
            (void)loader.loadRects(path, "recordingRegion", owner, rate)->numKeyFrames();
            break;
        case 6:
            (void)loader.loadCursorImagePaths(path, "cursorImagePath", owner, rate)->numKeyFrames();
            break;
        default:
            (void)loader.loadCursorOpacity(path, "cursorOpacity", owner, rate)->numKeyFrames();
            break;
        }
    } catch (VtBase::KryException const&) {
    } catch (VtMediaLibException const&) {
    } catch (std::runtime_error const& refusal) {
        VtFuzz::rethrowUnlessPlain(refusal);
    }
    return 0;
}
