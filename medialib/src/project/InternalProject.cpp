/*
 * Builds a project and carries out the changes that commands make to it. execute, undo, redo and
 * restoreCommandState run through one transaction template, which takes the write lock and holds
 * updates back until the history has done its step. The edit methods further down forward to the
 * timeline, tracks, clips and bins and take no write lock themselves, so they depend on the
 * transaction around them. The mutex is held by shared pointer: a copy and the parsing project
 * lock together with their project.
 */
#include "medialib/project/InternalProject.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/clipbin/ClipBoard.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/Command.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/CommandObserver.h"
#include "medialib/commands/UpdateCommand.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/datatypes/Version.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/project/AddMediaGuard.h"
#include "medialib/project/DefaultEdgeModCommandHandler.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/ImageTrack.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaState.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"
#include "medialib/vector/VectorNode.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace VtMediaLib {

namespace {

// Drops the const with which project objects are passed in. The result shares ownership with the
// argument, and null stays null, so callers that accept null must test before they dereference.
template <class T> std::shared_ptr<T> editable(std::shared_ptr<T const> const& object) {
    return std::const_pointer_cast<T>(object);
}

} // namespace

// --- creation -------------------------------------------------------------------------------------------

std::shared_ptr<Project> Project::create(EditRate const& editRate) {
    return InternalProject::create(editRate);
}

std::shared_ptr<Project> Project::create(unsigned numerator, unsigned denominator) {
    return create(EditRate(numerator, denominator));
}

InternalProject::MetaData::MetaData() : version(Version::s_stringVal) {}

// init has to wait until the shared pointer exists, because it calls shared_from_this, which
// throws std::bad_weak_ptr while no shared pointer owns the object. Until init has run, the
// timeline, source bin and clip board are null.
std::shared_ptr<InternalProject> InternalProject::create(EditRate const& editRate) {
    std::shared_ptr<InternalProject> project(new InternalProject(editRate));
    project->init();
    return project;
}

InternalProject::InternalProject(EditRate const& editRate)
    : m_commandHistory(std::make_shared<CommandHistory>(static_cast<CommandHandler*>(this))),
      m_editRate(editRate), m_mutex(std::make_shared<ReadWriteMutex>()),
      m_edgeModCommandHandler(std::make_unique<DefaultEdgeModCommandHandler>()),
      m_updateQueue(std::make_unique<UpdateQueue>(static_cast<CommandHandler*>(this))) {}

// Copies the timeline and the history but shares the mutex, so a lock taken on either project also
// shuts out users of the other. The update queue is made new, as it must point to this object. The
// enable_shared_from_this base is default-constructed: ownership does not carry over.
InternalProject::InternalProject(InternalProject const& other)
    : XMLIdentified(), VtObject(), Cloneable(), Project(),
      CommandHandler(), std::enable_shared_from_this<InternalProject>(),
      m_timeline(sharedClone(other.m_timeline)),
      m_commandHistory(std::shared_ptr<CommandHistory>(other.m_commandHistory->clone())),
      m_editRate(other.m_editRate), m_mutex(other.m_mutex),
      m_edgeModCommandHandler(std::make_unique<DefaultEdgeModCommandHandler>()),
      m_updateQueue(std::make_unique<UpdateQueue>(static_cast<CommandHandler*>(this))) {
    m_commandHistory->setCommandHandler(this);
}

// The children get weak pointers back to the project. The project owns them through shared
// pointers, so strong pointers back would form a cycle that keeps both sides alive for good.
void InternalProject::init() {
    std::shared_ptr<InternalProject> const self = shared_from_this();
    m_sourceBin = std::make_shared<SourceBin>(std::weak_ptr<ThreadSafe const>(self),
                                              std::weak_ptr<ProjectEditRate const>(self));
    m_timeline = std::make_shared<Timeline>(std::weak_ptr<ThreadSafe const>(self));
    m_clipBoard = std::make_shared<ClipBoard>(std::weak_ptr<ThreadSafe const>(self));
}

InternalProject::~InternalProject() {
    // Pending updates go unrun, also when an open fake execution closes with the project.
    m_updateQueue->stopIgnoreScope();
    // The held scopes are closed in the destructor body, where the queue they belong to still
    // exists; left to member destruction, that would hang on the order in which the members are
    // declared.
    m_fakeExecuteScopes.clear();
}

std::string InternalProject::description() const {
    return {};
}

InternalProject* InternalProject::clone() const {
    return new InternalProject(*this);
}

// --- transactions ---------------------------------------------------------------------------------------

template <class Step>
void InternalProject::transaction(std::shared_ptr<Command> const& told, bool tellObservers, Step&& step) {
    // A copy, so that an observer may attach or detach observers while it is told.
    std::vector<CommandObserver*> const observers =
        tellObservers ? m_commandObservers : std::vector<CommandObserver*>();
    // Observers hear of the command before this function takes the lock. The copied list fixes who
    // is told: an observer detached during this round is still called and must live until the
    // round ends, and one attached now first hears of the next transaction.
    for (CommandObserver* observer : observers)
        observer->preCommandNotify(told);

    // Held to the end of the function, hence also while the update scope closes and while
    // postCommandNotify is called. An observer in postCommandNotify therefore sees the project
    // before another thread can change it.
    ReadWriteMutex::ScopedWriteLock lock(mutex());
    {
        // Destruction runs in reverse order, so the notification delay ends first and the update
        // scope closes after it, both still under the write lock and also when step throws.
        UpdateQueue::UpdateScope const updates = m_updateQueue->updateScope();
        NotifyDelay const delay;
        step();
    }
    for (CommandObserver* observer : observers)
        observer->postCommandNotify();
}

// The combine comes after the execute, as it works on the commands last recorded, and it calls the
// history directly because the write lock is already held. A pending request is used up whether
// the history returns true or false; if the history throws, the request stays set for the next
// command.
bool InternalProject::execute(std::shared_ptr<Command> command) {
    bool done = false;
    transaction(command, true, [&] {
        done = m_commandHistory->execute(command);
        if (m_combineNext) {
            m_commandHistory->combineLastCommands();
            m_combineNext = false;
        }
    });
    return done;
}

// Bypasses the transaction: no lock is taken and no observer is told here, and the queue decides
// when the command runs. The true result means that the command was handed over, not that it has
// succeeded.
bool InternalProject::update(std::shared_ptr<UpdateCommand> command) {
    m_updateQueue->update(std::move(command));
    return true;
}

// Observers get a null command for undo and redo, so preCommandNotify must cope with null.
void InternalProject::undo() {
    transaction(nullptr, true, [&] { m_commandHistory->undo(); });
}

void InternalProject::redo() {
    transaction(nullptr, true, [&] { m_commandHistory->redo(); });
}

void InternalProject::combineLastCommands() {
    ReadWriteMutex::ScopedWriteLock lock(mutex());
    m_commandHistory->combineLastCommands();
}

// Only sets a flag. With A and B recorded, a call here followed by execute(C) runs C and then asks
// the history to combine its last commands. Repeated calls before that execute count as one.
void InternalProject::combineNextCommand() {
    m_combineNext = true;
}

// The parsing project keeps a history of its own, so the limit is passed on to keep both equal.
// One lock covers both, as they share the mutex.
void InternalProject::setUndoLimit(std::int32_t limit) {
    ReadWriteMutex::ScopedWriteLock lock(mutex());
    m_commandHistory->setUndoLimit(limit);
    if (m_parsingProject)
        m_parsingProject->m_commandHistory->setUndoLimit(limit);
}

CommandHistoryState InternalProject::commandState() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_commandHistory->state();
}

// No observer gets the pre and post calls here. commandStateRestored is sent instead, after
// transaction has returned and released its write lock, so an observer may then call methods that
// lock, such as commandState.
void InternalProject::restoreCommandState(CommandHistoryState const& state) {
    transaction(nullptr, false, [&] { m_commandHistory->restoreState(state); });
    // A copy, as in a transaction: an observer may attach or detach observers while it is told.
    std::vector<CommandObserver*> const observers = m_commandObservers;
    for (CommandObserver* observer : observers)
        observer->commandStateRestored();
}

// The list stores plain pointers and owns nothing, so an observer has to detach before it is
// destroyed. Duplicates are not filtered: attached twice, an observer is told twice per
// transaction, and a single detach removes both entries.
void InternalProject::attachCommandObserver(CommandObserver* observer) {
    m_commandObservers.push_back(observer);
}

void InternalProject::detachCommandObserver(CommandObserver* observer) {
    m_commandObservers.erase(std::remove(m_commandObservers.begin(), m_commandObservers.end(), observer),
                             m_commandObservers.end());
}

UpdateQueue::UpdateScope InternalProject::startUpdateScope() {
    return m_updateQueue->updateScope();
}

UpdateQueue::IgnoreScope InternalProject::startIgnoreUpdateScope() {
    return m_updateQueue->ignoreScope();
}

void InternalProject::setCommandHandler(CommandHandler* handler) {
    m_commandHistory->setCommandHandler(handler);
}

// The scope is moved to the heap so that it stays open after this function returns. Calls nest,
// and each needs its own endFakeExecute, or its scope stays open until the project is destroyed.
void InternalProject::beginFakeExecute() {
    m_fakeExecuteScopes.push_back(std::make_unique<UpdateQueue::UpdateScope>(m_updateQueue->updateScope()));
}

// Closes the scope opened last; a call with none open is ignored.
void InternalProject::endFakeExecute() {
    if (m_fakeExecuteScopes.empty())
        return;
    // Off the list before it closes, so that a failing update leaves no closed scope behind.
    std::unique_ptr<UpdateQueue::UpdateScope> held = std::move(m_fakeExecuteScopes.back());
    m_fakeExecuteScopes.pop_back();
    // The updates run in the scope's destructor, and one that fails must leave this function, which it
    // could not from inside the pointer's reset (noexcept). A delete passes it on and frees the scope
    // all the same; the scope itself still knows whether another failure was unwinding when it opened.
    delete held.release();
}

// One helper project is made on first use and then pointed at new objects on each call. A pointer
// from an earlier call is the same object, so it too now shows the timeline and bin passed last.
std::shared_ptr<Project> InternalProject::parsingProject(std::shared_ptr<Timeline const> timeline,
                                                         std::shared_ptr<SourceBin const> sourceBin) {
    if (!m_parsingProject) {
        m_parsingProject = create(m_editRate);
        // create has given the helper a mutex of its own. Replacing it before the helper is handed
        // out makes both projects lock the same one; otherwise a timeline could be read through
        // one project while the other edits it.
        m_parsingProject->m_mutex = m_mutex;
        m_parsingProject->m_commandHistory->setUndoLimit(m_commandHistory->undoLimit());
    }
    m_parsingProject->m_timeline = editable(timeline);
    m_parsingProject->m_sourceBin = editable(sourceBin);
    return m_parsingProject;
}

// --- members --------------------------------------------------------------------------------------------

std::shared_ptr<Timeline const> InternalProject::timeline() const {
    return safeAccessor(m_timeline);
}

std::shared_ptr<SourceBin const> InternalProject::sourceBin() const {
    return safeAccessor(m_sourceBin);
}

std::shared_ptr<CommandHistory const> InternalProject::commandHistory() const {
    return safeAccessor(m_commandHistory);
}

std::shared_ptr<ClipBoard> InternalProject::clipBoard() {
    return safeAccessor(m_clipBoard);
}

ProjectEditRate::EditRate InternalProject::editRate() const {
    return safeAccessor(m_editRate);
}

ReadWriteMutex& InternalProject::mutex() const {
    return *m_mutex;
}

// --- sources of the project -----------------------------------------------------------------------------

void InternalProject::changeSourcesFile(std::shared_ptr<Source const> source, std::string const& path) {
    m_sourceBin->changeSourcesFile(editable(source), path);
}

void InternalProject::renameSourcesFile(std::shared_ptr<Source const> source, std::string const& name) {
    m_sourceBin->renameSourcesFile(editable(source), name);
}

void InternalProject::addSourceBinSentry(std::shared_ptr<SourceBinSentry> sentry) {
    m_sourceBin->addSentry(std::move(sentry));
}

void InternalProject::dropSourceOffline(std::shared_ptr<Source const> source) {
    editable(source)->dropOffline();
}

void InternalProject::bringSourceOnline(std::shared_ptr<Source const> source) {
    editable(source)->bringOnline();
}

// --- mixers and tracks ----------------------------------------------------------------------------------

std::shared_ptr<VisualMixer const> InternalProject::visualMixer() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return std::as_const(*m_timeline).visualMixer();
}

std::shared_ptr<AudioMixer const> InternalProject::audioMixer() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return std::as_const(*m_timeline).audioMixer();
}

std::shared_ptr<VisualMixer> InternalProject::newVisualMixer(float width, float height) {
    return m_timeline->newVisualMixer(width, height);
}

std::shared_ptr<VisualMixer> InternalProject::newVisualMixer(std::shared_ptr<VisualMixer> mixer) {
    return m_timeline->newVisualMixer(std::move(mixer));
}

std::shared_ptr<VisualMixer> InternalProject::removeVisualMixer() {
    return m_timeline->removeVisualMixer();
}

std::shared_ptr<AudioMixer> InternalProject::newAudioMixer(unsigned sampleRate, unsigned bitDepth,
                                                           unsigned numChannels) {
    return m_timeline->newAudioMixer(sampleRate, bitDepth, numChannels);
}

std::shared_ptr<AudioMixer> InternalProject::newAudioMixer(std::shared_ptr<AudioMixer> mixer) {
    return m_timeline->newAudioMixer(std::move(mixer));
}

std::shared_ptr<AudioMixer> InternalProject::removeAudioMixer() {
    return m_timeline->removeAudioMixer();
}

std::shared_ptr<Mixer> InternalProject::newMixer(std::string const& name) {
    auto mixer = std::make_shared<GenericMixer>(m_timeline->projectMutex());
    m_timeline->addMixer(name, mixer);
    return mixer;
}

void InternalProject::newMixer(std::string const& name, std::shared_ptr<Mixer> mixer) {
    m_timeline->addMixer(name, std::move(mixer));
}

void InternalProject::removeMixer(std::shared_ptr<Mixer> mixer) {
    m_timeline->removeMixer(mixer);
}

// visualMixer takes the read lock and releases it before newTrack runs. Inside a transaction this
// thread already holds the write lock, so the mutex has to allow that nested read lock.
std::shared_ptr<VisualTrack> InternalProject::newVisualTrack(int index) {
    return m_timeline->newTrack<VisualTrack>(editable(visualMixer()), index);
}

std::shared_ptr<ImageTrack> InternalProject::newImageTrack(int index) {
    return m_timeline->newTrack<ImageTrack>(editable(visualMixer()), index);
}

std::shared_ptr<AudioTrack> InternalProject::newAudioTrack(int index) {
    return m_timeline->newTrack<AudioTrack>(editable(audioMixer()), index);
}

// The track type follows from which mixer is passed, not from its class: the project's visual
// mixer gives a VisualTrack, its audio mixer an AudioTrack, another mixer a plain Track. The null
// test matters when the project has no visual mixer: null would then equal null and yield a
// VisualTrack.
std::shared_ptr<Track> InternalProject::newTrack(std::shared_ptr<Mixer const> mixer, int index) {
    std::shared_ptr<Mixer> const target = editable(mixer);
    if (mixer && mixer == std::shared_ptr<Mixer const>(visualMixer()))
        return m_timeline->newTrack<VisualTrack>(target, index);
    if (mixer && mixer == std::shared_ptr<Mixer const>(audioMixer()))
        return m_timeline->newTrack<AudioTrack>(target, index);
    return m_timeline->newTrack<Track>(target, index);
}

std::shared_ptr<Track> InternalProject::addTrack(std::shared_ptr<Mixer const> mixer,
                                                 std::shared_ptr<Track> track, int index) {
    m_timeline->addTrack(editable(mixer), track, index);
    return track;
}

// The mixer argument is not used: the track is removed from the mixer it currently belongs to. The
// parent is a weak pointer, so a track whose mixer is gone is refused just like one without a
// mixer.
RemoveTrackInfo InternalProject::removeTrack(std::shared_ptr<Mixer const>,
                                             std::shared_ptr<Track const> track) {
    std::shared_ptr<Mixer> const parent = editable(track->parentMixer().lock());
    if (!parent)
        throw ValueException<std::shared_ptr<Track const>>("trying to remove a track not on mixer", track);
    return m_timeline->removeTrack(parent, track);
}

void InternalProject::swapTrackOrder(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> first,
                                     std::shared_ptr<Track const> second) {
    editable(mixer)->swapTrackOrder(first, second);
}

// --- clips and links ------------------------------------------------------------------------------------

void InternalProject::addMedia(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                               long long start) {
    // The guard comes before the track is touched, so if it throws, the track has not changed.
    AddMediaGuard::instance()->performGuard(m_sourceBin, media);
    editable(track)->addMedia(editable(media), start);
}

namespace {

std::shared_ptr<Track> parentOf(std::shared_ptr<Media const> const& media) {
    return std::const_pointer_cast<Track>(media->parentTrack().lock());
}

void checkParentTrack(std::shared_ptr<Media const> const& media) {
    if (!parentOf(media))
        throw VtMediaLibException("attempting to remove with null parent");
}

// The clips linked with `media`, one level deep, in link order. A link whose clip is gone is refused:
// the removal could not put such a group back together.
std::vector<std::shared_ptr<Media const>> linkedWith(std::shared_ptr<Media const> const& media) {
    std::vector<std::shared_ptr<Media const>> linked;
    for (auto it = media->linkBegin(); it != media->linkEnd(); ++it) {
        std::shared_ptr<Media const> other = it->lock();
        if (!other)
            throw VtMediaLibException("attempting to remove with null parent");
        linked.push_back(std::move(other));
    }
    return linked;
}

// The track is looked up before the removal and stored with the clip, so the list tells which
// track each clip came from even once the clip has left it.
void removeSingleMedia(CommandHandler::RemovedMedia& removed, std::shared_ptr<Media const> const& media) {
    std::shared_ptr<Track> const track = parentOf(media);
    if (!track)
        throw VtMediaLibException("trying to remove a media that is already removed");
    track->removeMedia(editable(media), false);
    removed.emplace_back(media, track);
}

} // namespace

// The track argument is only tested for null; each clip is taken off its own parent track. Expired
// links and missing parents are checked before the first removal, so a group refused for them
// stays whole. The linked clips go first, in link order, and media last: for A linked with B and C
// the list reads B, C, A. Links of B and C are not followed.
std::shared_ptr<CommandHandler::RemovedMedia>
InternalProject::removeMedia(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media) {
    if (!track)
        throw VtMediaLibException("attempting to remove a media with a null track");
    std::vector<std::shared_ptr<Media const>> const linked = linkedWith(media);
    checkParentTrack(media);
    for (auto const& other : linked)
        checkParentTrack(other);

    auto removed = std::make_shared<RemovedMedia>();
    for (auto const& other : linked)
        removeSingleMedia(*removed, other);
    removeSingleMedia(*removed, media);
    return removed;
}

// Takes off this one clip alone: links are not followed, and the unnamed track argument is not
// used. The start is set after the removal, through ParentlessMedia, the route used here for clips
// without a track.
void InternalProject::removeMedia(std::shared_ptr<Track const>, std::shared_ptr<Media const> media,
                                  long long start) {
    std::shared_ptr<Track> const track = parentOf(media);
    if (!track)
        throw VtMediaLibException("attempting to remove with null parent");
    std::shared_ptr<Media> const clip = editable(media);
    track->removeMedia(clip, false);
    ParentlessMedia(clip).setTrackStart(start);
}

namespace {
Track& requireTrack(std::shared_ptr<Track const> const& track) {
    if (!track)
        throw VtMediaLibException("attempting to edit a media with a null track");
    return const_cast<Track&>(*track);
}
} // namespace

void InternalProject::move(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                           long long offset) {
    requireTrack(track).move(media, offset, true);
}

// Unlike move and stretch, this accepts a null track and then applies the offset through
// ParentlessMedia. The branch goes by the argument, not by the clip's own parent. trimEnd follows
// the same rule.
void InternalProject::trimStart(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                                long long offset) {
    if (track)
        editable(track)->trimStart(media, offset, true);
    else
        ParentlessMedia(editable(media)).trimStart(offset);
}

void InternalProject::trimEnd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                              long long offset) {
    if (track)
        editable(track)->trimEnd(media, offset, true);
    else
        ParentlessMedia(editable(media)).trimEnd(offset);
}

double InternalProject::stretch(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                                double factor) {
    return requireTrack(track).stretch(media, factor, true);
}

// The track is given the exact fraction, and only its answer is turned into a double, so a result
// such as 1/3 comes back rounded.
double InternalProject::stretch(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                                SafeRational factor) {
    return requireTrack(track).stretch(media, factor, true).asDouble();
}

void InternalProject::addLink(std::shared_ptr<Media const> media, std::shared_ptr<Media const> linked) {
    editable(media)->addLink(editable(linked));
}

void InternalProject::removeLink(std::shared_ptr<Media const> media, std::shared_ptr<Media const> linked) {
    editable(media)->removeLink(editable(linked));
}

std::shared_ptr<MediaState> InternalProject::mediaState(std::shared_ptr<Media const> media) {
    return media->state();
}

// A null state is accepted and does nothing. The parent is looked up now, not when the state was
// taken, so a clip that is on a track at this moment is restored through that track, and a clip
// without one restores itself.
void InternalProject::restoreMediaState(std::shared_ptr<Media const> media,
                                        std::shared_ptr<MediaState> state) {
    if (!state)
        return;
    std::shared_ptr<Track> const track = parentOf(media);
    if (track)
        track->restoreMediaState(editable(media), state);
    else
        editable(media)->restoreState(state);
}

// --- effects, key frames, vector nodes ------------------------------------------------------------------

void InternalProject::addEffect(std::shared_ptr<Effectable const> target,
                                std::shared_ptr<Effect const> effect) {
    editable(target)->addEffect(editable(effect));
}

void InternalProject::insertEffect(std::shared_ptr<Effectable const> target,
                                   std::shared_ptr<Effect const> effect, int index) {
    editable(target)->insertEffect(editable(effect), index);
}

void InternalProject::swapEffectOrder(std::shared_ptr<Effectable const> target, int first, int second) {
    editable(target)->swapEffectOrder(first, second);
}

std::pair<std::shared_ptr<Effect>, int>
InternalProject::removeEffect(std::shared_ptr<Effectable const> target,
                              std::shared_ptr<Effect const> effect) {
    return editable(target)->removeEffect(effect);
}

void InternalProject::changeEffectParameterRange(std::shared_ptr<Effect const> effect,
                                                 Range<RationalTime> range) {
    editable(effect)->setParameterRange(range);
}

void InternalProject::moveParameterKeyFrame(std::shared_ptr<Parametric const> owner,
                                            std::shared_ptr<ParameterInterface const> parameter,
                                            SafeRational from, SafeRational to) {
    editable(owner)->moveKeyFrameOfParam(editable(parameter), from, to);
}

void InternalProject::addVectorNodeChild(refcount_ptr<VectorNode const> parent,
                                         refcount_ptr<VectorNode> child) {
    parent->addChild(child);
}

refcount_ptr<VectorNode> InternalProject::removeVectorNodeChild(refcount_ptr<VectorNode const> parent,
                                                                refcount_ptr<VectorNode const> child) {
    // Held here so that the node outlives the parent's dropped reference.
    refcount_ptr<VectorNode> const kept(const_cast<VectorNode*>(child.get()));
    parent->removeChild(child.get());
    return kept;
}

// --- sources and clippings ------------------------------------------------------------------------------

std::shared_ptr<Source const> InternalProject::loadSource(std::string const& path) {
    return m_sourceBin->loadFile(path);
}

void InternalProject::loadSource(std::shared_ptr<Source const> source) {
    m_sourceBin->addSource(editable(source));
}

// The timeline is asked first, so a source still in use is refused before the bin changes. The
// clips that use it have to be removed earlier.
void InternalProject::unloadSource(std::shared_ptr<Source const> source) {
    if (m_timeline->hasInstanceOf(source))
        throw ValueException<std::shared_ptr<Source const>>(
            "unable to remove a source that still has instances on the timeline.", source);
    m_sourceBin->removeSource(source);
}

std::shared_ptr<Source const> InternalProject::loadedSource(std::string const& path) const {
    return m_sourceBin->findAssociatedSource(path);
}

bool InternalProject::holdsSource(std::shared_ptr<Source const> const& source) const {
    return m_sourceBin->containsSource(source);
}

void InternalProject::addClipping(std::shared_ptr<Clipping> clipping) {
    m_clipBoard->addClipping(std::move(clipping));
}

void InternalProject::removeClipping(std::shared_ptr<Clipping> clipping) {
    m_clipBoard->removeClipping(std::move(clipping));
}

// The project keeps ownership, so the pointer is valid only while this project lives. A clone has
// a handler of its own.
EdgeModCommandHandler* InternalProject::edgeModCommandHandler() {
    return m_edgeModCommandHandler.get();
}

// --- document root --------------------------------------------------------------------------------------

void InternalProject::xmlName(XMLOptions& options) const {
    options.outStream() << "Project";
}

void InternalProject::xmlAttributes(XMLOptions& options) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    options.outStream() << "editRate=\"" << m_editRate.numerator() << '/' << m_editRate.denominator()
                        << "\" version=\"" << xmlEscape(m_metaData.version) << '"';
}

// Author, comment and system go through xmlEscape, since a bare ampersand in them would break the
// document. The read lock is held over the whole body, so the metadata, source bin and timeline
// written come from one state of the project.
void InternalProject::xmlBody(XMLOptions& options, int indent) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    std::ostream& out = options.outStream();
    out << genIndent(indent) << "<Author>" << xmlEscape(m_metaData.author) << "</Author>\n";
    out << genIndent(indent) << "<Comment>" << xmlEscape(m_metaData.comment) << "</Comment>\n";
    out << genIndent(indent) << "<System>" << xmlEscape(m_metaData.system) << "</System>\n";
    if (m_sourceBin)
        m_sourceBin->toXML(options, indent, std::string());
    if (m_timeline)
        m_timeline->toXML(options, indent, std::string());
}

} // namespace VtMediaLib
