/*
 * Turns the children of a track's clip list into clips. Typically the function for an element's
 * name reads the attributes, builds the clip, registers it in the parser's symbol table under its
 * id and makes a command that adds it to the track. The audio functions run that command
 * themselves; the visual ones leave it with the calling list state, which has to run it before it
 * takes the next child. The generic list tries the visual kinds, then the audio kinds, then its
 * own three. Whatever the element, the caller gets back the state that reads its inside.
 */
#include "medialib/parser/states/MediasState.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/CrossCast.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/AMFileState.h"
#include "medialib/parser/states/AudioTransitionState.h"
#include "medialib/parser/states/CalloutState.h"
#include "medialib/parser/states/CaptionState.h"
#include "medialib/parser/states/GroupState.h"
#include "medialib/parser/states/IMFileState.h"
#include "medialib/parser/states/ImageTransitionState.h"
#include "medialib/parser/states/MediasStateUtil.h"
#include "medialib/parser/states/ScreenIMFileState.h"
#include "medialib/parser/states/ScreenVMFileState.h"
#include "medialib/parser/states/TextBoxState.h"
#include "medialib/parser/states/UnifiedMediaState.h"
#include "medialib/parser/states/VMFileState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualTrack.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>

namespace VtMediaLib {

namespace {

// Runs the pending add command and empties it only once it ran, so that a refusal leaves it held.
void runPending(Project& project, std::shared_ptr<Command>& pending) {
    // Nothing is held before the first child, nor after a child whose add command was run at once,
    // so an empty pointer is an ordinary case here.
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

// When createMedia returns a state, the clip is already on the track, so this list has no pending
// command to keep and its endElement has nothing to do.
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

// Builds the clip over the whole time range of its source and then cuts it down by the attributes.
// The source is looked up by id, so it must be registered before the clip that names it.
std::unique_ptr<ParserState> startAMFile(char const* /*name*/, char const** attributes,
                                         std::shared_ptr<Project> const& project,
                                         std::shared_ptr<Track const> const& track, Parser* parser) {
    auto map = ParserState::genMap<AMFileState>(attributes);
    auto const id = readValue<std::int32_t>(map["id"]);
    auto const src = readValue<std::uint32_t>(map["src"]);
    auto const source = parser->symbolTable()->symbolForIdent<Source>(src);
    auto const trackNumber = readValue<std::uint32_t>(map["trackNumber"]);
    auto const start = readValue<long long>(map["start"]);
    auto const duration = readValue<long long>(map["duration"]);
    Range<long long> const timeRange = source->timeRange();
    AMFile::ChannelSet channels;
    grabChannels(map["channelNumber"], channels);
    auto const clip = std::make_shared<AMFile>(timeRange, std::weak_ptr<ThreadSafe const>(project), source,
                                               trackNumber, channels);
    parser->symbolTable()->addSymbol<AMFile>(static_cast<SymbolTable::Ident>(id), clip);
    // Has to come before the length check and the add: until this call the clip still has the full
    // range of its source.
    MediasStateUtil::trimAndScaleTemporalMedia(map, clip);
    // The document states the length on the track as well as the trim and scale that lead to it,
    // and the two must agree to the tick: a stated 100 against a computed 99 is refused. The throw
    // comes before the add command is made, so such a clip never reaches the track.
    if (clip->trackRange().duration() != duration)
        throw ParserException("unable to scale media to their correct size", 0, 0);
    project->execute(MediasStateUtil::addToTrack(track, clip, start, "AMFile", id));
    return std::make_unique<AMFileState>(project, clip, parser);
}

// A transition has no source and nothing to trim: it is created with its final length, and the
// start is used only when it is placed on the track. Its state is given the track too, which the
// state of an AMFile is not.
std::unique_ptr<ParserState> startAudioTransition(char const* /*name*/, char const** attributes,
                                                  std::shared_ptr<Project> const& project,
                                                  std::shared_ptr<Track const> const& track, Parser* parser) {
    auto map = ParserState::genMap<AudioTransitionState>(attributes);
    auto const id = readValue<std::int32_t>(map["id"]);
    auto const start = readValue<long long>(map["start"]);
    auto const duration = readValue<long long>(map["duration"]);
    auto const transition = AudioTransition::create(duration, std::weak_ptr<ThreadSafe const>(project));
    parser->symbolTable()->addSymbol<AudioTransition>(static_cast<SymbolTable::Ident>(id), transition);
    project->execute(MediasStateUtil::addToTrack(track, transition, start, "AudioTransition", id));
    return std::make_unique<AudioTransitionState>(project, track, transition, parser);
}

} // namespace

// The name is compared before any attribute is read, so a null return has changed nothing and
// MediasState can go on to try its other kinds.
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

// The command of the previous child runs first because createMedia overwrites m_pending: without
// this step the previous clip would never be added. For a list of VMFile, TextBox, the VMFile is
// added when the TextBox starts and the TextBox when the list ends. The previous clip is added
// even if the new name then turns out to be unexpected.
std::unique_ptr<ParserState> VisualMediasState::startElement(char const* name, char const** attributes) {
    runPending(*m_project, m_pending);
    auto state = createMedia(name, attributes, m_project, m_track, parser(), m_pending);
    if (!state)
        throwUnexpectedName(name, stateName());
    return state;
}

// The last clip has no next sibling to trigger its add, so the end of the list does it.
void VisualMediasState::endElement(char const* /*name*/) {
    runPending(*m_project, m_pending);
}

namespace {

using Pending = std::shared_ptr<Command>;

// The source's clip of the file track, refused unless it is of the element's kind, so that nothing is
// registered for a clip that cannot be made.
template <class Kind>
std::shared_ptr<Kind const> sourceClipOfKind(std::shared_ptr<Source const> const& source,
                                             std::uint32_t trackNumber, char const* element) {
    // Two refusals with different messages follow: the source has no clip at all for this track
    // number, or it has one that cannot be cast to Kind. A caller therefore never gets null.
    auto const clip = source->mediaForTrackNumber(trackNumber);
    if (!clip)
        throw ParserException(std::string(element) + " names track " + std::to_string(trackNumber) +
                                  ", which its source has no clip for",
                              0, 0);
    auto const ofKind = crossPointerCast<Kind const>(clip);
    if (!ofKind)
        throw ParserException(std::string(element) + " names track " + std::to_string(trackNumber) +
                                  ", whose clip is of another kind",
                              0, 0);
    return ofKind;
}

// Shared by the two video elements. Kind is the clip type the source must supply and KindState
// gives the attribute lists and the state returned. The element name is passed through, so that it
// appears in the error messages and in the call that makes the add command.
template <class Kind, class KindState>
std::unique_ptr<ParserState>
createNewVMFile(char const* name, char const** attributes, std::shared_ptr<Project> const& project,
                std::shared_ptr<Track const> const& track, Parser* parser, Pending& pending) {
    auto map = ParserState::genMap<KindState>(attributes);
    auto const id = readValue<std::int32_t>(map["id"]);
    auto const trackNumber = readValue<std::uint32_t>(map["trackNumber"]);
    auto const src = readValue<std::uint32_t>(map["src"]);
    auto const start = readValue<long long>(map["start"]);
    auto const source = MediasStateUtil::sourceForIdent(parser, src);
    // The source gives its clip as const, and other elements may name the same source and track.
    // The trim below therefore works on a clone that belongs to this element alone.
    auto const clip = sharedClone(sourceClipOfKind<Kind>(source, trackNumber, name));
    // Registered as VMFile for both kinds, not as Kind, so that a later lookup need not know which
    // of the two elements made the clip.
    parser->symbolTable()->addSymbol<VMFile>(static_cast<SymbolTable::Ident>(id), clip);
    MediasStateUtil::trimAndScaleTemporalMedia(map, clip);
    // Only stored, since the state returned next still has to read the inside of the element. The
    // list state that owns `pending` runs it later.
    pending = MediasStateUtil::addToTrack(track, clip, start, name, id);
    return std::make_unique<KindState>(project, clip, parser);
}

// Fixes the template arguments and gives a function with the signature that the table in
// VisualMediasState::createMedia expects.
std::unique_ptr<ParserState> startVMFile(char const* name, char const** attributes,
                                         std::shared_ptr<Project> const& project,
                                         std::shared_ptr<Track const> const& track, Parser* parser,
                                         Pending& pending) {
    return createNewVMFile<VMFile, VMFileState>(name, attributes, project, track, parser, pending);
}

std::unique_ptr<ParserState> startScreenVMFile(char const* name, char const** attributes,
                                               std::shared_ptr<Project> const& project,
                                               std::shared_ptr<Track const> const& track, Parser* parser,
                                               Pending& pending) {
    return createNewVMFile<ScreenVMFile, ScreenVMFileState>(name, attributes, project, track, parser,
                                                            pending);
}

// IMFileState builds the clip from the attribute map, so the source is not looked up here as it is
// for the video kinds. The trim is the one for static media, which have no running time of their
// own to cut from.
std::unique_ptr<ParserState> startIMFile(char const* /*name*/, char const** attributes,
                                         std::shared_ptr<Project> const& project,
                                         std::shared_ptr<Track const> const& track, Parser* parser,
                                         Pending& pending) {
    auto map = ParserState::genMap<IMFileState>(attributes);
    auto const id = readValue<std::int32_t>(map["id"]);
    auto const clip = IMFileState::createIMFile(std::weak_ptr<ThreadSafe const>(project), parser, map);
    MediasStateUtil::trimAndScaleStaticMedia(map, clip);
    auto const start = readValue<long long>(map["start"]);
    pending = MediasStateUtil::addToTrack(track, clip, start, "IMFile", id);
    // Registered after the add command is made: if addToTrack throws, the id stays unregistered.
    // The command itself has not run yet at this point.
    parser->symbolTable()->addSymbol<AbstractIMFile>(static_cast<SymbolTable::Ident>(id), clip);
    return std::make_unique<IMFileState>(project, clip, parser);
}

std::unique_ptr<ParserState> startScreenIMFile(char const* /*name*/, char const** attributes,
                                               std::shared_ptr<Project> const& project,
                                               std::shared_ptr<Track const> const& track, Parser* parser,
                                               Pending& pending) {
    // The attributes are read by the lists of IMFileState, so a change to those lists changes what
    // a ScreenIMFile element accepts as well.
    auto map = ParserState::genMap<IMFileState>(attributes);
    auto const id = readValue<std::int32_t>(map["id"]);
    auto const clip =
        ScreenIMFileState::createScreenIMFile(std::weak_ptr<ThreadSafe const>(project), parser, map);
    MediasStateUtil::trimAndScaleStaticMedia(map, clip);
    auto const start = readValue<long long>(map["start"]);
    pending = MediasStateUtil::addToTrack(track, clip, start, "ScreenIMFile", id);
    // Both image elements register under the common AbstractIMFile, so a lookup by that type finds
    // either.
    parser->symbolTable()->addSymbol<AbstractIMFile>(static_cast<SymbolTable::Ident>(id), clip);
    return std::make_unique<ScreenIMFileState>(project, clip, parser);
}

std::unique_ptr<ParserState> startCallout(char const* /*name*/, char const** attributes,
                                          std::shared_ptr<Project> const& project,
                                          std::shared_ptr<Track const> const& track, Parser* parser,
                                          Pending& pending) {
    auto map = ParserState::genMap<CalloutState>(attributes);
    auto const id = readValue<std::int32_t>(map["id"]);
    auto const start = readValue<long long>(map["start"]);
    // The one-tick range is only a starting value. The call below fits the callout to the
    // attributes, and it must do so before the add command is made.
    std::shared_ptr<Callout> const callout(
        Callout::create(Range<long long>(0, 1), std::weak_ptr<ThreadSafe const>(project)));
    MediasStateUtil::trimAndScaleTemporalMedia(map, callout);
    parser->symbolTable()->addSymbol<Callout>(static_cast<SymbolTable::Ident>(id), callout);
    pending = MediasStateUtil::addToTrack(track, callout, start, "Callout", id);
    return std::make_unique<CalloutState>(project, callout, parser);
}

// The box is made with its whole length; the end is first moved out by the trim so that moving the
// start in by it gives back that length with the trim recorded.
void trimTextBox(std::shared_ptr<TextBox> const& textBox, long long trimStartSum) {
    // With a duration of 100 and a trim of 30, the first call lengthens the box to 130 and the
    // second takes 30 off the front, leaving 100. In the other order a trim of 120 would have to
    // cut more from the box than its 100 ticks. This is done while the box is on no track.
    ParentlessMedia media(textBox);
    media.trimEnd(-trimStartSum);
    media.trimStart(trimStartSum);
}

std::unique_ptr<ParserState> startTextBox(char const* /*name*/, char const** attributes,
                                          std::shared_ptr<Project> const& project,
                                          std::shared_ptr<Track const> const& track, Parser* parser,
                                          Pending& pending) {
    auto map = ParserState::genMap<TextBoxState>(attributes);
    auto const id = readValue<std::int32_t>(map["id"]);
    auto const start = readValue<long long>(map["start"]);
    // The final length on the track, passed straight to the constructor. That is why this function
    // calls trimTextBox and not the shared trim and scale helper, which starts from a clip that
    // still has to be fitted.
    auto const duration = readValue<long long>(map["duration"]);
    auto const width = readValue<float>(map["width"]);
    auto const height = readValue<float>(map["height"]);
    auto const trimStartSum = readValue<long long>(map["trimStartSum"]);
    auto const textBox = std::make_shared<TextBox>(std::string(), duration, width, height,
                                                   std::weak_ptr<ThreadSafe const>(project));
    trimTextBox(textBox, trimStartSum);
    parser->symbolTable()->addSymbol<TextBox>(static_cast<SymbolTable::Ident>(id), textBox);
    pending = MediasStateUtil::addToTrack(track, textBox, start, "TextBox", id);
    return std::make_unique<TextBoxState>(project, textBox, parser);
}

// Works as startAudioTransition does, except that the add command is left in `pending` for the
// list state to run.
std::unique_ptr<ParserState> startImageTransition(char const* /*name*/, char const** attributes,
                                                  std::shared_ptr<Project> const& project,
                                                  std::shared_ptr<Track const> const& track, Parser* parser,
                                                  Pending& pending) {
    auto map = ParserState::genMap<ImageTransitionState>(attributes);
    auto const id = readValue<std::int32_t>(map["id"]);
    auto const start = readValue<long long>(map["start"]);
    auto const duration = readValue<long long>(map["duration"]);
    auto const transition = ImageTransition::create(duration, std::weak_ptr<ThreadSafe const>(project));
    parser->symbolTable()->addSymbol<ImageTransition>(static_cast<SymbolTable::Ident>(id), transition);
    pending = MediasStateUtil::addToTrack(track, transition, start, "ImageTransition", id);
    return std::make_unique<ImageTransitionState>(project, track, transition, parser);
}

} // namespace

// Overwrites `pending` when a name matches, so the caller must have run or dropped the earlier
// command first. For an unknown name no creator is called and `pending` keeps its value.
std::unique_ptr<ParserState> VisualMediasState::createMedia(char const* name, char const** attributes,
                                                            std::shared_ptr<Project> const& project,
                                                            std::shared_ptr<Track const> const& track,
                                                            Parser* parser,
                                                            std::shared_ptr<Command>& pending) {
    using Creator =
        std::unique_ptr<ParserState> (*)(char const*, char const**, std::shared_ptr<Project> const&,
                                         std::shared_ptr<Track const> const&, Parser*, Pending&);
    // A new visual kind needs a function with the Creator signature and a row here; both the
    // visual and the generic list then accept it. The names differ from one another, so the order
    // of the rows does not affect the result.
    static std::pair<char const*, Creator> const creators[] = {
        {"VMFile", startVMFile},
        {"Callout", startCallout},
        {"IMFile", startIMFile},
        {"TextBox", startTextBox},
        {"ScreenIMFile", startScreenIMFile},
        {"ScreenVMFile", startScreenVMFile},
        {"ImageTransition", startImageTransition},
    };
    // The whole name must match, case included, so "ScreenVMFile" is not taken for "VMFile".
    for (auto const& [element, creator] : creators)
        if (std::strcmp(name, element) == 0)
            return creator(name, attributes, project, track, parser, pending);
    return nullptr;
}

// --- generic list ------------------------------------------------------------

MediasState::MediasState(std::shared_ptr<Project> project, std::shared_ptr<Track const> track, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_track(std::move(track)) {}

MediasState::~MediasState() = default;

// The held command must run before any branch, not just before the visual one. Audio clips,
// captions and groups are added at once, so for a VMFile followed by an AMFile the video would
// otherwise be added after the audio. This keeps the adds in document order.
std::unique_ptr<ParserState> MediasState::startElement(char const* name, char const** attributes) {
    runPending(*m_project, m_pending);
    if (auto state =
            VisualMediasState::createMedia(name, attributes, m_project, m_track, parser(), m_pending))
        return state;
    // Passes no pending pointer: the audio clip is on the track when this returns, and m_pending
    // is still empty from the step above.
    if (auto state = AudioMediasState::createMedia(name, attributes, m_project, m_track, parser()))
        return state;
    if (std::strcmp(name, "UnifiedMedia") == 0)
        return startUnifiedMedia(name, attributes);
    if (std::strcmp(name, "Caption") == 0)
        return startCaption(name, attributes);
    if (std::strcmp(name, "Group") == 0)
        return startGroup(name, attributes);
    // No return follows, so the method relies on this call to leave by an exception.
    throwUnexpectedName(name, stateName());
}

// Adds a visual clip that was the last child. If the last child was of another kind, nothing is
// held and this does nothing.
void MediasState::endElement(char const* /*name*/) {
    runPending(*m_project, m_pending);
}

// Makes no clip, registers nothing and adds nothing: the id, project and track go to the returned
// state. The id is read as unsigned here, while the other elements of this list read theirs as
// signed.
std::unique_ptr<ParserState> MediasState::startUnifiedMedia(char const* /*name*/, char const** attributes) {
    AttributeMap map = genMap<UnifiedMediaState>(attributes);
    auto const id = readValue<std::uint32_t>(map["id"]);
    return std::make_unique<UnifiedMediaState>(id, m_project, m_track, parser());
}

// Rebuilds the group from its place on the track by working back to its untrimmed, unstretched
// range. With start 100, duration 60, scalar 2 and media start 10, the length at scalar 1 is 30,
// so the group is created at 90 with length 40. Trimming 10 leaves 30 from 100, and stretching by
// 2 gives 60.
std::unique_ptr<ParserState> MediasState::startGroup(char const* /*name*/, char const** attributes) {
    AttributeMap map = genMap<GroupState>(attributes);
    auto const id = readValue<std::int32_t>(map["id"]);
    auto const start = readValue<long long>(map["start"]);
    auto const duration = readValue<long long>(map["duration"]);
    // The checks below are written as negated comparisons because any comparison with NaN is
    // false, which sends a NaN to the throw. The scalar is tested for being above 0 before the
    // duration is divided by it. A tiny scalar is caught by the last test: duration 100 with
    // scalar 1e-300 gives 1e302.
    auto const scalar = readValue<double>(map["scalar"]);
    auto const mediaStart = readValue<double>(map["mediaStart"]);
    auto const baseWidth = readValue<float>(map["baseWidthAttr"]);
    auto const baseHeight = readValue<float>(map["baseHeightAttr"]);
    // The group's own range is worked out in doubles before its place on the track is checked: a start,
    // media start or scalar no tick can hold (or no number at all) is damage, and turning it into ticks
    // would be undefined.
    if (!(std::fabs(mediaStart) < 0x1p62) || !(std::fabs(static_cast<double>(start) - mediaStart) < 0x1p62) ||
        !(scalar > 0) || !(std::fabs(static_cast<double>(duration) / scalar) < 0x1p62))
        throw ParserException("Group " + std::to_string(id) + " has a start \"" + map["start"] +
                                  "\", media start \"" + map["mediaStart"] + "\" or scalar \"" +
                                  map["scalar"] + "\" no tick can hold: a clip lies within ticks 0 to " +
                                  std::to_string(MediasStateUtil::lastTrackTick),
                              0, 0);
    // The cast drops any fraction, so a media start of 10.5 trims 10 ticks. It is defined only
    // because the check above has kept the value below 2^62 in size.
    auto const trim = static_cast<long long>(mediaStart);
    // Created at scalar 1, trimmed by the media start and then stretched: the length at scalar 1 is
    // the track length divided by the scalar, so that the stretch brings it back to `duration`.
    auto const unscaled = static_cast<long long>(std::llround(static_cast<double>(duration) / scalar));
    // The trim and the unscaled length are each below 2^62 in size, so their sum stays within a
    // long long. Raising the limit in the check above to 2^63 would lose that guarantee.
    auto const group =
        Group::create(Range<long long>(static_cast<long long>(start - mediaStart), unscaled + trim),
                      std::weak_ptr<ThreadSafe const>(m_project));
    group->baseWidthAttr()->setValue(baseWidth);
    group->baseHeightAttr()->setValue(baseHeight);
    ParentlessMedia parentless(group);
    // The trim is counted in ticks at scalar 1, so it must come before the stretch. In the example
    // of 40 ticks, trim 10 and scalar 2, stretching first would give 80 and then 70, not the 60
    // that the document states.
    parentless.trimStart(trim);
    parentless.stretch(scalar);
    parser()->symbolTable()->addSymbol<Group>(static_cast<SymbolTable::Ident>(id), group);
    // Runs at once and not through m_pending, so the group is already registered and on the track
    // when GroupState starts to read its inside.
    m_project->execute(MediasStateUtil::addToTrack(m_track, group, start, "Group", id));
    return std::make_unique<GroupState>(group, m_project, parser());
}

// Creates the caption at its full media length, or at one tick when it may be trimmed outwards,
// and then fits it to the attributes.
std::unique_ptr<ParserState> MediasState::startCaption(char const* /*name*/, char const** attributes) {
    AttributeMap map = genMap<CaptionState>(attributes);
    auto const id = readValue<std::int32_t>(map["id"]);
    auto const start = readValue<long long>(map["start"]);
    // Needed here only when allowTrimOut is false. That flag is optional and counts as false when
    // absent, so by default the value is checked and used.
    auto const maxMediaDuration = readValue<double>(map["maxMediaDuration"]);
    bool const allowTrimOut = getAttr<bool>(map, "allowTrimOut", false);
    // A duration no count of frames can hold (or no number at all) is damage: turning it into one
    // would be undefined.
    if (!allowTrimOut && !(std::fabs(maxMediaDuration) < 0x1p63))
        throw ParserException("Caption maxMediaDuration \"" + map["maxMediaDuration"] + "\" is out of range.",
                              0, 0);
    // Only the chosen arm is evaluated, so with allowTrimOut set the unchecked maxMediaDuration is
    // never converted. Otherwise the fraction is dropped: 149.6 gives a length of 149.
    auto const length = allowTrimOut ? 1LL : static_cast<long long>(maxMediaDuration);
    auto const caption = std::make_shared<Caption>("test", CaptionData::Position(0), length,
                                                   std::weak_ptr<ThreadSafe const>(m_project), allowTrimOut);
    // Must come before the add command is made, as the caption still has its starting length,
    // which with allowTrimOut is a single tick.
    MediasStateUtil::trimAndScaleTemporalMedia(map, caption);
    parser()->symbolTable()->addSymbol<Caption>(static_cast<SymbolTable::Ident>(id), caption);
    // Added at once like a group, so CaptionState works on a caption that is already on the track.
    m_project->execute(MediasStateUtil::addToTrack(m_track, caption, start, "Caption", id));
    return std::make_unique<CaptionState>(m_project, caption, parser());
}

} // namespace VtMediaLib
