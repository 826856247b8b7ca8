// The base of the still-image clips made from a track of an imported file: an ImageMedia showing
// the picture at one media tick of a source's video or still-image track, with its file record
// and the tie written into the project document. Kinds: IMFile, ScreenIMFile. Held by shared
// pointer like every clip; the file accessors take the project's read lock themselves.
#pragma once

#include "medialib/timeline/ImageMedia.h"
#include "medialib/timeline/TrackClip.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class ScreenMetaData;
class Source;
class ThreadSafe;
class VisualFileMedia;
template <class T> class Attribute;

class AbstractIMFile : public ImageMedia, public TrackClip {
public:
    using ScreenMetaDataAttribute = Attribute<std::shared_ptr<ScreenMetaData const>>;

    ~AbstractIMFile() override;

    // --- the picture: the file track's size, the same at every time ---
    float width(SafeRational time) const override;
    float height(SafeRational time) const override;

    // --- left to the kinds ---
    std::shared_ptr<ScreenMetaDataAttribute const> screenMetaData() const override = 0;
    std::shared_ptr<ScreenMetaDataAttribute> screenMetaData() override = 0;
    Range<double> visualMediaRange() const override = 0;
    std::string description() const override = 0;

    // --- the file ---
    std::string fileName() const;
    std::shared_ptr<Source const> source() const;
    unsigned trackNumber() const;
    // The clip's source is that very object.
    bool isInstanceOf(std::shared_ptr<Source const> const& source) const override;
    VisualFileMedia const* visualFileMedia() const { return m_fileMedia.get(); }

    // 0: the kinds count theirs.
    int numAttributes() const override;
    // The visual clip's attributes, then "trackNumber", "src" and "trimStartSum".
    void xmlAttributes(XMLOptions& options) const override;
    // "sourceCrop", "geometryCrop", "opacity".
    void xmlOfParameters(XMLOptions& options, int indent) const override;

protected:
    // The clip shows media tick `mediaStart` for `duration` ticks; media limits are the source's
    // time range. Throws VtMediaLibException "trying to make an AbstractIMFile with an invalid
    // source track" unless the track is a video or still-image track, IndexException for a track
    // the source's statistics do not have.
    AbstractIMFile(long long mediaStart, long long duration, std::weak_ptr<ThreadSafe const> const& lock,
                   std::shared_ptr<Source const> const& source, unsigned trackNumber);
    // Its own copy of the file record.
    AbstractIMFile(AbstractIMFile const& other);
    AbstractIMFile& operator=(AbstractIMFile const&) = delete;

private:
    std::unique_ptr<VisualFileMedia> m_fileMedia;
};

} // namespace VtMediaLib
