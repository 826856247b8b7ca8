// The project as the model implements it: owns the timeline, source bin, clipboard, command history,
// update queue, edge-modification handler and the lock, runs each command as one transaction and is
// itself the command handler whose primitives commands call. Made by `create`, held by shared pointer;
// edits come from one editing thread, reads from any thread under the lock.
#pragma once

#include "medialib/attributes/Cloneable.h"
#include "medialib/datatypes/VtObject.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/project/Project.h"
#include "medialib/project/UpdateQueue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {

class EdgeModCommandHandler;

class InternalProject : public VtObject,
                        public Cloneable,
                        public Project,
                        public CommandHandler,
                        public std::enable_shared_from_this<InternalProject> {
public:
    // The texts written at the head of the project document; never changed by the model.
    struct MetaData {
        std::string author;
        std::string version;
        std::string comment;
        std::string system;
        MetaData();
    };

    static std::shared_ptr<InternalProject> create(EditRate const& editRate);

    InternalProject& operator=(InternalProject const&) = delete;
    ~InternalProject() override;

    std::string description() const override;
    // A copy of the timeline and the command history, without source bin, clipboard or observers; it
    // shares this project's lock.
    InternalProject* clone() const override;

    // --- transactions ----------------------------------------------------------------------------------
    bool execute(std::shared_ptr<Command> command) override;
    bool update(std::shared_ptr<UpdateCommand> command) override;
    void undo() override;
    void redo() override;
    void combineLastCommands() override;
    void combineNextCommand() override;
    CommandHistoryState commandState() const override;
    void restoreCommandState(CommandHistoryState const& state) override;
    void attachCommandObserver(CommandObserver* observer) override;
    void detachCommandObserver(CommandObserver* observer) override;

    UpdateQueue::UpdateScope startUpdateScope();
    UpdateQueue::IgnoreScope startIgnoreUpdateScope();
    // Every command the history executes, undoes or redoes gets this handler from now on.
    void setCommandHandler(CommandHandler* handler);
    // How many executed commands the history keeps for undo: a negative limit keeps every one (a new
    // project's), 0 none, so that each command is let go once it has run. The parsing project follows.
    void setUndoLimit(std::int32_t limit);

    // --- sources ---------------------------------------------------------------------------------------
    void changeSourcesFile(std::shared_ptr<Source const> source, std::string const& path) override;
    void renameSourcesFile(std::shared_ptr<Source const> source, std::string const& name) override;
    void addSourceBinSentry(std::shared_ptr<SourceBinSentry> sentry) override;
    void dropSourceOffline(std::shared_ptr<Source const> source) override;
    void bringSourceOnline(std::shared_ptr<Source const> source) override;

    // --- command handler primitives --------------------------------------------------------------------
    std::shared_ptr<VisualMixer const> visualMixer() const override;
    std::shared_ptr<AudioMixer const> audioMixer() const override;
    std::shared_ptr<VisualMixer> newVisualMixer(float width, float height) override;
    std::shared_ptr<VisualMixer> newVisualMixer(std::shared_ptr<VisualMixer> mixer) override;
    std::shared_ptr<VisualMixer> removeVisualMixer() override;
    std::shared_ptr<AudioMixer> newAudioMixer(unsigned sampleRate, unsigned bitDepth,
                                              unsigned numChannels) override;
    std::shared_ptr<AudioMixer> newAudioMixer(std::shared_ptr<AudioMixer> mixer) override;
    std::shared_ptr<AudioMixer> removeAudioMixer() override;
    std::shared_ptr<Mixer> newMixer(std::string const& name) override;
    void newMixer(std::string const& name, std::shared_ptr<Mixer> mixer) override;
    void removeMixer(std::shared_ptr<Mixer> mixer) override;
    std::shared_ptr<VisualTrack> newVisualTrack(int index) override;
    std::shared_ptr<ImageTrack> newImageTrack(int index) override;
    std::shared_ptr<AudioTrack> newAudioTrack(int index) override;
    std::shared_ptr<Track> newTrack(std::shared_ptr<Mixer const> mixer, int index) override;
    std::shared_ptr<Track> addTrack(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track> track,
                                    int index) override;
    RemoveTrackInfo removeTrack(std::shared_ptr<Mixer const> mixer,
                                std::shared_ptr<Track const> track) override;
    void swapTrackOrder(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> first,
                        std::shared_ptr<Track const> second) override;
    void addMedia(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                  long long start) override;
    std::shared_ptr<RemovedMedia> removeMedia(std::shared_ptr<Track const> track,
                                              std::shared_ptr<Media const> media) override;
    void removeMedia(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                     long long start) override;
    void move(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
              long long offset) override;
    void trimStart(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                   long long offset) override;
    void trimEnd(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                 long long offset) override;
    double stretch(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                   double factor) override;
    double stretch(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media,
                   SafeRational factor) override;
    void addLink(std::shared_ptr<Media const> media, std::shared_ptr<Media const> linked) override;
    void removeLink(std::shared_ptr<Media const> media, std::shared_ptr<Media const> linked) override;
    void addEffect(std::shared_ptr<Effectable const> target, std::shared_ptr<Effect const> effect) override;
    void insertEffect(std::shared_ptr<Effectable const> target, std::shared_ptr<Effect const> effect,
                      int index) override;
    void swapEffectOrder(std::shared_ptr<Effectable const> target, int first, int second) override;
    std::pair<std::shared_ptr<Effect>, int> removeEffect(std::shared_ptr<Effectable const> target,
                                                         std::shared_ptr<Effect const> effect) override;
    void changeEffectParameterRange(std::shared_ptr<Effect const> effect, Range<RationalTime> range) override;
    void moveParameterKeyFrame(std::shared_ptr<Parametric const> owner,
                               std::shared_ptr<ParameterInterface const> parameter, SafeRational from,
                               SafeRational to) override;
    std::shared_ptr<Source const> loadSource(std::string const& path) override;
    void loadSource(std::shared_ptr<Source const> source) override;
    void unloadSource(std::shared_ptr<Source const> source) override;
    std::shared_ptr<Source const> loadedSource(std::string const& path) const override;
    bool holdsSource(std::shared_ptr<Source const> const& source) const override;
    void addClipping(std::shared_ptr<Clipping> clipping) override;
    void removeClipping(std::shared_ptr<Clipping> clipping) override;
    EdgeModCommandHandler* edgeModCommandHandler() override;
    void addVectorNodeChild(refcount_ptr<VectorNode const> parent, refcount_ptr<VectorNode> child) override;
    refcount_ptr<VectorNode> removeVectorNodeChild(refcount_ptr<VectorNode const> parent,
                                                   refcount_ptr<VectorNode const> child) override;
    std::shared_ptr<MediaState> mediaState(std::shared_ptr<Media const> media) override;
    void restoreMediaState(std::shared_ptr<Media const> media, std::shared_ptr<MediaState> state) override;

    // The CommandHandler's key-frame templates stay reachable beside the primitive of the same name.
    using CommandHandler::moveParameterKeyFrame;

    // --- members ---------------------------------------------------------------------------------------
    std::shared_ptr<Timeline const> timeline() const override;
    std::shared_ptr<SourceBin const> sourceBin() const override;
    std::shared_ptr<CommandHistory const> commandHistory() const override;
    std::shared_ptr<ClipBoard> clipBoard() override;
    EditRate editRate() const override;
    ReadWriteMutex& mutex() const override;
    MetaData const& metaData() const { return m_metaData; }

    // --- document root ---------------------------------------------------------------------------------
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

    std::shared_ptr<Project> parsingProject(std::shared_ptr<Timeline const> timeline,
                                            std::shared_ptr<SourceBin const> sourceBin) override;
    // Fake executions nest: each end closes the latest begin.
    void beginFakeExecute() override;
    void endFakeExecute() override;

protected:
    explicit InternalProject(EditRate const& editRate);
    InternalProject(InternalProject const& other);
    void init();

private:
    // Every execute, undo and redo: observers are told before and after (only when `tellObservers`),
    // and `step` runs under the write lock inside an update scope and a notification delay.
    template <class Step>
    void transaction(std::shared_ptr<Command> const& told, bool tellObservers, Step&& step);

    std::shared_ptr<Timeline> m_timeline;
    std::shared_ptr<SourceBin> m_sourceBin;
    std::shared_ptr<CommandHistory> m_commandHistory;
    std::shared_ptr<ClipBoard> m_clipBoard;
    std::shared_ptr<InternalProject> m_parsingProject;
    EditRate m_editRate;
    MetaData m_metaData;
    std::shared_ptr<ReadWriteMutex> m_mutex;
    std::vector<CommandObserver*> m_commandObservers;
    std::unique_ptr<EdgeModCommandHandler> m_edgeModCommandHandler;
    bool m_combineNext = false;
    std::unique_ptr<UpdateQueue> m_updateQueue;
    std::vector<std::unique_ptr<UpdateQueue::UpdateScope>> m_fakeExecuteScopes;
};

} // namespace VtMediaLib
