/*
 * Builds one joined clip from a visual and an audio half. The halves are first read onto two
 * private scratch tracks, and metadata goes into a separate holder, because the clip cannot be
 * made until both halves are there. At the end of the element the halves leave the scratch tracks,
 * are joined, receive the metadata and go onto the real track by a command. A command left over
 * from a visual child runs before the next child starts, or at the end of the element.
 */
#include "medialib/parser/states/UnifiedMediaState.h"

#include "medialib/attributes/AttributeInterface.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/states/MediasState.h"
#include "medialib/parser/states/MetaDataState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/timeline/VisualTrack.h"
#include "vtlog/Log.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

namespace {

// Each entry goes onto the target with its own type, replacing an entry of that name.
void addMetaData(std::shared_ptr<SubProject const> const& target, SubProject const& source) {
    for (auto const& [name, value] : source.metaData())
        value->addAttributeValueToSubProjectsMetaData(name, target);
}

// The halves' effects were added with the halves as their owners.
void updateEffects(std::shared_ptr<UnifiedMedia> const& clip) {
    // The effects get a weak reference, so they do not keep the clip alive. It stays valid after
    // the temporary pointer is gone because clip shares the same ownership.
    std::weak_ptr<Effectable> const parent = std::shared_ptr<Effectable>(clip);
    for (int i = 0; i < clip->numEffects(); ++i)
        clip->effectAtIndex(i)->setParentEffectable(parent);
}

} // namespace

UnifiedMediaState::MetaDataHolder::MetaDataHolder(std::weak_ptr<ThreadSafe const> lockOwner)
    : m_lockOwner(std::move(lockOwner)) {}

UnifiedMediaState::MetaDataHolder::~MetaDataHolder() = default;

// Starts with an empty map; entries from a map made earlier would be dropped. The method is const,
// so the map can be made through a const holder.
void UnifiedMediaState::MetaDataHolder::generateMetaDataMap() const {
    m_metaData = std::make_unique<MetaDataMap>();
}

// The parameter is moved into m_project first, so the later initialisers read the member. This
// relies on m_project being declared ahead of the scratch tracks and the holder, as members are
// initialised in declaration order.
UnifiedMediaState::UnifiedMediaState(std::uint32_t id, std::shared_ptr<Project> project,
                                     std::shared_ptr<Track const> track, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_track(std::move(track)),
      m_audioTrack(std::make_shared<AudioTrack>(std::weak_ptr<ThreadSafe const>(m_project))),
      m_visualTrack(std::make_shared<VisualTrack>(std::weak_ptr<ThreadSafe const>(m_project))), m_id(id),
      m_metaData(std::make_shared<MetaDataHolder>(std::weak_ptr<ThreadSafe const>(m_project))) {}

// A read that failed inside the element leaves the halves on the scratch tracks; they go with them.
UnifiedMediaState::~UnifiedMediaState() = default;

// Does nothing when no command is waiting. The pointer is cleared after the run, so the same
// command is not executed again at the next child or at the end.
void UnifiedMediaState::runPending() {
    if (!m_pending)
        return;
    m_project->execute(m_pending);
    m_pending.reset();
}

std::unique_ptr<ParserState> UnifiedMediaState::startElement(char const* name, char const** attributes) {
    // Must come first: createMedia below receives m_pending and may store a new command there,
    // which would replace one that has not run yet.
    runPending();
    if (std::strcmp(name, "MetaData") == 0)
        return std::make_unique<MetaDataState>(m_metaData, m_project, parser());
    // A null result means the name is not a visual one, so the audio kinds are tried next and the
    // exception comes last.
    if (auto state =
            VisualMediasState::createMedia(name, attributes, m_project, m_visualTrack, parser(), m_pending))
        return state;
    if (auto state = AudioMediasState::createMedia(name, attributes, m_project, m_audioTrack, parser()))
        return state;
    throwUnexpectedName(name, stateName());
}

// The waiting command belongs to a child already read, so it runs before join() counts and takes
// the halves.
void UnifiedMediaState::endElement(char const* /*name*/) {
    runPending();
    join();
}

void UnifiedMediaState::join() {
    // Exactly one half of each kind is needed. One visual and no audio, or two audio clips, gives
    // a warning instead of an exception: no clip is added and the id stays unregistered.
    if (m_audioTrack->numMedias() != 1 || m_visualTrack->numMedias() != 1) {
        VtLog::warn("exiting UnifiedMediaState without amedia and vmedia");
        return;
    }
    std::shared_ptr<AudioMedia> const audio = m_audioTrack->audioMediaBegin()->second;
    std::shared_ptr<VisualMedia> const visual = m_visualTrack->visualMediaBegin()->second;
    // The two pointers above keep the halves alive once their scratch tracks let go of them.
    m_audioTrack->removeMedia(audio, false);
    m_visualTrack->removeMedia(visual, false);
    auto const joined =
        std::make_shared<UnifiedMedia>(audio, visual, std::weak_ptr<ThreadSafe const>(m_project), true);
    // Metadata and effect parents are settled before the command below puts the clip on the real
    // track, so the clip is complete when it arrives there.
    addMetaData(joined, *m_metaData);
    updateEffects(joined);
    m_project->execute(AddMediaCmd::create(m_track, joined, joined->trackRange().start()));
    // Registered last, so a command that throws leaves no entry for a clip that was not added.
    parser()->symbolTable()->addSymbol<UnifiedMedia>(m_id, joined);
}

} // namespace VtMediaLib
