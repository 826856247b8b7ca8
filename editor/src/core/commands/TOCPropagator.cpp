/*
 * Fills a clone's table of contents from its slide titles, choosing the treatment by the clip's
 * concrete type through a dispatcher. Both kinds of file clip share one routine, and a joined clip
 * is unwrapped and its picture dispatched again. Types without an overload here are left to the
 * base dispatcher.
 */
#include "editor/core/commands/TOCPropagator.h"

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtEditor {

using namespace VtMediaLib;

namespace {

class Propagator : public NullConstMediaDispatcher {
public:
    void dispatchMedia(std::shared_ptr<ScreenVMFile const> media) override { handleVMFile(media); }
    void dispatchMedia(std::shared_ptr<StandardVMFile const> media) override { handleVMFile(media); }
    // The picture's own type is not known here, so a second dispatcher sorts it out; the audio
    // side is passed over.
    void dispatchMedia(std::shared_ptr<UnifiedMedia const> media) override {
        media->accessInternals(
            [](std::shared_ptr<AudioMedia const> const&, std::shared_ptr<VisualMedia const> const& visual) {
                Propagator inner;
                visual->receiveDispatcher(&inner);
            });
    }

private:
    // Existing entries are never mixed with slide titles: one keyframe is enough to leave the
    // table as it is, so a second run over a filled clone adds nothing. A clip without metadata,
    // or whose metadata names no titles file, is left before the titles are asked for.
    static void handleVMFile(std::shared_ptr<VMFile const> const& media) {
        auto const attribute = media->screenMetaData();
        std::shared_ptr<ScreenMetaData const> const metaData = attribute ? attribute->value() : nullptr;
        // The clone is not in the project yet: its table of contents is ours to fill.
        auto const toc = std::const_pointer_cast<Parameter<std::string>>(media->toc());
        if (toc->numKeyFrames() > 0 || !metaData || metaData->slideTitlesFilename().empty())
            return;
        auto const titles = metaData->slideTitles();
        for (auto title = titles->begin(); title != titles->end(); ++title)
            toc->addKeyFrame(title->first, title->second, RationalTime(0));
    }
};

} // namespace

std::unique_ptr<TOCPropagator> TOCPropagator::create() {
    return std::make_unique<TOCPropagator>();
}

void TOCPropagator::editClone(std::shared_ptr<Media> const& clone) {
    Propagator propagator;
    // The dispatcher's overloads take const clips, so the clone is presented through a const
    // pointer; handleVMFile casts that away again for the table of contents alone.
    std::shared_ptr<Media const>(clone)->receiveDispatcher(&propagator);
}

} // namespace VtEditor
