#include "clipbin/SourceForMediaDispatcher.h"

#include "timeline/AMFile.h"
#include "timeline/IMFile.h"
#include "timeline/Media.h"
#include "timeline/ScreenIMFile.h"
#include "timeline/StandardVMFile.h"
#include "timeline/UnifiedMedia.h"
#include "timeline/VMFile.h"
#include "timeline/VisualMedia.h"

#if __has_include("timeline/ScreenVMFile.h")
#include "timeline/ScreenVMFile.h"
#define VT_HAVE_SCREEN_VMFILE 1
#endif

namespace VtMediaLib {

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<AMFile const> media)
{
    m_source = media->source();
    m_trackNumber = media->trackNumber();
}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<AudioTransition const>) {}
void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<Callout const>) {}
void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<Caption const>) {}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<Group const> media)
{
    m_group = std::move(media);
}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<IMFile const> media)
{
    m_source = media->source();
    m_trackNumber = 0;
}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<ImageTransition const>) {}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<ScreenIMFile const> media)
{
    m_source = media->source();
    m_trackNumber = 0;
}

#ifdef VT_HAVE_SCREEN_VMFILE
void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<ScreenVMFile const> media)
{
    handleVMFile(*media);
}
#else
void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<ScreenVMFile const>) {}
#endif

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<StandardVMFile const> media)
{
    handleVMFile(*media);
}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<TextBox const>) {}

void SourceForMediaDispatcher::dispatchMedia(std::shared_ptr<UnifiedMedia const> media)
{
    media->accessInternals([this](std::shared_ptr<AudioMedia const> const& audio,
                                  std::shared_ptr<VisualMedia const> const& visual) { unifiedMediaSource(audio, visual); });
}

void SourceForMediaDispatcher::handleVMFile(VMFile const& media)
{
    m_source = media.source();
    m_trackNumber = media.trackNumber();
}

void SourceForMediaDispatcher::unifiedMediaSource(std::shared_ptr<AudioMedia const> const&,
                                                  std::shared_ptr<VisualMedia const> const& visual)
{
    if (auto const media = std::dynamic_pointer_cast<Media const>(visual))
        media->receiveDispatcher(this);
}

} // namespace VtMediaLib
