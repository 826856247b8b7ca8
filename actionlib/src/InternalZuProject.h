// The extended project: wraps the model's InternalProject and registers itself as its command
// handler, so every primitive edit of every command passes through here. Clip and track primitives
// carry their clips' actions to and from the graveyard; the action primitives create, file, move,
// trim and remove actions with their keyframes. Owns the bins, the graveyard, the value enforcers
// and the action refresher. Made by create (shared pointer); primitives run inside the model
// project's transactions, on the editing thread, under its write lock.
#pragma once

#include "actionlib/ZuCommandHandler.h"
#include "actionlib/ZuProject.h"
#include "medialib/commands/CommandObserver.h"
#include "medialib/project/CommandHandler.h"

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace VtMediaLib {
class InternalProject;
}

namespace ZuMediaLib {

// The three are only declared here, which suffices for pointers and references. Destroying a
// unique_ptr<ValueEnforcer> needs the complete type, so the destructor and constructor bodies
// belong in a source file that includes its definition.
class ActionGraveyard;
class ActionRefresher;
class ValueEnforcer;

// shared_from_this works only while a shared_ptr owns the object. The private constructor and the
// create functions keep to that rule; an instance placed on the stack or held by a plain pointer
// would break it.
class InternalZuProject : public ZuProject,
                          public ZuCommandHandler,
                          public VtMediaLib::CommandHandler,
                          public std::enable_shared_from_this<InternalZuProject>,
                          public VtMediaLib::CommandObserver {
public:
    using BinList = std::list<std::shared_ptr<ActionBin>>;
    using ConstBinList = std::list<std::shared_ptr<ActionBin const>>;
    using RangePtr = std::shared_ptr<ParameterRange>;

    static std::shared_ptr<InternalZuProject> create(std::uint32_t numerator, std::uint32_t denominator);
    // The project must be the model's InternalProject.
    static std::shared_ptr<InternalZuProject> create(std::shared_ptr<VtMediaLib::Project> const& project);

    // Copying is ruled out because a copy would wrap the same model project, and the first of the
    // two to be destroyed would hand back the primitives the other still relies on. Deleting the
    // copy operations also suppresses the implicit moves, so std::move on a project does not
    // compile either.
    InternalZuProject(InternalZuProject const&) = delete;
    InternalZuProject& operator=(InternalZuProject const&) = delete;
    // Hands the model project its own primitives back and stops observing it, so that it stays
    // usable on its own.
    ~InternalZuProject() override;

    // Kept apart from the constructor: while a constructor runs, no shared_ptr owns the object
    // yet, so shared_from_this cannot be used there.
    void init();

    // Returns a reference to the member, not a new owner. Copy the pointer if it has to outlive
    // this object.
    std::shared_ptr<VtMediaLib::InternalProject> const& modelProject() const { return m_project; }
    std::shared_ptr<ActionBin> actionBinForAction(ActionPtr const& action) const;
    // Ordinary, zoom-and-pan, audio.
    BinList actionBins();
    // Builds a separate list because a list of pointers to mutable bins does not convert to a list
    // of pointers to const ones; the elements are converted one by one. Both overloads return by
    // value, so adding to or erasing from the result leaves the project's own bins in place.
    ConstBinList actionBins() const;
    // Dereferences the pointer unchecked, so m_graveyard must be set before the first call.
    // Callers get a const view; changes to the graveyard are left to the class itself.
    ActionGraveyard const& graveyard() const { return *m_graveyard; }
    // Gives mutable access even from a const project, since the constness of a smart pointer does
    // not pass on to what it points at.
    ActionRefresher& refresher() const { return *m_refresher; }

    // --- XML ---------------------------------------------------------------------------------------
    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

    // --- the model project's operations, forwarded -------------------------------------------------
    bool execute(std::shared_ptr<VtMediaLib::Command> command) override;
    // As with execute, the command goes to the model project, and its primitive edits then come
    // back into the primitives declared below, because this object is the registered command
    // handler.
    bool update(std::shared_ptr<VtMediaLib::UpdateCommand> command) override;
    void undo() override;
    void redo() override;
    void combineLastCommands() override;
    void combineNextCommand() override;
    VtMediaLib::CommandHistoryState commandState() const override;
    // Takes what commandState returned, so a caller can note the history's position, run further
    // commands and then go back to the noted state.
    void restoreCommandState(VtMediaLib::CommandHistoryState const& state) override;
    // Observers are passed as plain pointers, which do not keep them alive. An observer has to be
    // detached before it is destroyed.
    void attachCommandObserver(VtMediaLib::CommandObserver* observer) override;
    void detachCommandObserver(VtMediaLib::CommandObserver* observer) override;
    // The timeline, source bin and history come back as pointers to const: callers can read them,
    // but edits have to go through commands.
    std::shared_ptr<VtMediaLib::Timeline const> timeline() const override;
    std::shared_ptr<VtMediaLib::SourceBin const> sourceBin() const override;
    std::shared_ptr<VtMediaLib::CommandHistory const> commandHistory() const override;
    std::shared_ptr<VtMediaLib::ClipBoard> clipBoard() override;
    void changeSourcesFile(std::shared_ptr<VtMediaLib::Source const> source,
                           std::string const& path) override;
    void renameSourcesFile(std::shared_ptr<VtMediaLib::Source const> source,
                           std::string const& name) override;
    void addSourceBinSentry(std::shared_ptr<VtMediaLib::SourceBinSentry> sentry) override;
    void dropSourceOffline(std::shared_ptr<VtMediaLib::Source const> source) override;
    void bringSourceOnline(std::shared_ptr<VtMediaLib::Source const> source) override;
    std::shared_ptr<VtMediaLib::Project>
    parsingProject(std::shared_ptr<VtMediaLib::Timeline const> timeline,
                   std::shared_ptr<VtMediaLib::SourceBin const> sourceBin) override;
    // Opens a bracket that endFakeExecute closes. No scope guard is offered here, so a caller that
    // leaves early, by return or exception, still has to make the closing call.
    void beginFakeExecute() override;
    void endFakeExecute() override;
    // Returns a mutable reference from a const method, so that code holding only a const project
    // can still take the lock for reading.
    VtMediaLib::ReadWriteMutex& mutex() const override;
    EditRate editRate() const override;

    // --- the extended project's own ----------------------------------------------------------------
    bool zuExecute(std::shared_ptr<ZuCommand> command) override;
    bool zuUpdate(std::shared_ptr<ZuUpdateCommand> command) override;
    // The bin accessors hand out owning pointers, so a bin a caller keeps can outlive the project.
    // They also give mutable access from a const method.
    std::shared_ptr<ActionBin> actionBin() const override { return m_actionBin; }
    std::shared_ptr<ActionBin> afActionBin() const override { return m_afActionBin; }
    std::shared_ptr<ActionBin> audioActionBin() const override { return m_audioActionBin; }
    std::shared_ptr<EdgeTransitionBin> videoEdgeTransitionBin() const override {
        return m_videoEdgeTransitionBin;
    }
    std::shared_ptr<EdgeTransitionBin> audioEdgeTransitionBin() const override {
        return m_audioEdgeTransitionBin;
    }
    void parserAddAction(std::shared_ptr<ActionBin const> bin, std::shared_ptr<Action const> action) override;
    // Takes no bin, unlike parserAddAction, so the bin to remove from has to be found from the
    // action itself.
    virtual void parserRemoveAction(std::shared_ptr<Action const> action);

    // --- action primitives -------------------------------------------------------------------------
    std::shared_ptr<Action> createAction(MediaPtr clip, ActionDescription const& description,
                                         ClipRange const& range) override;
    void refreshAction(ActionPtr action) override;
    // Creates and files in one step, where createAction, which takes no bin, only makes the
    // action. The bin is named by a pointer to const, so a command needs no mutable access to it.
    std::shared_ptr<Action> addAction(MediaPtr clip, std::shared_ptr<ActionBin const> bin,
                                      ActionDescription const& description, ClipRange const& range) override;
    // Files an action that already exists. With the bin returned by removeAction it puts a removed
    // action back: keep bin = removeAction(a), then call addAction(bin, a).
    void addAction(std::shared_ptr<ActionBin const> bin, ActionPtr action) override;
    // The offset is relative, not a target position, and is an exact fraction, unlike the
    // whole-number offsets of the clip primitives. It has to be converted to parameter time before
    // it can be applied to keyframes.
    void moveAction(ActionPtr action, VtMediaLib::SafeRational offset) override;
    void addParameterRange(ActionPtr action, std::shared_ptr<ParameterRange const> range) override;
    void mergeParameterRange(ActionPtr action, std::shared_ptr<ParameterRange const> range) override;
    // Names what to take away by parameter and time span, whereas adding and merging take a
    // ParameterRange object. A caller undoing an add must therefore know both parts.
    void removeParameterRange(ActionPtr action,
                              std::shared_ptr<VtMediaLib::Parameter<double> const> parameter,
                              VtMediaLib::Range<VtMediaLib::RationalTime> const& range) override;
    void trimActionEnd(ActionPtr action, VtMediaLib::SafeRational offset) override;
    void trimActionStart(ActionPtr action, VtMediaLib::SafeRational offset) override;
    // Returns the bin the action was in, which is what addAction needs to undo the removal.
    std::shared_ptr<ActionBin> removeAction(ActionPtr action) override;
    // Pairs with removeActionSansKeyframes, as addAction pairs with removeAction. Mixing the pairs
    // would leave keyframes behind or handle them twice.
    void addActionSansKeyframes(std::shared_ptr<ActionBin const> bin, ActionPtr action) override;
    // Returns nothing, unlike removeAction. A caller that wants to put the action back has to ask
    // actionBinForAction for its bin before this call.
    void removeActionSansKeyframes(ActionPtr action) override;

    // --- model primitives --------------------------------------------------------------------------
    std::shared_ptr<VtMediaLib::VisualMixer const> visualMixer() const override;
    std::shared_ptr<VtMediaLib::AudioMixer const> audioMixer() const override;
    std::shared_ptr<VtMediaLib::VisualMixer> newVisualMixer(float width, float height) override;
    std::shared_ptr<VtMediaLib::VisualMixer>
    newVisualMixer(std::shared_ptr<VtMediaLib::VisualMixer> mixer) override;
    // Returns the mixer it took out, so that the newVisualMixer overload taking a mixer can put
    // the same object back. The audio mixer functions pair up in the same way.
    std::shared_ptr<VtMediaLib::VisualMixer> removeVisualMixer() override;
    std::shared_ptr<VtMediaLib::AudioMixer> newAudioMixer(unsigned sampleRate, unsigned bitDepth,
                                                          unsigned numChannels) override;
    std::shared_ptr<VtMediaLib::AudioMixer>
    newAudioMixer(std::shared_ptr<VtMediaLib::AudioMixer> mixer) override;
    std::shared_ptr<VtMediaLib::AudioMixer> removeAudioMixer() override;
    std::shared_ptr<VtMediaLib::Mixer> newMixer(std::string const& name) override;
    void newMixer(std::string const& name, std::shared_ptr<VtMediaLib::Mixer> mixer) override;
    void removeMixer(std::shared_ptr<VtMediaLib::Mixer> mixer) override;
    std::shared_ptr<VtMediaLib::VisualTrack> newVisualTrack(int index) override;
    std::shared_ptr<VtMediaLib::ImageTrack> newImageTrack(int index) override;
    std::shared_ptr<VtMediaLib::AudioTrack> newAudioTrack(int index) override;
    std::shared_ptr<VtMediaLib::Track> newTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                                int index) override;
    // Takes an existing track, which may already hold clips, where newTrack makes one. The actions
    // of those clips have to return along with it.
    std::shared_ptr<VtMediaLib::Track> addTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                                std::shared_ptr<VtMediaLib::Track> track, int index) override;
    VtMediaLib::RemoveTrackInfo removeTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                            std::shared_ptr<VtMediaLib::Track const> track) override;
    // A swap is its own inverse: the same call with the same two tracks restores the order.
    void swapTrackOrder(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                        std::shared_ptr<VtMediaLib::Track const> first,
                        std::shared_ptr<VtMediaLib::Track const> second) override;
    void addMedia(std::shared_ptr<VtMediaLib::Track const> track,
                  std::shared_ptr<VtMediaLib::Media const> media, long long start) override;
    std::shared_ptr<RemovedMedia> removeMedia(std::shared_ptr<VtMediaLib::Track const> track,
                                              std::shared_ptr<VtMediaLib::Media const> media) override;
    // Takes the same arguments as addMedia, start included, and so mirrors it. The other overload
    // needs no start and returns a RemovedMedia.
    void removeMedia(std::shared_ptr<VtMediaLib::Track const> track,
                     std::shared_ptr<VtMediaLib::Media const> media, long long start) override;
    void move(std::shared_ptr<VtMediaLib::Track const> track, std::shared_ptr<VtMediaLib::Media const> media,
              long long offset) override;
    void trimStart(std::shared_ptr<VtMediaLib::Track const> track,
                   std::shared_ptr<VtMediaLib::Media const> media, long long offset) override;
    void trimEnd(std::shared_ptr<VtMediaLib::Track const> track,
                 std::shared_ptr<VtMediaLib::Media const> media, long long offset) override;
    double stretch(std::shared_ptr<VtMediaLib::Track const> track,
                   std::shared_ptr<VtMediaLib::Media const> media, double factor) override;
    // For exact factors: 1/3 has no exact double value but is exact as a fraction. A plain integer
    // argument such as 2 selects the double overload, because a built-in conversion is preferred
    // to one through a class.
    double stretch(std::shared_ptr<VtMediaLib::Track const> track,
                   std::shared_ptr<VtMediaLib::Media const> media, VtMediaLib::SafeRational factor) override;
    void addLink(std::shared_ptr<VtMediaLib::Media const> media,
                 std::shared_ptr<VtMediaLib::Media const> linked) override;
    void removeLink(std::shared_ptr<VtMediaLib::Media const> media,
                    std::shared_ptr<VtMediaLib::Media const> linked) override;
    void addEffect(std::shared_ptr<VtMediaLib::Effectable const> target,
                   std::shared_ptr<VtMediaLib::Effect const> effect) override;
    void insertEffect(std::shared_ptr<VtMediaLib::Effectable const> target,
                      std::shared_ptr<VtMediaLib::Effect const> effect, int index) override;
    // Effects are named by position here, not by pointer. Repeating the call with the same two
    // positions undoes it.
    void swapEffectOrder(std::shared_ptr<VtMediaLib::Effectable const> target, int first,
                         int second) override;
    // Returns the effect with an index, the two things insertEffect needs to put it back in its
    // old place; addEffect takes no position.
    std::pair<std::shared_ptr<VtMediaLib::Effect>, int>
    removeEffect(std::shared_ptr<VtMediaLib::Effectable const> target,
                 std::shared_ptr<VtMediaLib::Effect const> effect) override;
    void changeEffectParameterRange(std::shared_ptr<VtMediaLib::Effect const> effect,
                                    VtMediaLib::Range<VtMediaLib::RationalTime> range) override;
    // Refused with ZuException when it would carry an action's keyframe across an action.
    void moveParameterKeyFrame(std::shared_ptr<VtMediaLib::Parametric const> owner,
                               std::shared_ptr<VtMediaLib::ParameterInterface const> parameter,
                               VtMediaLib::SafeRational from, VtMediaLib::SafeRational to) override;
    using VtMediaLib::CommandHandler::moveParameterKeyFrame;
    std::shared_ptr<VtMediaLib::Source const> loadSource(std::string const& path) override;
    // Takes a source object that already exists, where the overload above starts from a path and
    // returns the source.
    void loadSource(std::shared_ptr<VtMediaLib::Source const> source) override;
    void unloadSource(std::shared_ptr<VtMediaLib::Source const> source) override;
    // A const lookup by path, unlike loadSource; holdsSource asks about a particular source object
    // instead.
    std::shared_ptr<VtMediaLib::Source const> loadedSource(std::string const& path) const override;
    bool holdsSource(std::shared_ptr<VtMediaLib::Source const> const& source) const override;
    void addClipping(std::shared_ptr<VtMediaLib::Clipping> clipping) override;
    void removeClipping(std::shared_ptr<VtMediaLib::Clipping> clipping) override;
    VtMediaLib::EdgeModCommandHandler* edgeModCommandHandler() override;
    void addVectorNodeChild(VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> parent,
                            VtMediaLib::refcount_ptr<VtMediaLib::VectorNode> child) override;
    // Takes the child as a pointer to const and returns it as mutable, the form addVectorNodeChild
    // requires to attach it again. Vector nodes are held by refcount_ptr rather than shared_ptr,
    // and the two kinds of owner must not be mixed on one node.
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode>
    removeVectorNodeChild(VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> parent,
                          VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> child) override;
    std::shared_ptr<VtMediaLib::MediaState>
    mediaState(std::shared_ptr<VtMediaLib::Media const> media) override;
    // Puts back a state obtained earlier from mediaState; pass the clip that the state was taken
    // from.
    void restoreMediaState(std::shared_ptr<VtMediaLib::Media const> media,
                           std::shared_ptr<VtMediaLib::MediaState> state) override;

    // --- command observer --------------------------------------------------------------------------
    void preCommandNotify(std::shared_ptr<VtMediaLib::Command>) override {}
    void postCommandNotify() override {}

private:
    // Private, so std::make_shared cannot call it; create has to build the object itself and then
    // hand it to a shared_ptr.
    explicit InternalZuProject(std::shared_ptr<VtMediaLib::InternalProject> project);

    using RangeFunction = std::function<void(RangePtr const&)>;
    using SplitFunction = std::function<void(RangePtr const&, RangePtr const&, RangePtr const&)>;

    // Clip bookkeeping.
    void removeMediasActions(MediaPtr const& clip, std::shared_ptr<ActionBin> const& bin);
    // Works on one bin per call, as removeMediasActions does, so clearing a clip from all three
    // action bins takes a call for each.
    void removeMediasActionsWithLinks(MediaPtr const& clip, std::shared_ptr<ActionBin> const& bin);
    // Takes only the clip, unlike the removals above, so the bin each action goes back to has to
    // be worked out from the stored actions.
    void resurrectActions(MediaPtr const& clip);
    void prepareClip(MediaPtr const& clip);

    // Keyframe work shared by the action primitives.
    VtMediaLib::RationalTime
    convertActionOffsetFromParametricToParameterTime(Action const& action,
                                                     VtMediaLib::SafeRational offset) const;
    // Lets the primitives share one walk over an action's ranges and supply just the keyframe
    // step. The plain function receives a range by itself; the split function also receives the
    // previous and next ranges, whose keyframes must not be spoiled by the edit. The bin is passed
    // in because neighbouring actions are found there.
    void performSharedParameterRangeFuncOnAction(ActionBin const& bin, ActionPtr const& action,
                                                 RangeFunction const& plain, SplitFunction const& split);
    // The static helpers use no project state, only the ranges given. Their delta is already in
    // parameter time, so the action's offset must go through
    // convertActionOffsetFromParametricToParameterTime first.
    static void trimStartKeyFrames(RangePtr const& range, VtMediaLib::RationalTime delta);
    static void trimEndKeyFrames(RangePtr const& range, VtMediaLib::RationalTime delta);
    static void moveKeyFrames(RangePtr const& range, VtMediaLib::RationalTime delta);
    // The split forms take delta second, while a SplitFunction passes range, previous, next. A
    // wrapping lambda has to supply it: for (r, p, n), call splitTrimStartKeyFrames(r, delta, p,
    // n). Swapping p and n would still compile, as they have the same type.
    static void splitTrimStartKeyFrames(RangePtr const& range, VtMediaLib::RationalTime delta,
                                        RangePtr const& previous, RangePtr const& next);
    static void splitTrimEndKeyFrames(RangePtr const& range, VtMediaLib::RationalTime delta,
                                      RangePtr const& previous, RangePtr const& next);
    static void splitMoveKeyFrames(RangePtr const& range, VtMediaLib::RationalTime delta,
                                   RangePtr const& previous, RangePtr const& next);
    // Matches RangeFunction exactly, so it can be passed without a lambda.
    static void removeRangesKeyFrames(RangePtr const& range);
    // Matches SplitFunction exactly. It is the counterpart of removeRangesKeyFrames for a range
    // with neighbours: keyframes that previous or next still use have to stay.
    static void removeRangesUnusedKeyFrames(RangePtr const& range, RangePtr const& previous,
                                            RangePtr const& next);
    static void addTimeZeroKeyframe(RangePtr const& range);
    static void setupRangesParameter(RangePtr const& range);

    // Declared first, so it is constructed first and released last: the bins, graveyard and
    // enforcers held below are let go while this reference still keeps the model project alive.
    std::shared_ptr<VtMediaLib::InternalProject> m_project;
    std::shared_ptr<ActionBin> m_actionBin;
    std::shared_ptr<ActionBin> m_afActionBin;
    std::shared_ptr<ActionRefresher> m_refresher;
    std::shared_ptr<EdgeTransitionBin> m_videoEdgeTransitionBin;
    std::shared_ptr<EdgeTransitionBin> m_audioEdgeTransitionBin;
    // Shared only so that clone handlers can tell whether it is still there.
    std::shared_ptr<ActionGraveyard> m_graveyard;
    // Declared after the refresher and the graveyard, and members are initialised in declaration
    // order. An initialiser for either of those must not read this pointer, as it does not exist
    // yet.
    std::shared_ptr<ActionBin> m_audioActionBin;
    // Each slot is null until filled. Being last, the enforcers are destroyed before the bins and
    // the project pointer, so they may refer to these during their own destruction.
    std::array<std::unique_ptr<ValueEnforcer>, 3> m_enforcers;
};

} // namespace ZuMediaLib
