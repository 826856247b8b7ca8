// The still-image clip of one picture of a file track (an imported still image or a frame grabbed
// from a video clip): writes itself as "IMFile" and shares its screen-metadata attribute with
// every copy. Held by shared pointer like every clip; accessors lock as AbstractIMFile's do.
#pragma once

#include "medialib/timeline/AbstractIMFile.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class IMFile : public AbstractIMFile {
public:
    // As AbstractIMFile; the screen-metadata attribute starts empty.
    IMFile(long long mediaStart, long long duration, std::weak_ptr<ThreadSafe const> const& lock,
           std::shared_ptr<Source const> const& source, unsigned trackNumber);
    // Its own copy of the file record; the same screen-metadata attribute.
    IMFile(IMFile const& other);
    IMFile& operator=(IMFile const&) = delete;
    ~IMFile() override;

    std::shared_ptr<ScreenMetaDataAttribute const> screenMetaData() const override;
    std::shared_ptr<ScreenMetaDataAttribute> screenMetaData() override;
    Range<double> visualMediaRange() const override;
    int numParameters() const override;
    // 1: the ident attribute.
    int numAttributes() const override;
    // The empty text.
    std::string description() const override;
    MediaKind mediaKind() const override;
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override;
    void receiveDispatcher(MediaDispatcher* dispatcher) override;
    // Transformer, source crop, geometry crop, opacity, table of contents.
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;
    // Under the read lock, with this clip's edge modifications re-made on the copy.
    IMFile* clone() const override;

    // --- the "IMFile" element ---
    void xmlName(XMLOptions& options) const override;
    // "sourceCrop", "geometryCrop", "opacity", then "toc" when it has keyframes.
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    // "ident" only.
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<ScreenMetaDataAttribute> m_screenMetaData;
};

} // namespace VtMediaLib
