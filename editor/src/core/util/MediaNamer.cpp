/*
 * Turns a clip into its display name by double dispatch. genMediaName hands a fresh dispatcher to
 * the clip, the clip calls back the overload for its own kind, and that overload leaves the name
 * in the dispatcher for genMediaName to copy out. The kinds that have a source all end in
 * mediaNameFromSource, which can also be called directly. The others get fixed English words that
 * do not pass through the localiser.
 */
#include "editor/core/util/MediaNamer.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <filesystem>
#include <stdexcept>

namespace VtEditor {

namespace {

// Holds the answer between the callback and name(). The name starts empty, so a path that sets
// nothing gives an empty name, not an error.
class MediaNamerDispatcher : public VtMediaLib::ConstMediaDispatcher {
public:
    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override {
        fromSource(media->source());
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const>) override {
        m_name = "Audio Transition";
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const>) override { m_name = "Callout"; }
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const>) override { m_name = "Caption"; }
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const>) override {
        throw std::runtime_error(
            "MediaNamerDispatcher::dispatchMedia( shared_ptr<const Group> aGroup ) not implemented");
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override {
        fromSource(media->source());
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const>) override {
        m_name = "Image Transition";
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) override {
        fromSource(media->source());
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override {
        fromSource(media->source());
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override {
        fromSource(media->source());
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const>) override { m_name = "Textbox"; }
    // The joined clip sends this same dispatcher on to its visual part, whose own overload then
    // sets the name. The audio part is ignored, and without a visual part the name stays empty.
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override {
        media->accessInternals([this](std::shared_ptr<VtMediaLib::AudioMedia const> const&,
                                      std::shared_ptr<VtMediaLib::VisualMedia const> const& visual) {
            if (visual)
                visual->receiveDispatcher(this);
        });
    }

    std::string const& name() const { return m_name; }

private:
    void fromSource(std::shared_ptr<VtMediaLib::Source const> const& source) {
        m_name = MediaNamer::mediaNameFromSource(source);
    }

    std::string m_name;
};

} // namespace

// The clip must not be null. The exception thrown for a group passes through to the caller.
std::string MediaNamer::genMediaName(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    MediaNamerDispatcher dispatcher;
    clip->receiveDispatcher(&dispatcher);
    return dispatcher.name();
}

std::string MediaNamer::mediaNameFromSource(std::shared_ptr<VtMediaLib::Source const> const& source) {
    if (!source || !source->mediaFileStats())
        return std::string();
    // stem() takes off the last extension only: "/clips/take.final.mp4" gives "take.final".
    return std::filesystem::path(source->mediaFileStats()->filename()).stem().string();
}

} // namespace VtEditor
