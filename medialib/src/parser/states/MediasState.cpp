#include "medialib/parser/states/MediasState.h"

#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/states/AMFileState.h"
#include "medialib/parser/states/AudioTransitionState.h"
#include "medialib/parser/states/CaptionState.h"
#include "medialib/parser/states/GroupState.h"
#include "medialib/parser/states/IMFileState.h"
#include "medialib/parser/states/MediasStateUtil.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualTrack.h"

#include <boost/lexical_cast.hpp>
#include <cmath>
#include <cstring>
#include <sstream>
#include <utility>

namespace VtMediaLib {

namespace {

// Runs the pending add command and empties it only once it ran, so that a refusal leaves it held.
void runPending(Project& project, std::shared_ptr<Command>& pending) {
    if (!pending)
        return;
    project.execute(pending);
    pending.reset();
}

} // namespace

// --- audio list --------------------------------------------------------------

AudioMediasState::AudioMediasState(std::shared_ptr<Project> project, std::shared_ptr<AudioTrack const> track,
                                   Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_track(std::move(track)) {}

std::unique_ptr<ParserState> AudioMediasState::startElement(char const* name, char const** attributes) {
    auto state = createMedia(name, attributes, m_project, m_track, parser());
    if (!state)
        throwUnexpectedName(name, stateName());
    return state;
}

void AudioMediasState::endElement(char const* /*name*/) {}

namespace {

// "0,1": the channel numbers, order and repetitions not counting.
void grabChannels(std::string const& text, AMFile::ChannelSet& channels) {
    std::istringstream in(text);
    channels = AMFile::readChannels(in);
}

std::unique_ptr<ParserState> startAMFile(char const* /*name*/, char const** attributes,
                                         std::shared_ptr<Project> const& project,
                                         std::shared_ptr<Track const> const& track, Parser* parser) {
    auto map = ParserState::genMap<AMFileState>(attributes);
    auto const id = boost::lexical_cast<std::int32_t>(map["id"]);
    auto const src = boost::lexical_cast<std::uint32_t>(map["src"]);
    auto const source = parser->symbolTable()->symbolForIdent<Source>(src);
    auto const trackNumber = boost::lexical_cast<std::uint32_t>(map["trackNumber"]);
    auto const start = boost::lexical_cast<long long>(map["start"]);
    auto const duration = boost::lexical_cast<long long>(map["duration"]);
    Range<long long> const timeRange = source->timeRange();
    AMFile::ChannelSet channels;
    grabChannels(map["channelNumber"], channels);
    auto const clip = std::make_shared<AMFile>(timeRange, std::weak_ptr<ThreadSafe const>(project), source,
                                               trackNumber, channels);
    parser->symbolTable()->addSymbol<AMFile>(static_cast<SymbolTable::Ident>(id), clip);
    MediasStateUtil::trimAndScaleTemporalMedia(map, clip);
    if (clip->trackRange().duration() != duration)
        throw ParserException("unable to scale media to their correct size", 0, 0);
    project->execute(AddMediaCmd::create(track, clip, start));
    return std::make_unique<AMFileState>(project, clip, parser);
}

std::unique_ptr<ParserState> startAudioTransition(char const* /*name*/, char const** attributes,
                                                  std::shared_ptr<Project> const& project,
                                                  std::shared_ptr<Track const> const& track, Parser* parser) {
    auto map = ParserState::genMap<AudioTransitionState>(attributes);
    auto const id = boost::lexical_cast<std::int32_t>(map["id"]);
    auto const start = boost::lexical_cast<long long>(map["start"]);
    auto const duration = boost::lexical_cast<long long>(map["duration"]);
    auto const transition = AudioTransition::create(duration, std::weak_ptr<ThreadSafe const>(project));
    parser->symbolTable()->addSymbol<AudioTransition>(static_cast<SymbolTable::Ident>(id), transition);
    project->execute(AddMediaCmd::create(track, transition, start));
    return std::make_unique<AudioTransitionState>(project, track, transition, id, start, parser);
}

} // namespace

std::unique_ptr<ParserState> AudioMediasState::createMedia(char const* name, char const** attributes,
                                                           std::shared_ptr<Project> const& project,
                                                           std::shared_ptr<Track const> const& track,
                                                           Parser* parser) {
    if (std::strcmp(name, "AMFile") == 0)
        return startAMFile(name, attributes, project, track, parser);
    if (std::strcmp(name, "AudioTransition") == 0)
        return startAudioTransition(name, attributes, project, track, parser);
    return nullptr;
}

// --- visual list -------------------------------------------------------------

VisualMediasState::VisualMediasState(std::shared_ptr<Project> project,
                                     std::shared_ptr<VisualTrack const> track, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_track(std::move(track)) {}

VisualMediasState::~VisualMediasState() = default;

std::unique_ptr<ParserState> VisualMediasState::startElement(char const* name, char const** attributes) {
    runPending(*m_project, m_pending);
    auto state = createMedia(name, attributes, m_project, m_track, parser(), m_pending);
    if (!state)
        throwUnexpectedName(name, stateName());
    return state;
}

void VisualMediasState::endElement(char const* /*name*/) {
    runPending(*m_project, m_pending);
}

namespace {

std::unique_ptr<ParserState> startIMFile(char const* /*name*/, char const** attributes,
                                         std::shared_ptr<Project> const& project,
                                         std::shared_ptr<Track const> const& track, Parser* parser,
                                         std::shared_ptr<Command>& pending) {
    auto map = ParserState::genMap<IMFileState>(attributes);
    auto const id = boost::lexical_cast<std::int32_t>(map["id"]);
    auto const clip = IMFileState::createIMFile(std::weak_ptr<ThreadSafe const>(project), parser, map);
    MediasStateUtil::trimAndScaleStaticMedia(map, clip);
    auto const start = boost::lexical_cast<long long>(map["start"]);
    pending = AddMediaCmd::create(track, clip, start);
    parser->symbolTable()->addSymbol<AbstractIMFile>(static_cast<SymbolTable::Ident>(id), clip);
    return std::make_unique<IMFileState>(project, clip, parser);
}

} // namespace

std::unique_ptr<ParserState> VisualMediasState::createMedia(char const* name, char const** attributes,
                                                            std::shared_ptr<Project> const& project,
                                                            std::shared_ptr<Track const> const& track,
                                                            Parser* parser,
                                                            std::shared_ptr<Command>& pending) {
    // Of the visual clips only still images are read yet.
    if (std::strcmp(name, "IMFile") == 0)
        return startIMFile(name, attributes, project, track, parser, pending);
    return nullptr;
}

// --- generic list ------------------------------------------------------------

MediasState::MediasState(std::shared_ptr<Project> project, std::shared_ptr<Track const> track, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_track(std::move(track)) {}

MediasState::~MediasState() = default;

std::unique_ptr<ParserState> MediasState::startElement(char const* name, char const** attributes) {
    runPending(*m_project, m_pending);
    if (auto state =
            VisualMediasState::createMedia(name, attributes, m_project, m_track, parser(), m_pending))
        return state;
    if (auto state = AudioMediasState::createMedia(name, attributes, m_project, m_track, parser()))
        return state;
    if (std::strcmp(name, "Caption") == 0)
        return startCaption(name, attributes);
    if (std::strcmp(name, "Group") == 0)
        return startGroup(name, attributes);
    throwUnexpectedName(name, stateName());
}

void MediasState::endElement(char const* /*name*/) {
    runPending(*m_project, m_pending);
}

std::unique_ptr<ParserState> MediasState::startGroup(char const* /*name*/, char const** attributes) {
    AttributeMap map = genMap<GroupState>(attributes);
    auto const id = boost::lexical_cast<std::int32_t>(map["id"]);
    auto const start = boost::lexical_cast<long long>(map["start"]);
    auto const duration = boost::lexical_cast<long long>(map["duration"]);
    auto const scalar = boost::lexical_cast<double>(map["scalar"]);
    auto const mediaStart = boost::lexical_cast<double>(map["mediaStart"]);
    auto const baseWidth = boost::lexical_cast<float>(map["baseWidthAttr"]);
    auto const baseHeight = boost::lexical_cast<float>(map["baseHeightAttr"]);
    auto const trim = static_cast<long long>(mediaStart);
    // Created at scalar 1, trimmed by the media start and then stretched: the length at scalar 1 is
    // the track length divided by the scalar, so that the stretch brings it back to `duration`.
    auto const unscaled = static_cast<long long>(std::llround(static_cast<double>(duration) / scalar));
    auto const group =
        Group::create(Range<long long>(static_cast<long long>(start - mediaStart), unscaled + trim),
                      std::weak_ptr<ThreadSafe const>(m_project));
    group->baseWidthAttr()->setValue(baseWidth);
    group->baseHeightAttr()->setValue(baseHeight);
    ParentlessMedia parentless(group);
    parentless.trimStart(trim);
    parentless.stretch(scalar);
    parser()->symbolTable()->addSymbol<Group>(static_cast<SymbolTable::Ident>(id), group);
    m_project->execute(AddMediaCmd::create(m_track, group, start));
    return std::make_unique<GroupState>(group, m_project, parser());
}

std::unique_ptr<ParserState> MediasState::startCaption(char const* /*name*/, char const** attributes) {
    AttributeMap map = genMap<CaptionState>(attributes);
    auto const id = boost::lexical_cast<std::int32_t>(map["id"]);
    auto const start = boost::lexical_cast<long long>(map["start"]);
    auto const maxMediaDuration = boost::lexical_cast<double>(map["maxMediaDuration"]);
    bool const allowTrimOut = getAttr<bool>(map, "allowTrimOut", false);
    auto const length = allowTrimOut ? 1LL : static_cast<long long>(maxMediaDuration);
    auto const caption = std::make_shared<Caption>("test", CaptionData::Position(0), length,
                                                   std::weak_ptr<ThreadSafe const>(m_project), allowTrimOut);
    MediasStateUtil::trimAndScaleTemporalMedia(map, caption);
    parser()->symbolTable()->addSymbol<Caption>(static_cast<SymbolTable::Ident>(id), caption);
    m_project->execute(AddMediaCmd::create(m_track, caption, start));
    return std::make_unique<CaptionState>(m_project, caption, parser());
}

} // namespace VtMediaLib
