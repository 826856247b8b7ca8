#include "timeline/TrackMediaAdder.h"

#include <utility>

#include "exceptions/TypeException.h"
#include "timeline/AMFile.h"
#include "timeline/AudioTransition.h"
#include "timeline/Callout.h"
#include "timeline/Caption.h"
#include "timeline/Group.h"
#include "timeline/IMFile.h"
#include "timeline/ImageTransition.h"
#include "timeline/ScreenIMFile.h"
#include "timeline/ScreenVMFile.h"
#include "timeline/StandardVMFile.h"
#include "timeline/TextBox.h"
#include "timeline/Track.h"
#include "timeline/TrackMediaOps.h"
#include "timeline/UnifiedMedia.h"

namespace VtMediaLib {

TrackMediaAdder::TrackMediaAdder(Track* track, long long start) : m_track(track), m_start(start) {}

void TrackMediaAdder::add(std::shared_ptr<Media> media)
{
    MediaKind const kind = TrackMediaOps::kind(*media);
    admit(kind, std::move(media));
}

void TrackMediaAdder::admit(MediaKind kind, std::shared_ptr<Media> media)
{
    if (char const* message = refusal(kind))
        throw TypeException(message);
    m_track->addMediaSansTypeCheck(std::move(media), m_start);
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<AMFile> media)
{
    admit(MediaKind::AMFile, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<AudioTransition> media)
{
    admit(MediaKind::AudioTransition, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<Callout> media)
{
    admit(MediaKind::Callout, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<Caption> media)
{
    admit(MediaKind::Caption, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<Group> media)
{
    admit(MediaKind::Group, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<IMFile> media)
{
    admit(MediaKind::IMFile, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<ImageTransition> media)
{
    admit(MediaKind::ImageTransition, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<ScreenIMFile> media)
{
    admit(MediaKind::ScreenIMFile, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<ScreenVMFile> media)
{
    admit(MediaKind::ScreenVMFile, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<StandardVMFile> media)
{
    admit(MediaKind::StandardVMFile, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<TextBox> media)
{
    admit(MediaKind::TextBox, std::move(media));
}

void TrackMediaAdder::dispatchMedia(std::shared_ptr<UnifiedMedia> media)
{
    admit(MediaKind::UnifiedMedia, std::move(media));
}

} // namespace VtMediaLib
