/*
 * Answers for a video clip's file by asking the file record that the concrete kind supplies
 * through visualFileMedia(); the picture size comes from SourceFacts, given that record's source
 * and track. The accessors hold the project's read lock while the record takes a read lock of its
 * own, so nested reads on one thread have to work. toParameterTime and fromParameterTime are
 * inverses between clip time and source ticks, and grabFrame uses the first to pick its frame.
 * setupScreenMetaData reads the same source and leaves its result in the clip's metadata
 * attribute.
 */
#include "medialib/timeline/VMFile.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/VisualFileMedia.h"
#include "medialib/timeline/detail/SourceFacts.h"

namespace VtMediaLib {

VMFile* VMFile::create(Range<long long> const& mediaRange, std::weak_ptr<ThreadSafe const> const& lock,
                       std::shared_ptr<Source const> const& source, unsigned trackNumber) {
    return StandardVMFile::create(mediaRange, lock, source, trackNumber);
}

VMFile* VMFile::create(Range<long long> const& mediaRange, Rect<float> const& rect,
                       std::weak_ptr<ThreadSafe const> const& lock, std::string const& fileName,
                       double maxMediaEnd, double minMediaStart, unsigned trackNumber) {
    return StandardVMFile::create(mediaRange, rect, lock, fileName, maxMediaEnd, minMediaStart, trackNumber);
}

VMFile::VMFile(Range<long long> const& mediaRange, double minMediaStart, double maxMediaEnd,
               std::weak_ptr<ThreadSafe const> const& lock)
    : VideoMedia(mediaRange, minMediaStart, maxMediaEnd, lock), m_lock(lock) {}

// Media is a virtual base, so the most derived class initialises it: Media(other) has no effect
// here when a kind is being copied, and the kind's own copy constructor has to name it.
VMFile::VMFile(VMFile const& other)
    : Media(other), VideoMedia(other), FileRepresentation(other), TrackClip(other), m_lock(other.m_lock) {}

VMFile::~VMFile() = default;

std::weak_ptr<ThreadSafe const> VMFile::threadsafe() const {
    return m_lock;
}

// A clip made from a file name (or whose source is gone) has nothing to measure: an empty picture.
float VMFile::width(SafeRational) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // Held as a shared pointer until the measurement is done, because the record may refer to the
    // source without keeping it alive.
    std::shared_ptr<Source const> const file = visualFileMedia()->source();
    return file ? SourceFacts::trackRect(*file, visualFileMedia()->trackNumber()).width() : 0.0f;
}

float VMFile::height(SafeRational) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    std::shared_ptr<Source const> const file = visualFileMedia()->source();
    return file ? SourceFacts::trackRect(*file, visualFileMedia()->trackNumber()).height() : 0.0f;
}

Range<double> VMFile::visualMediaRange() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return mediaRange();
}

std::string VMFile::fileName() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return visualFileMedia()->fileName();
}

std::string VMFile::containerFileName() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return visualFileMedia()->containerFileName();
}

unsigned VMFile::trackNumber() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return visualFileMedia()->trackNumber();
}

std::shared_ptr<Source const> VMFile::source() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return visualFileMedia()->source();
}

bool VMFile::isInstanceOf(std::shared_ptr<Source const> const& other) const {
    std::shared_ptr<Source const> const own = source();
    // Two empty pointers compare equal, so without the first test a clip that has no source would
    // match an empty argument.
    return own && own == other;
}

MediaKind VMFile::mediaKind() const {
    // Decided by the object's real type: a class derived from VMFile that is not a
    // ScreenMetaDataProvider reports StandardVMFile unless it overrides this.
    return dynamic_cast<ScreenMetaDataProvider const*>(this) ? MediaKind::ScreenVMFile
                                                             : MediaKind::StandardVMFile;
}

RationalTime VMFile::toParameterTime(ParameterPtr, SafeRational t) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // With media start 300 and scalar 2, clip time 100 becomes 300 + 100 / 2 = 350. The parameter
    // argument is ignored, so the rule is the same for every parameter of the clip.
    return RationalTime(rationalMediaRange().start() + t / rationalScalar());
}

SafeRational VMFile::fromParameterTime(ParameterPtr, RationalTime r) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // Undoes toParameterTime, so the start comes off before scaling: (350 - 300) * 2 = 100.
    return (r.asRational() - rationalMediaRange().start()) * rationalScalar();
}

std::shared_ptr<ImageMedia> VMFile::grabFrame(double time) {
    // Refuses a clip that no shared pointer owns before anything is made.
    std::shared_ptr<Media> const self = shared_from_this();
    // Fractions are dropped twice, here to a whole clip tick and below to a whole frame. With
    // media start 300 and scalar 2, time 101.7 becomes tick 101, then media time 350.5, then frame
    // 350.
    SafeRational const clipTicks(static_cast<long long>(time));
    RationalTime const mediaTime = toParameterTime(ParameterPtr(opacity()), clipTicks);
    auto const frame = static_cast<long long>(mediaTime.asDouble());
    return std::make_shared<IMFile>(frame, 1, projectMutex(), source(), trackNumber());
}

} // namespace VtMediaLib

namespace VtMediaLib {

std::shared_ptr<ScreenMetaData>
VMFile::setupScreenMetaData(std::weak_ptr<ProjectEditRate const> const& editRate) {
    // Shares ownership with the pointer from shared_from_this but points at the VMFile itself; a
    // static cast could not go down from the virtual base Media.
    std::shared_ptr<VMFile> const self(shared_from_this(), this);
    std::shared_ptr<Source const> const file = source();
    if (!file)
        throw VtMediaLibException("a video clip without a source has no screen metadata");
    unsigned const track = trackNumber();
    std::vector<std::string> const sideFiles = SourceFacts::sideDataFiles(*file, track);
    Rect<int> const rect = SourceFacts::statsTrackRect(*file, track);

    // The metadata is handed only weak pointers to the clip. The clip's attribute is about to hold
    // the metadata, so shared ones could form a cycle that keeps both alive.
    std::shared_ptr<ScreenMetaData> const metaData(
        ScreenMetaData::create(m_lock, std::weak_ptr<FileRepresentation const>(self), editRate,
                               std::weak_ptr<Parametric const>(self)));
    metaData->setDefaultDimensions(rect.width(), rect.height());
    for (std::string const& name : sideFiles)
        metaData->setParameterFilename(name);
    // Stored last, so whoever reads the attribute finds the dimensions and side files already set.
    screenMetaData()->setValue(metaData);
    return metaData;
}

} // namespace VtMediaLib
