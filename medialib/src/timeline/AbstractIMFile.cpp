/*
 * Ties a still-image clip to one track of a source and answers questions about the picture and the
 * file from that tie. The constructor passes the source through a check before reading its time
 * limits, and tests the track's type last. After that, the size and file accessors take the
 * project's read lock and forward to the file record, and the XML code goes through those
 * accessors instead of touching the record itself.
 */
#include "medialib/timeline/AbstractIMFile.h"

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/VisualFileMedia.h"
#include "medialib/timeline/detail/SourceFacts.h"

namespace VtMediaLib {

namespace {

// Every use in a constructor's initialisers checks, as their order is not fixed.
Source const& givenImageSource(std::shared_ptr<Source const> const& source) {
    return SourceFacts::require(source, "an image file clip");
}

} // namespace

// Media is a virtual base, so the class actually being created initialises it; the Media() here is
// ignored, and a concrete kind has to name Media itself.
AbstractIMFile::AbstractIMFile(long long mediaStart, long long duration,
                               std::weak_ptr<ThreadSafe const> const& lock,
                               std::shared_ptr<Source const> const& source, unsigned trackNumber)
    : Media(), ImageMedia(mediaStart, duration, SourceFacts::lowerMediaLimit(givenImageSource(source)),
                          SourceFacts::upperMediaLimit(givenImageSource(source)), lock),
      m_fileMedia(std::make_unique<VisualFileMedia>(lock, source, trackNumber)) {
    // By now the initialisers have checked the source, so it can be dereferenced. A throw here
    // still destroys the bases and the file record already built.
    int const type = SourceFacts::trackType(*source, trackNumber);
    if (type != SourceFacts::videoTrack && type != SourceFacts::stillImageTrack)
        throw VtMediaLibException("trying to make an AbstractIMFile with an invalid source track");
}

AbstractIMFile::AbstractIMFile(AbstractIMFile const& other)
    : Media(other), ImageMedia(other), TrackClip(other), m_fileMedia(other.m_fileMedia->clone()) {}

AbstractIMFile::~AbstractIMFile() = default;

// A clip whose source is gone reports an empty picture.
float AbstractIMFile::width(SafeRational) const {
    // The lock stays held until the size has been read, and the local shared pointer keeps the
    // source alive for that long even if its other owners let go.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    std::shared_ptr<Source const> const file = m_fileMedia->source();
    return file ? SourceFacts::trackRect(*file, m_fileMedia->trackNumber()).width() : 0.0f;
}

float AbstractIMFile::height(SafeRational) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    std::shared_ptr<Source const> const file = m_fileMedia->source();
    return file ? SourceFacts::trackRect(*file, m_fileMedia->trackNumber()).height() : 0.0f;
}

std::string AbstractIMFile::fileName() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_fileMedia->fileName();
}

std::shared_ptr<Source const> AbstractIMFile::source() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_fileMedia->source();
}

unsigned AbstractIMFile::trackNumber() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_fileMedia->trackNumber();
}

// Compares object identity, not file names. A clip whose source is gone matches nothing, so an
// empty pointer passed in gives false and not a match of two nulls.
bool AbstractIMFile::isInstanceOf(std::shared_ptr<Source const> const& other) const {
    std::shared_ptr<Source const> const own = source();
    return own && own == other;
}

int AbstractIMFile::numAttributes() const {
    return 0;
}

void AbstractIMFile::xmlAttributes(XMLOptions& options) const {
    ImageMedia::xmlAttributes(options);
    options.outStream() << " trackNumber=\"" << trackNumber() << '"';
    SourceFacts::writeSourceAttribute(source(), options);
    options.outStream() << " trimStartSum=\"" << rationalTrimStartSum() << '"';
}

void AbstractIMFile::xmlOfParameters(XMLOptions& options, int indent) const {
    ImageMedia::xmlOfParameters(options, indent);
}

} // namespace VtMediaLib
