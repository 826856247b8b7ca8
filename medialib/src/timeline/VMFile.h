// The video clip that plays one video track of an imported media file: the tie to the file (source,
// track, file names), the picture size, the clip-to-parameter time rule, still frames and the
// creation of the clip's screen-recording metadata. Abstract; the kinds are StandardVMFile and
// ScreenVMFile, which own the file record and the metadata attribute. Held by shared pointer like
// every clip; accessors take the project's read lock themselves.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/timeline/FileRepresentation.h"
#include "medialib/timeline/TrackClip.h"
#include "medialib/timeline/VideoMedia.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class ImageMedia;
class ProjectEditRate;
class ScreenMetaData;
class Source;
class ThreadSafe;
class VisualFileMedia;
template <class T> class Attribute;

class VMFile : public VideoMedia, public FileRepresentation, public TrackClip {
public:
    using ScreenMetaDataAttribute = Attribute<std::shared_ptr<ScreenMetaData const>>;

    // Both make a StandardVMFile that the caller places in a shared pointer at once.
    static VMFile* create(Range<long long> const& mediaRange, std::weak_ptr<ThreadSafe const> const& lock,
                          std::shared_ptr<Source const> const& source, unsigned trackNumber);
    static VMFile* create(Range<long long> const& mediaRange, Rect<float> const& rect,
                          std::weak_ptr<ThreadSafe const> const& lock, std::string const& fileName,
                          double maxMediaEnd, double minMediaStart, unsigned trackNumber);

    ~VMFile() override;

    // --- the picture: the file track's size, the same at every time ---
    float width(SafeRational time) const override;
    float height(SafeRational time) const override;
    Range<double> visualMediaRange() const override;

    // --- left to the kinds ---
    // The attribute holding the clip's screen-recording metadata; copies of a clip share it.
    std::shared_ptr<ScreenMetaDataAttribute const> screenMetaData() const override = 0;
    std::shared_ptr<ScreenMetaDataAttribute> screenMetaData() override = 0;
    int numParameters() const override = 0;
    int numAttributes() const override = 0;
    std::string description() const override = 0;
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override = 0;
    void receiveDispatcher(MediaDispatcher* dispatcher) override = 0;
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override = 0;
    // The kind's file record; the clip keeps it.
    virtual VisualFileMedia* visualFileMedia() = 0;
    virtual VisualFileMedia const* visualFileMedia() const = 0;

    // --- the file ---
    std::string fileName() const override;
    std::string containerFileName() const override;
    unsigned trackNumber() const;
    // Empty for a clip made from a file name.
    std::shared_ptr<Source const> source() const;
    // The clip's source is that very object.
    bool isInstanceOf(std::shared_ptr<Source const> const& source) const override;
    // StandardVMFile, or ScreenVMFile for a clip that hands out recorded data.
    MediaKind mediaKind() const override;
    std::weak_ptr<ThreadSafe const> threadsafe() const;

    // --- time: parameters are keyed in the source's ticks ---
    // media start + t / speed
    RationalTime toParameterTime(ParameterPtr p, SafeRational t) const override;
    // (r - media start) * speed
    SafeRational fromParameterTime(ParameterPtr p, RationalTime r) const override;

    // An image clip (IMFile) of the frame shown at clip time t, on no track. The clip must be held
    // by a shared pointer.
    std::shared_ptr<ImageMedia> grabFrame(double time) override;

    // Makes the clip's screen metadata from the source's statistics (default dimensions, side
    // files in list order), stores it in the clip's attribute and returns it. The clip must be held
    // by a shared pointer and have a source.
    std::shared_ptr<ScreenMetaData> setupScreenMetaData(std::weak_ptr<ProjectEditRate const> const& editRate);

protected:
    // The clip covers the media range from track tick 0 at speed 1.
    VMFile(Range<long long> const& mediaRange, double minMediaStart, double maxMediaEnd,
           std::weak_ptr<ThreadSafe const> const& lock);
    VMFile(VMFile const& other);
    VMFile& operator=(VMFile const&) = delete;

private:
    std::weak_ptr<ThreadSafe const> m_lock;
};

} // namespace VtMediaLib
