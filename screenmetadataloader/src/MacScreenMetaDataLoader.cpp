/*
 * Turns one side file into one new keyframe parameter per call. Stream data files go through
 * parseInto, where a reader pushes the start time and the records into a setter; the recording
 * region is parsed first and replayed into a setter afterwards; cursor data goes through
 * readCursorData with an observer. The public methods pick the record type, the value type and the
 * path, and a few names are answered without opening a file. A refusal leaves as an exception, so
 * the caller gets either a finished parameter or none.
 */
#include "screenmetadataloader/MacScreenMetaDataLoader.h"

#include "krycursordata/CrossPlatformReader.h"
#include "krystreamdata/RecordingRegionFile.h"
#include "medialib/parameters/ParameterInstances.h"
#include "screenmetadataloader/ParamSetters.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace ScreenMetaDataLoader_NS {

using VtMediaLib::LeftParameter;
using VtMediaLib::Parameter;
using VtMediaLib::ProjectEditRate;
using VtMediaLib::RationalTime;
using VtMediaLib::Rect;
using VtMediaLib::ThreadSafe;

namespace {

// Makes an empty parameter for the helpers and the special names below. loadDoubles does not use
// it, since it needs the interpolating kind.
template <class Value>
std::shared_ptr<LeftParameter<Value>> newParameter(std::weak_ptr<const ThreadSafe> owner,
                                                   std::string const& name) {
    return std::make_shared<LeftParameter<Value>>(std::move(owner), name, nullptr);
}

// The stream data file read into a new parameter by the setter of its record type.
template <class Setter, class Record, class Value>
std::shared_ptr<Parameter<Value>> parseInto(std::string const& file, std::string const& name,
                                            std::weak_ptr<const ThreadSafe> owner,
                                            std::weak_ptr<const ProjectEditRate> editRate) {
    auto parameter = newParameter<Value>(std::move(owner), name);
    // The setter shares ownership of the parameter, so what it adds during the parse is there in
    // the pointer returned below. The setter itself lives only as long as this call.
    Setter setter(parameter, std::move(editRate));
    KryStreamData::BinaryReader<Record> reader;
    // If the reader throws here, the parameter is dropped with the keyframes it had so far; no
    // half-filled result reaches the caller.
    reader.parseFile(setter, file);
    return parameter;
}

// The recording region file is read whole and checked before any keyframe is made: a file the
// reader refuses fails the load.
std::shared_ptr<Parameter<Rect<float>>> readRecordingRegion(std::string const& file, std::string const& name,
                                                            std::weak_ptr<const ThreadSafe> owner,
                                                            std::weak_ptr<const ProjectEditRate> editRate) {
    auto parameter = newParameter<Rect<float>>(std::move(owner), name);
    RectParamSetter setter(parameter, std::move(editRate));
    // RectParamSetter declares its dataRead overloads protected, so the calls below go through the
    // reader's observer interface. They still land in ParamSetter, which turns seconds into ticks
    // before the rectangle is added.
    KryStreamData::BinaryReader<KryStreamData::CGRect>::ParseObserver& observer = setter;
    KryStreamData::StreamData<KryStreamData::CGRect> const region =
        KryStreamData::readRecordingRegionFile(file);
    // The start time has to come before the records, because each record's tick is counted from
    // it. Without this call the setter would count from 0.
    observer.startTimeRead(region.startTime);
    for (auto const& [time, area] : region.records)
        observer.dataRead(time, area);
    return parameter;
}

// Shared by the cursor images and the cursor opacity: both read the whole cursor data file, and
// the observer type decides which part of a record becomes the value.
template <class Observer, class Value>
std::shared_ptr<Parameter<Value>> readCursorData(std::string const& file, std::string const& name,
                                                 std::weak_ptr<const ThreadSafe> owner,
                                                 std::weak_ptr<const ProjectEditRate> editRate) {
    auto parameter = newParameter<Value>(std::move(owner), name);
    std::unique_ptr<KryCursorData::Reader> const reader = KryCursorData::CrossPlatformReader::create(file);
    if (!reader)
        throw std::runtime_error("unable to open the cursor data file " + file);
    // The observer is given the path as well, because the image values are built from the file's
    // name.
    Observer observer(parameter, std::move(editRate), file);
    reader->read(observer);
    return parameter;
}

} // namespace

std::shared_ptr<Parameter<Rect<float>>>
MacScreenMetaDataLoader::loadRects(std::string const& file, std::string const& name,
                                   std::weak_ptr<const ThreadSafe> owner,
                                   std::weak_ptr<const ProjectEditRate> editRate) const {
    if (name == "caretLocation") {
        auto parameter = newParameter<Rect<float>>(std::move(owner), name);
        parameter->addKeyFrame(RationalTime(0), Rect<float>(0, 0, 0, 0), RationalTime(0));
        return parameter;
    }
    // The region file may carry its own versioned header, so it has a reader of its own; other
    // rectangle files take the general path below.
    if (name == "recordingRegion")
        return readRecordingRegion(file, name, std::move(owner), std::move(editRate));
    return parseInto<RectParamSetter, KryStreamData::CGRect, Rect<float>>(file, name, std::move(owner),
                                                                          std::move(editRate));
}

std::shared_ptr<Parameter<VtMediaLib::Point>>
MacScreenMetaDataLoader::loadPoints(std::string const& file, std::string const& name,
                                    std::weak_ptr<const ThreadSafe> owner,
                                    std::weak_ptr<const ProjectEditRate> editRate) const {
    return parseInto<PointParamSetter, KryStreamData::CGPoint, VtMediaLib::Point>(
        file, name, std::move(owner), std::move(editRate));
}

std::shared_ptr<Parameter<int>>
MacScreenMetaDataLoader::loadInts(std::string const& file, std::string const& name,
                                  std::weak_ptr<const ThreadSafe> owner,
                                  std::weak_ptr<const ProjectEditRate> editRate) const {
    // Returns before parseInto on purpose: the reader throws when it cannot open its file, and
    // this name must work with no file behind it.
    if (name == "keyboardAction")
        return newParameter<int>(std::move(owner), name);
    return parseInto<IntParamSetter, int32_t, int>(file, name, std::move(owner), std::move(editRate));
}

std::shared_ptr<Parameter<std::list<Rect<float>>>>
MacScreenMetaDataLoader::loadRectCollection(std::string const& file, std::string const& name,
                                            std::weak_ptr<const ThreadSafe> owner,
                                            std::weak_ptr<const ProjectEditRate> editRate) const {
    return parseInto<RectCollectionParamSetter, KryStreamData::DirtyRectArray, std::list<Rect<float>>>(
        file, name, std::move(owner), std::move(editRate));
}

std::shared_ptr<Parameter<double>>
MacScreenMetaDataLoader::loadDoubles(std::string const&, std::string const& name,
                                     std::weak_ptr<const ThreadSafe> owner,
                                     std::weak_ptr<const ProjectEditRate>) const {
    if (name != "cursorOpacity")
        throw std::runtime_error("MacScreenMetaDataLoader::loadDoubles() not implemented");
    // A single keyframe at tick 0 is enough for a constant: with nothing after it to interpolate
    // towards, later ticks read 1.0 too.
    auto parameter =
        std::make_shared<VtMediaLib::InterpolatingParam<double>>(std::move(owner), name, nullptr);
    parameter->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    return parameter;
}

std::shared_ptr<Parameter<std::string>>
MacScreenMetaDataLoader::loadStrings(std::string const& file, std::string const& name,
                                     std::weak_ptr<const ThreadSafe> owner,
                                     std::weak_ptr<const ProjectEditRate> editRate) const {
    return parseInto<StringParamSetter, std::string, std::string>(file, name, std::move(owner),
                                                                  std::move(editRate));
}

std::shared_ptr<Parameter<std::string>>
MacScreenMetaDataLoader::loadCursorImagePaths(std::string const& file, std::string const& name,
                                              std::weak_ptr<const ThreadSafe> owner,
                                              std::weak_ptr<const ProjectEditRate> editRate) const {
    return readCursorData<CursorImageReaderObserver, std::string>(file, name, std::move(owner),
                                                                  std::move(editRate));
}

std::shared_ptr<Parameter<double>>
MacScreenMetaDataLoader::loadCursorOpacity(std::string const& file, std::string const& name,
                                           std::weak_ptr<const ThreadSafe> owner,
                                           std::weak_ptr<const ProjectEditRate> editRate) const {
    return readCursorData<CursorOpacityReaderObserver, double>(file, name, std::move(owner),
                                                               std::move(editRate));
}

bool MacScreenMetaDataLoader::fileExists(std::string const& path) const {
    if (path.empty())
        return false;
    // The overload with an error code returns false when the file system cannot answer, for
    // instance for lack of permission, where the one without it would throw.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace ScreenMetaDataLoader_NS
