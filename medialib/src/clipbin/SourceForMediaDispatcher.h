// Finds, for any clip, the source and file track it was cut from, or, for a group, the group
// itself (its inner clips are not visited). Make one, hand it to a clip's receiveDispatcher, then
// read the results; a visit overwrites only what its clip kind sets. Used on one thread at a time;
// the caller holds the project's read lock while it walks the model.
#pragma once

#include "medialib/timeline/ConstMediaDispatcher.h"

#include <memory>

namespace VtMediaLib {

class AudioMedia;
class Source;
class VMFile;
class VisualMedia;

class SourceForMediaDispatcher : public ConstMediaDispatcher {
public:
    SourceForMediaDispatcher() = default;

    std::shared_ptr<Source const> source() const { return m_source; }
    std::shared_ptr<Group const> group() const { return m_group; }
    // Meaningful only when source() is set.
    unsigned trackNumber() const { return m_trackNumber; }

    void dispatchMedia(std::shared_ptr<AMFile const> media) override;
    void dispatchMedia(std::shared_ptr<AudioTransition const> media) override;
    void dispatchMedia(std::shared_ptr<Callout const> media) override;
    void dispatchMedia(std::shared_ptr<Caption const> media) override;
    void dispatchMedia(std::shared_ptr<Group const> media) override;
    void dispatchMedia(std::shared_ptr<IMFile const> media) override;
    void dispatchMedia(std::shared_ptr<ImageTransition const> media) override;
    void dispatchMedia(std::shared_ptr<ScreenIMFile const> media) override;
    void dispatchMedia(std::shared_ptr<ScreenVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<StandardVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<TextBox const> media) override;
    // A joined clip answers for its picture: only the visual part is visited.
    void dispatchMedia(std::shared_ptr<UnifiedMedia const> media) override;

private:
    void handleVMFile(VMFile const& media);
    void unifiedMediaSource(std::shared_ptr<AudioMedia const> const& audio,
                            std::shared_ptr<VisualMedia const> const& visual);

    std::shared_ptr<Source const> m_source;
    std::shared_ptr<Group const> m_group;
    unsigned m_trackNumber = 0;
};

} // namespace VtMediaLib
