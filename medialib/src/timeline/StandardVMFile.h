// The ordinary video clip of a movie track (no screen-recording side data): owns its file record,
// shares its screen-metadata attribute with every copy, writes itself as "VMFile". Held by shared
// pointer like every clip; accessors lock as VMFile's do.
#pragma once

#include "medialib/timeline/VMFile.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class StandardVMFile : public VMFile {
public:
    // Plain pointers that the caller places in a shared pointer at once.
    static StandardVMFile* create(Range<long long> const& mediaRange,
                                  std::weak_ptr<ThreadSafe const> const& lock,
                                  std::shared_ptr<Source const> const& source, unsigned trackNumber);
    static StandardVMFile* create(Range<long long> const& mediaRange, Rect<float> const& rect,
                                  std::weak_ptr<ThreadSafe const> const& lock, std::string const& fileName,
                                  double maxMediaEnd, double minMediaStart, unsigned trackNumber);

    // Media limits are the source's time range; throws VtMediaLibException "trying to make a
    // StandardVMFile with an invalid source track" unless the track is a video track.
    StandardVMFile(Range<long long> const& mediaRange, std::weak_ptr<ThreadSafe const> const& lock,
                   std::shared_ptr<Source const> const& source, unsigned trackNumber);
    StandardVMFile(Range<long long> const& mediaRange, Rect<float> const& rect,
                   std::weak_ptr<ThreadSafe const> const& lock, std::string const& fileName,
                   double maxMediaEnd, double minMediaStart, unsigned trackNumber);
    // Its own copy of the file record; the same screen-metadata attribute.
    StandardVMFile(StandardVMFile const& other);
    StandardVMFile& operator=(StandardVMFile const&) = delete;
    ~StandardVMFile() override;

    std::shared_ptr<ScreenMetaDataAttribute const> screenMetaData() const override;
    std::shared_ptr<ScreenMetaDataAttribute> screenMetaData() override;
    VisualFileMedia* visualFileMedia() override;
    VisualFileMedia const* visualFileMedia() const override;

    int numParameters() const override;
    int numAttributes() const override;
    // "StandardVMFile"
    std::string description() const override;
    MediaKind mediaKind() const override;
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override;
    void receiveDispatcher(MediaDispatcher* dispatcher) override;
    // Transformer, source crop, geometry crop, opacity, table of contents.
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;
    // Under the read lock, with this clip's edge modifications re-made on the copy.
    StandardVMFile* clone() const override;

    // --- the "VMFile" element ---
    void xmlName(XMLOptions& options) const override;
    // The visual clip's attributes, then "trackNumber" and "src" (-1 without a source).
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;
    // "sourceCrop", "geometryCrop", "opacity", then "toc" when it has keyframes.
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    // "ident" only.
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

private:
    std::unique_ptr<VisualFileMedia> m_fileMedia;
    std::shared_ptr<ScreenMetaDataAttribute> m_screenMetaData;
};

} // namespace VtMediaLib
