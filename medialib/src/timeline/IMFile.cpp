/*
 * Implements the file still-image clip mostly by handing work on: PictureFileParts supplies the
 * parameter list and parts of the XML, FileClipCopy makes the clones, and the base classes do the
 * rest. The one thing the class holds itself is the screen-metadata attribute, which a copy shares
 * with its source.
 */
#include "medialib/timeline/IMFile.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/MediaDispatcher.h"
#include "medialib/timeline/detail/FileClipCopy.h"
#include "medialib/timeline/detail/PictureFileParts.h"

namespace VtMediaLib {

// Media is a virtual base, so this most derived class has to initialise it itself.
IMFile::IMFile(long long mediaStart, long long duration, std::weak_ptr<ThreadSafe const> const& lock,
               std::shared_ptr<Source const> const& source, unsigned trackNumber)
    : Media(), AbstractIMFile(mediaStart, duration, lock, source, trackNumber),
      m_screenMetaData(std::make_shared<ScreenMetaDataAttribute>(nullptr, lock)) {}

// Without naming Media here, the virtual base would be default-constructed and its part of the
// source lost. Only the attribute's pointer is copied, so a change made through one clip shows in
// the other.
IMFile::IMFile(IMFile const& other)
    : Media(other), AbstractIMFile(other), m_screenMetaData(other.m_screenMetaData) {}

IMFile::~IMFile() = default;

std::shared_ptr<AbstractIMFile::ScreenMetaDataAttribute const> IMFile::screenMetaData() const {
    return m_screenMetaData;
}

std::shared_ptr<AbstractIMFile::ScreenMetaDataAttribute> IMFile::screenMetaData() {
    return m_screenMetaData;
}

Range<double> IMFile::visualMediaRange() const {
    return mediaRange();
}

int IMFile::numParameters() const {
    return ImageMedia::numParameters();
}

int IMFile::numAttributes() const {
    return 1;
}

std::string IMFile::description() const {
    return std::string();
}

MediaKind IMFile::mediaKind() const {
    return MediaKind::IMFile;
}

// The pointer handed over shares ownership with the clip's existing owner. The clip must therefore
// already be held by a shared pointer, or shared_from_this throws.
void IMFile::receiveDispatcher(ConstMediaDispatcher* dispatcher) const {
    dispatcher->dispatchMedia(std::shared_ptr<IMFile const>(shared_from_this(), this));
}

void IMFile::receiveDispatcher(MediaDispatcher* dispatcher) {
    dispatcher->dispatchMedia(std::shared_ptr<IMFile>(shared_from_this(), this));
}

std::unique_ptr<Parametric::ParameterList> IMFile::parameterVector() const {
    return PictureFileParts::parameterVector(*this);
}

IMFile* IMFile::clone() const {
    return FileClipCopy::cloneWithEdgeMods(*this);
}

void IMFile::xmlName(XMLOptions& options) const {
    options.outStream() << "IMFile";
}

// The table of contents goes last, after the elements of the base class.
void IMFile::xmlOfParameters(XMLOptions& options, int indent) const {
    AbstractIMFile::xmlOfParameters(options, indent);
    PictureFileParts::writeTocIfKeyed(*this, options, indent);
}

void IMFile::xmlOfAttributes(XMLOptions& options, int indent) const {
    PictureFileParts::writeIdent(*this, options, indent);
}

} // namespace VtMediaLib
