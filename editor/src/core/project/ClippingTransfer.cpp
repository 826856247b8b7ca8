#include "editor/core/project/ClippingTransfer.h"

#include "actionlib/parser/ZuParser.h"
#include "medialib/assets/ProjectAsset.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/DecoratedCloneable.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/datatypes/CrossCast.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parser/AssetParser.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <sstream>
#include <utility>

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// The clipping as an asset document: the sources of its clips, then its timeline, one numbering
// for both so that the clips name their sources.
std::string assetDocument(Clipping& clipping) {
    std::shared_ptr<Timeline const> const timeline = clipping.timeline();
    // Written only: the bin is never read for its edit rate.
    SourceBin sources(clipping.projectMutex(), std::weak_ptr<ProjectEditRate const>());
    auto const held = timeline->allSources();
    for (auto const& source : *held)
        sources.addSource(std::const_pointer_cast<Source>(source));
    std::ostringstream out;
    XMLOptions options(out);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ProjectAsset id=\"0\" version=\"1.0\">\n";
    sources.toXML(options, 1, std::string());
    timeline->toXML(options, 1, std::string());
    out << "</ProjectAsset>\n";
    return out.str();
}

char const* const kUnread = "The copied clips could not be read into the project";

// Runs each original clip's clone hooks for its rebuilt clip, the clips inside groups as well, as
// copying the original would have: the rebuilt ones read back in the originals' order.
void decorateAsCopies(Mixer const& originals, Mixer const& rebuilt) {
    if (rebuilt.numTracks() != originals.numTracks())
        throw VtMediaLibException(kUnread);
    for (int index = 0; index < originals.numTracks(); ++index) {
        Track::MediaList const from = originals.trackAtIndex(static_cast<unsigned>(index))->allMedias();
        Track::MediaList const to = rebuilt.trackAtIndex(static_cast<unsigned>(index))->allMedias();
        if (from.size() != to.size())
            throw VtMediaLibException(kUnread);
        auto copy = to.begin();
        for (auto const& clip : from) {
            if (auto const* decorated = crossCast<DecoratedCloneable<Media> const>(clip.get()))
                decorated->runCloneDecorators(clip.get(), *copy);
            auto const* group = dynamic_cast<Group const*>(clip.get());
            auto const* groupCopy = dynamic_cast<Group const*>(copy->get());
            if (group && groupCopy)
                decorateAsCopies(*group->mixer(), *groupCopy->mixer());
            ++copy;
        }
    }
}

} // namespace

std::shared_ptr<Clipping> ClippingTransfer::rebuiltIn(Clipping& clipping,
                                                      std::shared_ptr<Project> const& project) {
    std::istringstream document(assetDocument(clipping));
    AssetParser parser(project, nullptr, nullptr);
    ZuMediaLib::ZuParser::readActionBinEntries(parser);
    auto const asset = std::dynamic_pointer_cast<ProjectAsset>(parser.parseAsset(document));
    if (!asset)
        throw VtMediaLibException(kUnread);
    // The asset is let go once its timeline is the clipping's.
    auto const timeline = std::const_pointer_cast<Timeline>(asset->timeline());

    std::shared_ptr<Timeline const> const original = clipping.timeline();
    Clipping::TrackPositions positions;
    for (auto const& name : original->mixerNames()) {
        auto const from = original->mixer(name);
        auto const to = std::as_const(*timeline).mixer(name);
        if (!to)
            throw VtMediaLibException(kUnread);
        decorateAsCopies(*from, *to);
        for (int index = 0; index < from->numTracks(); ++index)
            positions[to->trackAtIndex(static_cast<unsigned>(index))] =
                clipping.trackPosition(from->trackAtIndex(static_cast<unsigned>(index)));
    }
    return std::make_shared<Clipping>(clipping.name()->value(), timeline, positions,
                                      std::weak_ptr<ThreadSafe const>(project));
}

} // namespace VtEditor
