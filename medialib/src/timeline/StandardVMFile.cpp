/*
 * Implements a movie clip that owns its file record and leaves parameters, cloning and the common
 * XML parts to its base classes and shared helpers. It is built either from a Source, which
 * supplies the media limits and has its track type checked, or from a file name with limits given
 * by the caller and no such check. Its screen-metadata attribute starts with a null value and is
 * the one thing that copies have in common with their original.
 */
#include "medialib/timeline/StandardVMFile.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/MediaDispatcher.h"
#include "medialib/timeline/VisualFileMedia.h"
#include "medialib/timeline/detail/FileClipCopy.h"
#include "medialib/timeline/detail/PictureFileParts.h"
#include "medialib/timeline/detail/SourceFacts.h"

namespace VtMediaLib {

namespace {

// Every use in a constructor's initialisers checks, as their order is not fixed.
Source const& givenVideoSource(std::shared_ptr<Source const> const& source) {
    return SourceFacts::require(source, "a video file clip");
}

} // namespace

StandardVMFile* StandardVMFile::create(Range<long long> const& mediaRange,
                                       std::weak_ptr<ThreadSafe const> const& lock,
                                       std::shared_ptr<Source const> const& source, unsigned trackNumber) {
    // The caller owns the result. It has to be in a shared pointer before receiveDispatcher() is
    // called, which relies on shared_from_this().
    return new StandardVMFile(mediaRange, lock, source, trackNumber);
}

StandardVMFile* StandardVMFile::create(Range<long long> const& mediaRange, Rect<float> const& rect,
                                       std::weak_ptr<ThreadSafe const> const& lock,
                                       std::string const& fileName, double maxMediaEnd, double minMediaStart,
                                       unsigned trackNumber) {
    return new StandardVMFile(mediaRange, rect, lock, fileName, maxMediaEnd, minMediaStart, trackNumber);
}

StandardVMFile::StandardVMFile(Range<long long> const& mediaRange,
                               std::weak_ptr<ThreadSafe const> const& lock,
                               std::shared_ptr<Source const> const& source, unsigned trackNumber)
    : Media(), VMFile(mediaRange, SourceFacts::lowerMediaLimit(givenVideoSource(source)),
                      SourceFacts::upperMediaLimit(givenVideoSource(source)), lock),
      m_fileMedia(std::make_unique<VisualFileMedia>(lock, source, trackNumber)),
      m_screenMetaData(std::make_shared<ScreenMetaDataAttribute>(nullptr, lock)) {
    // The VMFile initialiser has already passed the source through givenVideoSource() by the time
    // this line dereferences it.
    if (SourceFacts::trackType(*source, trackNumber) != SourceFacts::videoTrack)
        throw VtMediaLibException("trying to make a StandardVMFile with an invalid source track");
}

// The end limit comes before the start limit here, while VMFile takes the lower one first. With
// maxMediaEnd 300 and minMediaStart 0 the base receives 0, 300. Both are doubles, so swapped
// arguments would compile unnoticed.
StandardVMFile::StandardVMFile(Range<long long> const& mediaRange, Rect<float> const& rect,
                               std::weak_ptr<ThreadSafe const> const& lock, std::string const& fileName,
                               double maxMediaEnd, double minMediaStart, unsigned trackNumber)
    : Media(), VMFile(mediaRange, minMediaStart, maxMediaEnd, lock),
      m_fileMedia(std::make_unique<VisualFileMedia>(lock, fileName, rect, trackNumber)),
      m_screenMetaData(std::make_shared<ScreenMetaDataAttribute>(nullptr, lock)) {}

// Cloning the file record lets each clip change its own. The attribute is copied as a pointer, so
// a value set through either clip is seen by both.
StandardVMFile::StandardVMFile(StandardVMFile const& other)
    : Media(other), VMFile(other), m_fileMedia(other.m_fileMedia->clone()),
      m_screenMetaData(other.m_screenMetaData) {}

// Defined here because the unique pointer can delete a VisualFileMedia only where that type is
// complete.
StandardVMFile::~StandardVMFile() = default;

std::shared_ptr<VMFile::ScreenMetaDataAttribute const> StandardVMFile::screenMetaData() const {
    return m_screenMetaData;
}

// Not null for an ordinary clip either; callers have to test the attribute's value instead.
std::shared_ptr<VMFile::ScreenMetaDataAttribute> StandardVMFile::screenMetaData() {
    return m_screenMetaData;
}

// Stays owned by the clip and is valid only as long as the clip lives.
VisualFileMedia* StandardVMFile::visualFileMedia() {
    return m_fileMedia.get();
}
VisualFileMedia const* StandardVMFile::visualFileMedia() const {
    return m_fileMedia.get();
}

int StandardVMFile::numParameters() const {
    // The lock is held until the count has been returned. Naming VideoMedia calls that class's
    // version directly; an unqualified call would come back to this method.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return VideoMedia::numParameters();
}

int StandardVMFile::numAttributes() const {
    return VideoMedia::numAttributes();
}

std::string StandardVMFile::description() const {
    return "StandardVMFile";
}

MediaKind StandardVMFile::mediaKind() const {
    return MediaKind::StandardVMFile;
}

void StandardVMFile::receiveDispatcher(ConstMediaDispatcher* dispatcher) const {
    dispatcher->dispatchMedia(std::shared_ptr<StandardVMFile const>(shared_from_this(), this));
}

// Shares ownership with the clip's existing shared pointer while pointing at this exact type,
// which selects the matching dispatchMedia() overload.
void StandardVMFile::receiveDispatcher(MediaDispatcher* dispatcher) {
    dispatcher->dispatchMedia(std::shared_ptr<StandardVMFile>(shared_from_this(), this));
}

std::unique_ptr<Parametric::ParameterList> StandardVMFile::parameterVector() const {
    return PictureFileParts::parameterVector(*this);
}

StandardVMFile* StandardVMFile::clone() const {
    return FileClipCopy::cloneWithEdgeMods(*this);
}

void StandardVMFile::xmlName(XMLOptions& options) const {
    // The element name differs from description(), so neither string can be used in place of the
    // other.
    options.outStream() << "VMFile";
}

void StandardVMFile::xmlAttributes(XMLOptions& options) const {
    VMFile::xmlAttributes(options);
    // Starts with a space because it continues the attribute list that the base class began; track
    // 1 gives trackNumber="1".
    options.outStream() << " trackNumber=\"" << trackNumber() << '"';
    SourceFacts::writeSourceAttribute(source(), options);
}

void StandardVMFile::xmlBody(XMLOptions& options, int indent) const {
    VMFile::xmlBody(options, indent);
}

void StandardVMFile::xmlOfParameters(XMLOptions& options, int indent) const {
    // The base class writes first, so a keyed table of contents follows the other parameters.
    VideoMedia::xmlOfParameters(options, indent);
    PictureFileParts::writeTocIfKeyed(*this, options, indent);
}

void StandardVMFile::xmlOfAttributes(XMLOptions& options, int indent) const {
    // The base class version is not called, so this helper alone decides what is written here.
    PictureFileParts::writeIdent(*this, options, indent);
}

} // namespace VtMediaLib
