#include "medialib/clipbin/SourceForMediaDispatcher.h"

#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtMediaLib {

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<AMFile const> media) {
    m_source = media->source();
    m_trackNumber = media->trackNumber();
}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<AudioTransition const>) {}
void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<Callout const>) {}
void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<Caption const>) {}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<Group const> media) {
    m_group = std::move(media);
}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<IMFile const> media) {
    m_source = media->source();
    m_trackNumber = 0;
}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<ImageTransition const>) {}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<ScreenIMFile const> media) {
    m_source = media->source();
    m_trackNumber = 0;
}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<ScreenVMFile const> media) {
    handleVMFile(*media);
}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<StandardVMFile const> media) {
    handleVMFile(*media);
}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<TextBox const>) {}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<UnifiedMedia const> media) {
    media->accessInternals(
        [this](std::shared_ptr<AudioMedia const> const& audio,
               std::shared_ptr<VisualMedia const> const& visual) { unifiedMediaSource(audio, visual); });
}

void SourceForMediaDispatcher::handleVMFile(VMFile const& media) {
    m_source = media.source();
    m_trackNumber = media.trackNumber();
}

void SourceForMediaDispatcher::unifiedMediaSource(std::shared_ptr<AudioMedia const> const&,
                                                  std::shared_ptr<VisualMedia const> const& visual) {
    if (auto const media = std::dynamic_pointer_cast<Media const>(visual))
        media->receiveDispatcher(this);
}

} // namespace VtMediaLib
