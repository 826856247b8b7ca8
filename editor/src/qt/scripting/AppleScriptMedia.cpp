/*
 * Gives scripts a clip object whose properties and methods read the clip's model and change it
 * through undoable commands. forMedia hands out one object per clip and project, and the bus
 * reaches it by the clip's numeric id. The object holds clip and project weakly, so media(),
 * project() and requiredZuProject() are asked at the start of an operation and throw NoSuchObject
 * when either has gone. Changes share one pattern: check the arguments, open an AppleScriptChange,
 * execute commands, translate exceptions into AppleScriptError, and commit last, so that a failure
 * leaves before the commit. The property table is shared by the clips of a class and bound to one
 * clip in interfaces().
 */
#include "editor/qt/scripting/AppleScriptMedia.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/ZuCommandHandler.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddActionCmd.h"
#include "actionlib/commands/AddTransitionCmd.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "actionlib/commands/ZuCommand.h"
#include "actionlib/commands/ZuCommandExecutor.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/AddMediaAtTimeCmd.h"
#include "editor/core/dispatchers/AudioOrVideoMediaDispatcher.h"
#include "editor/core/dispatchers/AutoframeCandidateFinder.h"
#include "editor/core/dispatchers/MediaParameterTimeFinder.h"
#include "editor/qt/scripting/AppleScriptAction.h"
#include "editor/qt/scripting/AppleScriptFilter.h"
#include "editor/qt/scripting/AppleScriptMarker.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "editor/qt/scripting/AppleScriptTextBox.h"
#include "editor/qt/scripting/AppleScriptTrack.h"
#include "editor/qt/scripting/AppleScriptTransitions.h"
#include "editor/qt/scripting/MediaFrameSaver.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/commands/SplitCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/TrimStartCmd.h"
#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParameterFinder.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/MediaKind.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackClip.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "vtlog/Log.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <limits>

namespace VtEditor {

namespace {

using VtMediaLib::Media;
using ScriptClipPtr = std::shared_ptr<Media const>;
using MediaErrorKind = AppleScriptError::Kind;

// The scriptable clips handed out, one per clip while the clip lives.
using ScriptMediaObjects = std::map<std::weak_ptr<Media const>, std::shared_ptr<AppleScriptMedia>,
                                    std::owner_less<std::weak_ptr<Media const>>>;
// The weak keys keep no clip alive, and owner_less orders them by ownership, so an entry keeps its
// place in the map after its clip has gone.
ScriptMediaObjects& scriptMediaObjects() {
    static ScriptMediaObjects objects;
    return objects;
}

// Decides in forMedia whether the clip gets an AppleScriptTextBox or the plain object; callouts
// count as text boxes here.
bool isScriptTextBoxKind(ScriptClipPtr const& clip) {
    return std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip) ||
           std::dynamic_pointer_cast<VtMediaLib::TextBox const>(clip);
}

std::shared_ptr<VtMediaLib::VisualMedia const> scriptVisualOf(ScriptClipPtr const& clip) {
    return std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
}

// Null when the clip lies on no track, or its track has gone; callers test for it before they
// build a track command.
std::shared_ptr<VtMediaLib::Track const> scriptParentTrackOf(ScriptClipPtr const& clip) {
    return clip->parentTrack().lock();
}

// Whether the clip lies on a track of the project's unified mixer.
bool isOnScriptUnifiedMixer(ScriptClipPtr const& clip,
                            std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
    // False without a project, a mixer or a track, so the callers need no null checks of their
    // own.
    auto const track = scriptParentTrackOf(clip);
    auto const mixer = project ? Veltrano::unifiedMixer(project) : nullptr;
    return track && mixer && mixer->indexForTrack(track) >= 0;
}

// The clip reports what it is through the dispatcher's callbacks; the filled dispatcher is
// returned whole, so each caller reads the field it needs.
AudioOrVideoMediaDispatcher scriptKindsOf(ScriptClipPtr const& clip) {
    AudioOrVideoMediaDispatcher dispatcher;
    clip->receiveDispatcher(&dispatcher);
    return dispatcher;
}

std::string scriptModelMessage(std::exception const& error) {
    return error.what();
}

} // namespace

// ----- identity -----------------------------------------------------------------------------------

std::shared_ptr<AppleScriptMedia> AppleScriptMedia::forMedia(ScriptClipPtr const& clip,
                                                             AppleScriptProject& project) {
    // A hit returns the same object as before, which keeps the action and filter objects cached in
    // it, and so their identity, from one script call to the next.
    ScriptMediaObjects& objects = scriptMediaObjects();
    // The objects of clips that went are swept when the map has doubled since the last sweep: a
    // sweep at every call made walking a large project's clips quadratic.
    static std::size_t sweptSize = 0;
    // The first sweep comes at 16 entries (2 * 0 + 16). If 10 are left after it, the next one
    // waits for 36.
    if (objects.size() >= 2 * sweptSize + 16) {
        for (auto entry = objects.begin(); entry != objects.end();)
            entry = entry->first.expired() ? objects.erase(entry) : std::next(entry);
        sweptSize = objects.size();
    }
    auto const found = objects.find(clip);
    // A stored object counts if it belongs to the project asked for. One from another project, or
    // whose project has closed, fails the test and is replaced below.
    if (found != objects.end() && found->second->m_project.lock().get() == &project)
        return found->second;
    std::shared_ptr<AppleScriptMedia> const made = isScriptTextBoxKind(clip)
                                                       ? std::make_shared<AppleScriptTextBox>(clip, project)
                                                       : std::make_shared<AppleScriptMedia>(clip, project);
    objects[clip] = made;
    return made;
}

// Ids belong to the clip and not to its script object, so a clip keeps its number when forMedia
// replaces that object.
int AppleScriptMedia::uniqueIDForMedia(ScriptClipPtr const& clip) {
    return appleScriptMediaIds().idFor(clip);
}

ScriptClipPtr AppleScriptMedia::mediaForMediaID(int id) {
    return appleScriptMediaIds().objectFor(id);
}

void AppleScriptMedia::registerElementKinds() {
    // Lets the bus resolve a clip path straight from its id, without a walk over the project's
    // clips.
    AppleScriptBus::registerElementKind(
        "Project", "clip",
        [](AppleScriptBusObject& container, QString const& key) -> std::shared_ptr<AppleScriptBusObject> {
            auto* const project = dynamic_cast<AppleScriptProject*>(&container);
            bool number = false;
            // A key that is no whole number leaves number false, and the clip is then null.
            int const id = key.toInt(&number);
            ScriptClipPtr const clip = number ? mediaForMediaID(id) : nullptr;
            // The id table covers the clips of the whole process, so an id from another project,
            // or of a clip taken off the timeline, has to be turned away here.
            if (!project || !clip || !isOnScriptUnifiedMixer(clip, project->zuProject()))
                return nullptr;
            return forMedia(clip, *project);
        });
}

// weak_from_this yields a usable pointer only when the project is already owned by a shared_ptr,
// so the project must be created that way. The marker manager gets a raw pointer back to this
// object, which owns it and so outlives it.
AppleScriptMedia::AppleScriptMedia(ScriptClipPtr const& clip, AppleScriptProject& project)
    : m_media(clip), m_project(project.weak_from_this()) {
    // A clip without MediaFaces gives the manager a null parameter: its marker list reads as
    // empty, and an attempt to make markers is refused.
    auto const faces = std::dynamic_pointer_cast<VtMediaLib::MediaFaces const>(clip);
    m_markerManager = std::make_unique<AppleScriptMarkerManager>(
        this, faces ? faces->toc() : AppleScriptMarker::ParameterPtr());
}

// Defined here, where the included marker header gives the whole manager type, which destroying
// m_markerManager needs.
AppleScriptMedia::~AppleScriptMedia() = default;

// The returned pointer owns the clip. Callers keep it in a local for the length of an operation,
// so the clip cannot go halfway through, even when a command takes it off its track.
ScriptClipPtr AppleScriptMedia::media() const {
    ScriptClipPtr clip = m_media.lock();
    if (!clip)
        throw AppleScriptError(MediaErrorKind::NoSuchObject, "the clip has gone");
    return clip;
}

// Throws where zuProject() returns null, for callers that cannot do their work without the
// project.
std::shared_ptr<AppleScriptProject> AppleScriptMedia::project() const {
    std::shared_ptr<AppleScriptProject> project = m_project.lock();
    if (!project)
        throw AppleScriptError(MediaErrorKind::NoSuchObject, "the clip's project has closed");
    return project;
}

// A clip on no track passes a null track on to the project's look-up.
std::shared_ptr<AppleScriptTrack> AppleScriptMedia::track() const {
    return project()->trackForVtMediaLibTrack(scriptParentTrackOf(media()));
}

std::shared_ptr<VtMediaLib::Parametric const> AppleScriptMedia::parametric() const {
    return media();
}

// The lenient form: a closed project gives null and no exception. Changes to the clip use
// requiredZuProject instead.
std::shared_ptr<ZuMediaLib::ZuProject> AppleScriptMedia::zuProject() const {
    std::shared_ptr<AppleScriptProject> const project = m_project.lock();
    return project ? project->zuProject() : nullptr;
}

std::shared_ptr<ZuMediaLib::ZuProject> AppleScriptMedia::requiredZuProject() const {
    std::shared_ptr<ZuMediaLib::ZuProject> zu = project()->zuProject();
    if (!zu)
        throw AppleScriptError(MediaErrorKind::NoSuchObject, "the clip's project has closed");
    return zu;
}

// Built from the project at each call, so it throws when the clip or its project has gone.
QString AppleScriptMedia::objectPath() const {
    return project()->pathForMedia(media());
}

int AppleScriptMedia::uniqueID() const {
    return uniqueIDForMedia(media());
}

// Runs an action-layer command inside a change. The command gets its handler before it is wrapped,
// as it works on the project through that handler, and the wrapper turns it into a command that
// AppleScriptChange can execute. Filters use this too.
void AppleScriptMedia::executeZu(AppleScriptChange& change, std::shared_ptr<ZuMediaLib::ZuCommand> command,
                                 std::shared_ptr<ZuMediaLib::ZuProject> const& project, bool combine) {
    auto* const handler = dynamic_cast<ZuMediaLib::ZuCommandHandler*>(project.get());
    // The cast also gives null for a null project, so both cases end in the same error.
    if (!handler)
        throw AppleScriptError(MediaErrorKind::ModelError, "the project has no action layer");
    command->setZuCommandHandler(handler);
    if (combine)
        change.executeCombined(ZuMediaLib::ZuCommandExecutor::create(std::move(command)));
    else
        change.execute(ZuMediaLib::ZuCommandExecutor::create(std::move(command)));
}

// ----- times and name -----------------------------------------------------------------------------

// Whole ticks within the scripts' range read back exactly as doubles.
double AppleScriptMedia::time() const {
    return static_cast<double>(media()->trackRange().start());
}

// The end is the first tick after the clip: one that starts at 100 and lasts 50 ends at 150.
double AppleScriptMedia::endTime() const {
    auto const range = media()->trackRange();
    return static_cast<double>(range.start() + range.duration());
}

double AppleScriptMedia::duration() const {
    long long const ticks = media()->trackRange().duration();
    VtLog::debug("Getting media duration: ", ticks);
    return static_cast<double>(ticks);
}

// Serves both time and endTime: the requested value is compared with the matching edge, and the
// difference moves the whole clip. A clip from 100 to 150 asked for an end at 200 moves by 50 and
// then starts at 150.
void AppleScriptMedia::moveBy(double requested, bool fromEnd) {
    ScriptClipPtr const clip = media();
    auto const range = clip->trackRange();
    // The clip keeps its length, so it starts and ends within the ticks a script names: its end no
    // earlier than its length, its start no later than the last tick less its length.
    double const length = static_cast<double>(range.duration());
    // For a length of 50 the start may lie from 0 to the maximum less 50 and the end from 50 to
    // the maximum. Either way both edges stay in range, which the subtraction below relies on.
    AppleScriptValue::timeWithin(requested, fromEnd ? "endTime" : "time", fromEnd ? length : 0.0,
                                 fromEnd ? AppleScriptValue::maximumTicks
                                         : AppleScriptValue::maximumTicks - length,
                                 " for a clip of " + QString::number(length, 'g', 16) + " ticks");
    // Both lie within the scripts' tick range, where a double holds every whole tick.
    double const current = static_cast<double>(fromEnd ? range.start() + range.duration() : range.start());
    // Truncating toward zero makes a shift of less than one tick no move: from 100, both 100.7 and
    // 99.5 give 0 and return without a step.
    long long const offset = static_cast<long long>(std::trunc(requested - current));
    if (offset == 0)
        return;
    auto const zu = requiredZuProject();
    AppleScriptChange change(zu);
    try {
        change.execute(VtMediaLib::MoveCmd::create(scriptParentTrackOf(clip), clip, offset));
    } catch (AppleScriptError const&) {
        // An error that already has a kind and message for the script passes as it is, before the
        // general handler can turn it into a ModelError.
        throw;
    } catch (VtMediaLib::CollisionException const& collision) {
        // Caught ahead of the general handler because the exception carries the clips in the way,
        // which the message then names. The range told is the one the clip would have had.
        throw AppleScriptError(MediaErrorKind::ModelError,
                               overlapMessage(*project(), range.start() + offset,
                                              range.start() + offset + range.duration(),
                                              *collision.collidingMedias()));
    } catch (std::exception const& error) {
        throw AppleScriptError(MediaErrorKind::ModelError, scriptModelMessage(error));
    }
    change.commit();
}

// Names the range the clip would have taken and each clip in its way with path and ticks. With an
// empty list the text falls back to "another clip", so the sentence stays whole.
std::string AppleScriptMedia::overlapMessage(AppleScriptProject const& project, long long start,
                                             long long end,
                                             std::list<std::shared_ptr<Media const>> const& colliding) {
    QStringList taken;
    for (ScriptClipPtr const& other : colliding) {
        auto const there = other->trackRange();
        taken
            << project.pathForMedia(other) +
                   QString(" (from tick %1 to %2)").arg(there.start()).arg(there.start() + there.duration());
    }
    return QString("the clip from tick %1 to %2 would overlap %3")
        .arg(start)
        .arg(end)
        .arg(taken.isEmpty() ? QString("another clip") : taken.join(", "))
        .toStdString();
}

void AppleScriptMedia::setTime(double time) {
    moveBy(time, false);
}

void AppleScriptMedia::setEndTime(double endTime) {
    moveBy(endTime, true);
}

// Clips that are no SubTimeline have no name: reading gives an empty string, while setName refuses
// with an error.
std::string AppleScriptMedia::name() const {
    auto const faces = std::dynamic_pointer_cast<VtMediaLib::SubTimeline const>(media());
    return faces ? faces->identAttribute()->value() : std::string();
}

void AppleScriptMedia::setName(std::string const& name) {
    auto const faces = std::dynamic_pointer_cast<VtMediaLib::SubTimeline const>(media());
    if (!faces)
        throw AppleScriptError(MediaErrorKind::ModelError, "the clip has no name");
    // The project is required before the command is built, so a closed one is reported as
    // NoSuchObject and not as a ModelError.
    AppleScriptChange change(requiredZuProject());
    try {
        change.execute(VtMediaLib::SetAttributeValueCmd<std::string>::create(faces->identAttribute(), name));
    } catch (AppleScriptError const&) {
        throw;
    } catch (std::exception const& error) {
        throw AppleScriptError(MediaErrorKind::ModelError, scriptModelMessage(error));
    }
    change.commit();
}

// ----- geometry -----------------------------------------------------------------------------------

double AppleScriptMedia::width() const {
    // The size is the one at time 0 of the clip. A clip without visual geometry has size 0.
    auto const geometry = std::dynamic_pointer_cast<VtMediaLib::VisualMediaGeometrySource const>(media());
    return geometry ? geometry->width(VtMediaLib::SafeRational(0)) : 0.0;
}

double AppleScriptMedia::height() const {
    auto const geometry = std::dynamic_pointer_cast<VtMediaLib::VisualMediaGeometrySource const>(media());
    return geometry ? geometry->height(VtMediaLib::SafeRational(0)) : 0.0;
}

double AppleScriptMedia::opacity() const {
    auto const visual = scriptVisualOf(media());
    // A clip without a picture counts as fully opaque, so a script can read the property on any
    // clip.
    return visual ? visual->opacity()->valueAtTime(VtMediaLib::RationalTime(0)) : 1.0;
}

namespace {

using VectorOfVisual = std::shared_ptr<VtMediaLib::VectorParam const> (VtMediaLib::VisualMedia::*)() const;

// Component i of the clip's vector parameter at parameter time 0; 1 for a clip without a picture.
double scriptComponentAtZero(ScriptClipPtr const& clip, VectorOfVisual vector, int i) {
    // The member pointer chooses the vector and i the component, so one helper serves position,
    // rotation and scale. The getters read at time 0, the time at which the setters below write.
    auto const visual = scriptVisualOf(clip);
    return visual ? ((*visual).*vector)()->at(i)->valueAtTime(VtMediaLib::RationalTime(0)) : 1.0;
}

} // namespace

double AppleScriptMedia::x() const {
    return scriptComponentAtZero(media(), &VtMediaLib::VisualMedia::translation, 0);
}

double AppleScriptMedia::y() const {
    return scriptComponentAtZero(media(), &VtMediaLib::VisualMedia::translation, 1);
}

// Components run x, y, z, so index 2 here matches "rotation2" in setZRotation; getter and setter
// have to keep the same index.
double AppleScriptMedia::zRotation() const {
    return scriptComponentAtZero(media(), &VtMediaLib::VisualMedia::rotation, 2);
}

double AppleScriptMedia::yRotation() const {
    return scriptComponentAtZero(media(), &VtMediaLib::VisualMedia::rotation, 1);
}

double AppleScriptMedia::xScale() const {
    return scriptComponentAtZero(media(), &VtMediaLib::VisualMedia::scale, 0);
}

double AppleScriptMedia::yScale() const {
    return scriptComponentAtZero(media(), &VtMediaLib::VisualMedia::scale, 1);
}

// The mean of both axes, so 1.0 and 2.0 read as 1.5. Setting scale writes one value to both axes,
// after which the mean is that value.
double AppleScriptMedia::scale() const {
    return (xScale() + yScale()) * 0.5;
}

namespace {

// Component i of the clip's geometry crop at parameter time 0; 0 for a clip without a picture.
double scriptCropAtZero(ScriptClipPtr const& clip, int i) {
    // Components run left, top, right, bottom, in the order of the four getters below and of the
    // names geometryCrop0 to geometryCrop3 in the setters.
    auto const geometry = std::dynamic_pointer_cast<VtMediaLib::VisualMediaGeometrySource const>(clip);
    return geometry ? geometry->geometryCropParam()->at(i)->valueAtTime(VtMediaLib::RationalTime(0)) : 0.0;
}

} // namespace

double AppleScriptMedia::leftCrop() const {
    return scriptCropAtZero(media(), 0);
}

double AppleScriptMedia::topCrop() const {
    return scriptCropAtZero(media(), 1);
}

double AppleScriptMedia::rightCrop() const {
    return scriptCropAtZero(media(), 2);
}

double AppleScriptMedia::bottomCrop() const {
    return scriptCropAtZero(media(), 3);
}

// The limit is the clip's own size at the moment of the call: a picture 640 wide takes a left or
// right crop from 0 to 640. Without a picture the value just has to be a number, since the write
// that follows then changes nothing.
double AppleScriptMedia::cropWithin(QVariant const& value, QString const& what, bool across) const {
    if (!scriptVisualOf(media()))
        return AppleScriptValue::number(value, what);
    return AppleScriptValue::within(value, what, 0.0, across ? width() : height());
}

// The common path of the plain setters. The digit at the end of a parameter's name is the
// component index, and time 0 is the clip's first tick. On a clip without a picture the call does
// nothing.
void AppleScriptMedia::setVisual(std::string const& name, double value) {
    changeVisualParameter(name, value, 0);
}

void AppleScriptMedia::setOpacity(double value) {
    setVisual("opacity", value);
}
void AppleScriptMedia::setX(double value) {
    setVisual("translation0", value);
}
void AppleScriptMedia::setY(double value) {
    setVisual("translation1", value);
}
void AppleScriptMedia::setZRotation(double value) {
    setVisual("rotation2", value);
}
void AppleScriptMedia::setYRotation(double value) {
    setVisual("rotation1", value);
}
void AppleScriptMedia::setXScale(double value) {
    setVisual("scale0", value);
}
void AppleScriptMedia::setYScale(double value) {
    setVisual("scale1", value);
}
void AppleScriptMedia::setLeftCrop(double value) {
    setVisual("geometryCrop0", value);
}
void AppleScriptMedia::setTopCrop(double value) {
    setVisual("geometryCrop1", value);
}
void AppleScriptMedia::setRightCrop(double value) {
    setVisual("geometryCrop2", value);
}
void AppleScriptMedia::setBottomCrop(double value) {
    setVisual("geometryCrop3", value);
}
// A clip without sound ignores the value without an error. Sound parameters go through the audio
// action bin, picture parameters through the other one.
void AppleScriptMedia::setVolume(double value) {
    if (std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(media()))
        changeParameter("volume", value, 0, requiredZuProject()->audioActionBin());
}

// ----- the parameter core -------------------------------------------------------------------------

namespace {

// A parameter's number as a project saves it (DocumentRanges): a larger one, or one that is no number,
// would be written as no document reads.
void scriptCheckReadable(std::string const& name, double value) {
    // Runs before the clip is looked at, so an unreadable value is refused even where setting it
    // would change nothing.
    if (!VtMediaLib::DocumentRanges::isReadableValue(value))
        throw AppleScriptError(
            MediaErrorKind::InvalidArgument,
            name + " is a number from " +
                QString::number(-VtMediaLib::DocumentRanges::largestValue).toStdString() + " to " +
                QString::number(VtMediaLib::DocumentRanges::largestValue).toStdString() + ", not " +
                QString::number(value).toStdString() + ": a project holds no larger");
}

// Whether the clip's parameter of the name holds the value at the time already, so that setting it is
// no change and no step: the bus cannot tell so for a property a script can only set (a sound's
// volume, a keyframe's rotation or scale).
bool scriptClipHolds(ScriptClipPtr const& clip, std::string const& name, double value, long long time) {
    // The time is counted from the clip's start, and the comparison is exact. A parameter the clip
    // does not have gives false, which leaves the outcome to the command.
    auto const parameter = VtMediaLib::ParameterFinder<double>::findParamWithName(clip.get(), name);
    return parameter && parameter->valueAtTime(VtMediaLib::RationalTime(time)) == value;
}

} // namespace

// The one path for single parameters: check the number, return if the clip holds it already, then
// run one action-layer command as one step. The bin decides whose actions are involved, picture or
// sound.
void AppleScriptMedia::changeParameter(std::string const& name, double value, long long time,
                                       std::shared_ptr<ZuMediaLib::ActionBin const> const& bin) {
    scriptCheckReadable(name, value);
    ScriptClipPtr const clip = media();
    if (scriptClipHolds(clip, name, value, time))
        return;
    auto const zu = requiredZuProject();
    AppleScriptChange change(zu);
    try {
        // The command counts in track ticks while time counts from the clip's start: time 10 on a
        // clip that starts at 300 is written at 310.
        auto const command = ZuMediaLib::ZuMultiChangeParameterCmd::create(
            bin, name, time + clip->trackRange().start(), value);
        command->addParametric(clip);
        executeZu(change, command, zu);
    } catch (AppleScriptError const&) {
        throw;
    } catch (std::exception const& error) {
        throw AppleScriptError(MediaErrorKind::ModelError, scriptModelMessage(error));
    }
    change.commit();
}

// The yes-or-no form of changeParameter for callers that report success as a value. A refused
// value or a failed command is logged and answered with false; a clip or project that has gone
// still throws.
bool AppleScriptMedia::setParameterNamed(std::string const& name, double value, long long time,
                                         std::shared_ptr<ZuMediaLib::ActionBin const> const& bin) {
    try {
        changeParameter(name, value, time, bin);
    } catch (AppleScriptError const& error) {
        if (error.kind() == MediaErrorKind::NoSuchObject)
            throw;
        VtLog::warn("setting ", name, " of a clip: ", error.what());
        return false;
    }
    // Also true when the parameter held the value already and no command ran.
    return true;
}

// Does nothing on a clip without a picture, where setVisualParameterNamed answers false; the two
// differ in what the caller learns.
void AppleScriptMedia::changeVisualParameter(std::string const& name, double value, long long time) {
    if (scriptVisualOf(media()))
        changeParameter(name, value, time, requiredZuProject()->actionBin());
}

bool AppleScriptMedia::setVisualParameterNamed(std::string const& name, double value, long long time) {
    if (!scriptVisualOf(media()))
        return false;
    return setParameterNamed(name, value, time, requiredZuProject()->actionBin());
}

// The counterpart for sound: it tests for AudioMedia and uses the audio action bin.
bool AppleScriptMedia::setAudioParameterNamed(std::string const& name, double value, long long time) {
    if (!std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(media()))
        return false;
    return setParameterNamed(name, value, time, requiredZuProject()->audioActionBin());
}

// Sets both axes within one change, so undoing does not leave the picture with unequal scales. It
// does not use changeParameter, which would open and commit a change for each axis.
void AppleScriptMedia::setScale(double value, long long time) {
    scriptCheckReadable("scale", value);
    ScriptClipPtr const clip = media();
    // Both axes must hold the value for the call to be no change. With 2 asked for and axes at 2
    // and 1, both are written.
    if (!scriptVisualOf(clip) ||
        (scriptClipHolds(clip, "scale0", value, time) && scriptClipHolds(clip, "scale1", value, time)))
        return;
    auto const zu = requiredZuProject();
    AppleScriptChange change(zu);
    try {
        for (char const* name : {"scale0", "scale1"}) {
            auto const command = ZuMediaLib::ZuMultiChangeParameterCmd::create(
                zu->actionBin(), name, time + clip->trackRange().start(), value);
            command->addParametric(clip);
            // The last argument sends each command through executeCombined in place of execute.
            executeZu(change, command, zu, true);
        }
    } catch (AppleScriptError const&) {
        throw;
    } catch (std::exception const& error) {
        throw AppleScriptError(MediaErrorKind::ModelError, scriptModelMessage(error));
    }
    change.commit();
}

// The time is the parameter's own and is not shifted by the clip's start. An unknown name reads as
// 0, which a caller cannot tell from a stored 0.
double AppleScriptMedia::doubleValueOfParameterNamed(std::string const& name,
                                                     VtMediaLib::RationalTime const& time) const {
    ScriptClipPtr const clip = media();
    auto const parameter = VtMediaLib::ParameterFinder<double>::findParamWithName(clip.get(), name);
    return parameter ? parameter->valueAtTime(time) : 0.0;
}

// ----- what the clip is ---------------------------------------------------------------------------

QString AppleScriptMedia::source() const {
    // The dispatcher finds the source behind the clip, whatever its type. Clips without a source,
    // or whose source has no file statistics, give an empty string.
    VtMediaLib::SourceForMediaDispatcher dispatcher;
    media()->receiveDispatcher(&dispatcher);
    auto const found = dispatcher.source();
    VtMediaLib::MediaFileStats const* stats = found ? found->mediaFileStats() : nullptr;
    return stats ? QString::fromStdString(stats->filename()) : QString();
}

// Asks which time of the media lies at the clip's time 0, that is, how much of it comes before the
// visible start. The finder visits the clip and leaves its answer in parameterTime.
float AppleScriptMedia::preRoll() const {
    MediaParameterTimeFinder finder(0);
    try {
        media()->receiveDispatcher(&finder);
    } catch (AppleScriptError const&) {
        throw;
    } catch (std::exception const& error) {
        throw AppleScriptError(MediaErrorKind::ModelError, scriptModelMessage(error));
    }
    return static_cast<float>(finder.parameterTime.asDouble());
}

// Counts every effect on the clip, so the number can be higher than the length of filters(), which
// leaves out effects without a scriptable face.
int AppleScriptMedia::numberOfEffects() const {
    auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(media());
    return effectable ? static_cast<int>(effectable->allEffects().size()) : 0;
}

namespace {

// The word for a clip's kind as its user knows it; a clip that joins a picture and its sound is the
// kind of its picture.
QString scriptKindName(VtMediaLib::Media const* clip) {
    if (auto const unified = dynamic_cast<VtMediaLib::UnifiedMedia const*>(clip)) {
        QString name;
        // The callback fills name by reference, and the call recurses into the part it picks: a
        // movie joined with its sound gives "movie", and a clip with a sound alone gives "sound".
        unified->accessInternals([&](std::shared_ptr<VtMediaLib::AudioMedia const> const& audio,
                                     std::shared_ptr<VtMediaLib::VisualMedia const> const& visual) {
            name = visual  ? scriptKindName(visual.get())
                   : audio ? scriptKindName(audio.get())
                           : QString("other");
        });
        return name;
    }
    auto const placed = dynamic_cast<VtMediaLib::TrackClip const*>(clip);
    // A clip that is no TrackClip is treated as Other, so the function has a word for every clip.
    switch (placed ? placed->mediaKind() : VtMediaLib::MediaKind::Other) {
    case VtMediaLib::MediaKind::StandardVMFile:
        return "movie";
    case VtMediaLib::MediaKind::ScreenVMFile:
        return "recording";
    case VtMediaLib::MediaKind::IMFile:
    case VtMediaLib::MediaKind::ScreenIMFile:
        return "still";
    case VtMediaLib::MediaKind::AMFile:
        return "sound";
    case VtMediaLib::MediaKind::Callout:
        return "callout";
    case VtMediaLib::MediaKind::TextBox:
        return "textBox";
    case VtMediaLib::MediaKind::Caption:
        return "caption";
    case VtMediaLib::MediaKind::Group:
        return "group";
    case VtMediaLib::MediaKind::AudioTransition:
    case VtMediaLib::MediaKind::ImageTransition:
        return "transition";
    case VtMediaLib::MediaKind::UnifiedMedia:
    case VtMediaLib::MediaKind::Other:
        break;
    }
    return "other";
}

} // namespace

// The returned words are what scripts compare against, so changing one changes the scripting
// interface.
QString AppleScriptMedia::kind() const {
    return scriptKindName(media().get());
}

bool AppleScriptMedia::isVisual() const {
    return scriptKindsOf(media()).visualMedia != nullptr;
}

bool AppleScriptMedia::isVideo() const {
    return scriptKindsOf(media()).isVideo;
}

bool AppleScriptMedia::isAudio() const {
    return scriptKindsOf(media()).audioMedia != nullptr;
}

bool AppleScriptMedia::hasCursorInfo() const {
    AutoframeCandidateFinder finder;
    finder.addQuery(media());
    return !finder.getResults().empty();
}

QRectF AppleScriptMedia::mediaRect() const {
    return project()->rectForMedia(media());
}

// ----- actions and filters ------------------------------------------------------------------------

std::vector<std::shared_ptr<AppleScriptAction>> AppleScriptMedia::actions() {
    // Wraps the clip's actions in the order the bin lists them. The wrappers are cached in
    // m_actions, so the same action gives the same object, and so the same path, at each call.
    ScriptClipPtr const clip = media();
    auto const list = requiredZuProject()->actionBin()->mediasActions(clip);
    std::vector<std::shared_ptr<AppleScriptAction>> result;
    // Entries of actions that went are dropped first, also when the clip has no actions now, so
    // the cache does not grow with deleted ones.
    for (auto entry = m_actions.begin(); entry != m_actions.end();)
        entry = entry->first.expired() ? m_actions.erase(entry) : std::next(entry);
    if (!list)
        return result;
    for (auto const& action : *list) {
        // The look-up adds an empty slot for an action not seen before, and the reference lets the
        // new wrapper go straight into it.
        auto& entry = m_actions[action];
        if (!entry)
            entry = std::make_shared<AppleScriptAction>(action, *this);
        result.push_back(entry);
    }
    return result;
}

std::vector<std::shared_ptr<AppleScriptFilter>> AppleScriptMedia::filters() {
    // The effects on the clip now, however they came (a script, the window, a saved project opened
    // again); an undone addFilter takes its filter away.
    auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(media());
    // A clip that takes no effects counts as one with an empty list, so the sweep of the cache
    // below still runs.
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> const effects =
        effectable ? effectable->allEffects() : std::vector<std::shared_ptr<VtMediaLib::Effect const>>();
    for (auto entry = m_filters.begin(); entry != m_filters.end();)
        entry = entry->first.expired() ? m_filters.erase(entry) : std::next(entry);
    std::vector<std::shared_ptr<AppleScriptFilter>> result;
    for (auto const& effect : effects) {
        auto const generic = std::dynamic_pointer_cast<VtMediaLib::GenericEffect const>(effect);
        if (!generic)
            continue;
        // The slot stays null for an effect without a scriptable face; it is then asked for again
        // at the next call and left out of the result.
        auto& entry = m_filters[generic];
        if (!entry)
            entry = AppleScriptFilter::filterNamed(generic->name(), generic, *this);
        if (entry)
            result.push_back(entry);
    }
    return result;
}

// Searches from the end, so of two filters with the same name the one later in the clip's effect
// list is returned. Null when none matches.
std::shared_ptr<AppleScriptFilter> AppleScriptMedia::valueInFiltersWithName(std::string const& name) {
    VtLog::debug("Looking for filter named ", name);
    std::vector<std::shared_ptr<AppleScriptFilter>> const list = filters();
    auto const found =
        std::find_if(list.rbegin(), list.rend(), [&](auto const& filter) { return filter->name() == name; });
    return found == list.rend() ? nullptr : *found;
}

// ----- clip commands ------------------------------------------------------------------------------

namespace {

// The whole ticks of a value from `minimum` to `maximum`; outside them InvalidArgument naming the key
// and the range ("\"duration\" is from 1 to 16777216 ticks, not 1e+300").
long long scriptTicksWithin(double value, QString const& key, double minimum, double maximum) {
    // The finite test is needed for NaN, which compares false with both bounds and would otherwise
    // reach the cast.
    if (!std::isfinite(value) || value < minimum || value > maximum)
        throw AppleScriptError(MediaErrorKind::InvalidArgument,
                               ("\"" + key + "\" is from " + QString::number(minimum, 'g', 10) + " to " +
                                QString::number(maximum, 'g', 10) + " ticks, not " + QString::number(value))
                                   .toStdString());
    // The range is checked before the fraction is cut, so with a minimum of 1 a value of 0.9 is
    // refused, while 1.9 passes as 1.
    return static_cast<long long>(std::trunc(value));
}

// A trim or an action is counted in whole ticks of 64 bits; beyond this many a double holds no whole
// tick exactly.
constexpr double kTickLimit = 9.0e15;
// For values that are later cast to int; checked against this limit the cast cannot overflow.
constexpr double kIntLimit = std::numeric_limits<int>::max();

} // namespace

// Moves either edge of the clip. The amounts are positive for ticks taken off and negative for
// ticks added, and each is clamped to what the clip and its neighbours allow, so a request that is
// too large trims as far as possible and does not fail.
void AppleScriptMedia::trimMedia(AppleScriptArguments const& arguments) {
    ScriptClipPtr const clip = media();
    auto const zu = requiredZuProject();
    auto const track = scriptParentTrackOf(clip);
    if (!track)
        throw AppleScriptError(MediaErrorKind::ModelError, "the clip lies on no track");
    // Each key serves both the look-up and the error message, so the message names the argument as
    // the script wrote it.
    static QString const startAmountKey = QStringLiteral("startTrimAmount");
    static QString const startToKey = QStringLiteral("startTrimTo");
    static QString const endAmountKey = QStringLiteral("endTrimAmount");
    static QString const endToKey = QStringLiteral("endTrimTo");
    // One look-up each: the trim runs once per scripted call on projects of any size.
    auto const numberArgument = [&arguments](QString const& key) -> std::optional<double> {
        // A missing argument has to stay apart from a given 0: startTrimTo 0 asks for a start at
        // tick 0, while leaving it out asks for no change.
        auto const found = arguments.values().constFind(key);
        if (found == arguments.values().constEnd())
            return std::nullopt;
        return AppleScriptValue::number(*found, key);
    };
    std::optional<double> const startAmount = numberArgument(startAmountKey);
    std::optional<double> const startTo = numberArgument(startToKey);
    std::optional<double> const endAmount = numberArgument(endAmountKey);
    std::optional<double> const endTo = numberArgument(endToKey);

    auto range = clip->trackRange();
    // The neighbours in start order, found by the clip's start tick. The track changes only on this
    // (the editing) thread, so its clips are read without taking the lock.
    ScriptClipPtr previous, next;
    {
        VtMediaLib::Track::MediaMap const& clips = track->medias();
        // The look-up lands on the first clip that starts at or after this one's start, so the
        // entry before it is the left neighbour.
        auto it = clips.lower_bound(range.start());
        if (it != clips.begin())
            previous = std::prev(it)->second;
        // Steps on to this very clip, since the entry found by tick need not be it. The entry
        // after it is the right neighbour; both stay null at the ends of the track.
        while (it != clips.end() && it->second != clip)
            ++it;
        if (it != clips.end() && ++it != clips.end())
            next = it->second;
    }
    long long start = range.start();
    long long duration = range.duration();
    // The amount is read first and the target edge second, so a given startTrimTo overwrites
    // startTrimAmount. The end follows the same order.
    long long s = 0;
    if (startAmount)
        s = scriptTicksWithin(*startAmount, startAmountKey, -kTickLimit, kTickLimit);
    if (startTo) {
        // Called for its range check alone; the result is not used, because the difference is
        // taken before the fraction is cut. With the start at 100, a target of 130 gives s = 30
        // and a target of 80 gives -20.
        scriptTicksWithin(*startTo, startToKey, -kTickLimit, kTickLimit);
        s = static_cast<long long>(std::trunc(*startTo - static_cast<double>(start)));
    }
    long long e = 0;
    if (endAmount)
        e = scriptTicksWithin(*endAmount, endAmountKey, -kTickLimit, kTickLimit);
    if (endTo) {
        scriptTicksWithin(*endTo, endToKey, -kTickLimit, kTickLimit);
        // The sign is turned round for the end: for a clip from 100 to 150, a target of 140 takes
        // 10 off and a target of 170 gives -20, which adds 20.
        e = static_cast<long long>(std::trunc(static_cast<double>(start + duration) - *endTo));
    }

    // At least one tick of the clip stays: with a duration of 50, a request of 80 becomes 49.
    s = std::min(s, duration - 1);
    // The lower bounds limit how far the start can grow to the left: not below tick 0 of the
    // track, and not past the clip's own trim limit. They come after the upper bound and so win if
    // the two conflict.
    s = std::max(s, std::max(-start, clip->trimStartLimit()));
    if (previous) {
        auto const before = previous->trackRange();
        // Stops the start at the left neighbour's end. A neighbour from 40 to 70 and a start at
        // 100 give a bound of -30, so at most 30 ticks are added.
        s = std::max(s, before.start() + before.duration() - start);
    }
    AppleScriptChange change(zu);
    try {
        // A request clamped to 0 makes no command.
        if (s != 0)
            change.execute(VtMediaLib::TrimStartCmd::create(track, clip, s));
        // Read again because the start trim has changed the clip. If 30 of 50 ticks went at the
        // start, 20 are left and the end may lose at most 19; the old duration would have allowed
        // 49.
        range = clip->trackRange();
        start = range.start();
        duration = range.duration();
        e = std::min(e, duration - 1);
        e = std::max(e, clip->trimEndLimit());
        // The end stays by the last tick a script names.
        e = std::max(e, start + duration - static_cast<long long>(AppleScriptValue::maximumTicks));
        if (next)
            e = std::max(e, start + duration - next->trackRange().start());
        if (e != 0)
            change.execute(VtMediaLib::TrimEndCmd::create(track, clip, e));
    } catch (AppleScriptError const&) {
        throw;
    } catch (std::exception const& error) {
        throw AppleScriptError(MediaErrorKind::ModelError, scriptModelMessage(error));
    }
    change.commit();
}

// Cuts the clip in two and returns the right part; this object goes on standing for the clip it
// was made for. The time counts from the clip's start and the command takes a tick of the track.
std::shared_ptr<AppleScriptMedia> AppleScriptMedia::split(AppleScriptArguments const& arguments) {
    VtLog::debug("evaluated arguments ", arguments.values().size());
    ScriptClipPtr const clip = media();
    auto const project = this->project();
    auto const zu = requiredZuProject();
    auto const track = scriptParentTrackOf(clip);
    if (!track)
        throw AppleScriptError(MediaErrorKind::ModelError, "the clip lies on no track");
    double const at = arguments.number("time").value_or(0.0);
    // For a clip that starts at 300, a time of 20 splits at track tick 320. The limit of the range
    // check keeps the value within int.
    long long const tick =
        static_cast<int>(scriptTicksWithin(at, "time", -kIntLimit, kIntLimit)) + clip->trackRange().start();
    auto const range = clip->trackRange();
    // A time at or outside the clip's edges splits nothing: the answer names no clip.
    if (tick <= range.start() || tick >= range.start() + range.duration())
        return nullptr;
    AppleScriptChange change(zu);
    ScriptClipPtr right;
    try {
        // The command names the track and the tick, not the clip, so the new right part is looked
        // up on the track afterwards.
        change.execute(VtMediaLib::SplitCmd::create(track, tick));
        right = track->mediaAtTime(tick).second;
    } catch (AppleScriptError const&) {
        throw;
    } catch (std::exception const& error) {
        throw AppleScriptError(MediaErrorKind::ModelError, scriptModelMessage(error));
    }
    // The split took place if a clip now starts exactly at the tick. If not, the function returns
    // before the commit and reports no clip.
    if (!right || right->trackRange().start() != tick)
        return nullptr;
    change.commit();
    return forMedia(right, *project);
}

// Puts a copy of the clip on the track with the next higher index, at the same start tick, and
// returns the script object of the copy.
std::shared_ptr<AppleScriptMedia> AppleScriptMedia::copy() {
    ScriptClipPtr const clip = media();
    auto const project = this->project();
    auto const zu = requiredZuProject();
    auto const mixer = Veltrano::unifiedMixer(zu);
    auto const track = scriptParentTrackOf(clip);
    // The index is -1 without a mixer or a track; it then fails the test below together with a
    // track that is not on the mixer.
    int const index = mixer && track ? mixer->indexForTrack(track) : -1;
    if (!mixer || index < 0)
        throw AppleScriptError(MediaErrorKind::ModelError, "the clip lies on no track of the timeline");
    ScriptClipPtr copy;
    AppleScriptChange change(zu);
    try {
        copy = VtMediaLib::TrackMediaOps::sharedCopy(*clip);
        VtLog::debug("Created media ", static_cast<void const*>(copy.get()));
        // Index + 1 is the place of the copy: a clip on track 0 gets its copy on track 1.
        change.execute(AddMediaAtTimeCmd::create(copy, mixer, index + 1, clip->trackRange().start()));
    } catch (AppleScriptError const&) {
        throw;
    } catch (std::exception const& error) {
        throw AppleScriptError(MediaErrorKind::ModelError, scriptModelMessage(error));
    }
    change.commit();
    return forMedia(copy, *project);
}

// Checks name, type, length and description before the change opens, so a wrong argument leaves
// the project as it was. The type is compared exactly, so "In" is refused.
void AppleScriptMedia::addTransition(AppleScriptArguments const& arguments) {
    ScriptClipPtr const clip = media();
    auto const zu = requiredZuProject();
    std::optional<QString> const name = arguments.text("name");
    std::optional<QString> const type = arguments.text("type");
    if (!name)
        throw AppleScriptError(MediaErrorKind::InvalidArgument, "missing argument name");
    if (!type || (*type != "in" && *type != "out"))
        throw AppleScriptError(MediaErrorKind::InvalidArgument,
                               "the type of a transition is \"in\" or \"out\"");
    double const length = arguments.number("duration").value_or(20.0);
    // Called for the check alone: the length must lie from 1 to the int limit, which the cast to
    // int further down relies on.
    scriptTicksWithin(length, "duration", 1, kIntLimit);
    std::optional<ZuMediaLib::TransitionDescription> const description =
        AppleScriptTransitions::descriptionNamed(name->toStdString());
    if (!description)
        throw AppleScriptError(MediaErrorKind::InvalidArgument,
                               ("no transition named " + *name).toStdString());
    // The group tells the command which side of the clip the transition belongs to; "fadeAudio" is
    // the one name that selects sound.
    std::string const group = *name == "fadeAudio" ? "Audio" : "Visual";
    long long const ticks = static_cast<int>(length);
    AppleScriptChange change(zu);
    try {
        // "in" is the clip's left edge and "out" its right. The type was checked above, so the
        // else branch stands for "out".
        if (*type == "in")
            change.execute(ZuMediaLib::AddLeftTransitionCmd::create(clip, group, *description, ticks));
        else
            change.execute(ZuMediaLib::AddRightTransitionCmd::create(clip, group, *description, ticks));
    } catch (AppleScriptError const&) {
        throw;
    } catch (std::exception const& error) {
        throw AppleScriptError(MediaErrorKind::ModelError, scriptModelMessage(error));
    }
    change.commit();
}

// Adds an action in the clip's own time and returns its script object. The kind of action is fixed
// to Center.
std::shared_ptr<AppleScriptAction> AppleScriptMedia::addAction(AppleScriptArguments const& arguments) {
    VtLog::debug("Adding action ", arguments.values().size());
    ScriptClipPtr const clip = media();
    auto const zu = requiredZuProject();
    // A missing time means the clip's start, and a negative one is refused by the lower bound of
    // 0.
    long long const start = scriptTicksWithin(arguments.time("time").value_or(0.0), "time", 0, kTickLimit);
    // The default of 0 lies below the minimum of 1, so leaving out the duration is refused with
    // the message for a value out of range.
    long long const length =
        scriptTicksWithin(arguments.number("duration").value_or(0.0), "duration", 1, kTickLimit);
    ZuMediaLib::ActionDescription const description(ZuMediaLib::ActionDescription::Center);
    AppleScriptChange change(zu);
    std::shared_ptr<ZuMediaLib::Action const> made;
    try {
        auto const command = ZuMediaLib::AddActionCmd::create(clip, zu->actionBin(), description,
                                                              VtMediaLib::SafeRational(start, 1),
                                                              VtMediaLib::SafeRational(length, 1));
        executeZu(change, command, zu);
        // The command knows its action once it has run, so this has to follow executeZu.
        made = command->createdAction();
    } catch (AppleScriptError const&) {
        throw;
    } catch (std::exception const& error) {
        throw AppleScriptError(MediaErrorKind::ModelError, scriptModelMessage(error));
    }
    change.commit();
    // actions() wraps the new action, and the wrapper is found by comparing the model pointers.
    for (auto const& action : actions())
        if (action->action() == made) {
            VtLog::debug("Added action at index ", action->index());
            return action;
        }
    throw AppleScriptError(MediaErrorKind::ModelError, "the new action is not among the clip's actions");
}

// Puts a catalogue effect on the clip and returns its script object. The name, the clip's ability
// to take effects and the catalogue entry are checked in turn before the change opens.
std::shared_ptr<AppleScriptFilter> AppleScriptMedia::addFilter(AppleScriptArguments const& arguments) {
    VtLog::debug("Adding filter ", arguments.values().size());
    ScriptClipPtr const clip = media();
    auto const zu = requiredZuProject();
    std::optional<QString> const name = arguments.text("name");
    if (!name)
        throw AppleScriptError(MediaErrorKind::InvalidArgument, "missing argument name");
    auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
    if (!effectable)
        throw AppleScriptError(MediaErrorKind::ModelError, "the clip takes no effects");
    std::string const effectName = name->toStdString();
    if (!VtMediaLib::EffectLibrary::instance().hasEffect(effectName))
        throw AppleScriptError(MediaErrorKind::ModelError,
                               "the effect catalogue has no effect named " + effectName);
    std::shared_ptr<VtMediaLib::GenericEffect const> effect;
    AppleScriptChange change(zu);
    try {
        // The effect is created here, so the same pointer can be used to find its filter after the
        // command has run.
        effect = std::make_shared<VtMediaLib::GenericEffect>(effectName,
                                                             std::weak_ptr<VtMediaLib::ThreadSafe const>(zu));
        change.execute(VtMediaLib::AddEffectCmd::create(effectable, effect));
    } catch (AppleScriptError const&) {
        throw;
    } catch (std::exception const& error) {
        throw AppleScriptError(MediaErrorKind::ModelError, scriptModelMessage(error));
    }
    change.commit();
    // Only the drop shadow has a scriptable face; other effects are on the clip all the same.
    for (auto const& filter : filters())
        if (filter->effect() == effect) {
            VtLog::debug("added filter ", filter->objectPath().toStdString());
            return filter;
        }
    // A null result is no failure: the effect has been added, and the method table answers the
    // script with the path "/".
    return nullptr;
}

// Renders one frame of the clip into a new file in the user's desktop folder and returns its path.
// It changes nothing in the project, so no AppleScriptChange is opened.
QString AppleScriptMedia::saveFrame(AppleScriptArguments const& arguments) {
    ScriptClipPtr const clip = media();
    auto const zu = requiredZuProject();
    double const factor = arguments.number("scaleBy").value_or(1.0);
    // The finite test refuses NaN, which would pass the two comparisons after it.
    if (!std::isfinite(factor) || factor <= 0 || factor > frameScaleRange.maximum)
        throw AppleScriptError(MediaErrorKind::InvalidArgument,
                               ("scaleBy is above 0 and at most " + QString::number(frameScaleRange.maximum) +
                                ", not " + QString::number(factor, 'g', 12))
                                   .toStdString());
    double const at = arguments.time("atTime").value_or(0.0);
    // The saver takes the time as an int, so it has to fit one before the cast below.
    if (!std::isfinite(at) || at < std::numeric_limits<int>::min() || at > std::numeric_limits<int>::max())
        throw AppleScriptError(MediaErrorKind::InvalidArgument, "atTime out of range");
    QString const folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // mkpath creates the folder if it is missing and succeeds when it is there already.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw AppleScriptError(MediaErrorKind::ModelError, "there is no desktop folder to save the frame in");
    // Another writer may take the chosen name first: then the next free one is taken.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A name is chosen anew at each attempt, and a saver serves a single path, so both are
        // made inside the loop.
        QString const path = MediaFrameSaver::nextFramePath(folder);
        MediaFrameSaver saver(static_cast<int>(at), factor, path, zu);
        clip->receiveDispatcher(&saver);
        if (saver.wrote())
            return path;
        // A file at the path after a failed write means the name was taken, so the loop tries
        // again. With no file there, the frame itself failed, and the saver's reason goes to the
        // script.
        if (QFileInfo::exists(path))
            continue;
        throw AppleScriptError(MediaErrorKind::InvalidArgument, saver.failure().toStdString());
    }
    throw AppleScriptError(MediaErrorKind::ModelError, "no free file name for the frame");
}

} // namespace VtEditor

// ----- the bus ------------------------------------------------------------------------------------

namespace VtEditor {

namespace {

QStringList scriptFilterPaths(std::vector<std::shared_ptr<AppleScriptFilter>> const& filters) {
    QStringList paths;
    for (auto const& filter : filters)
        paths << filter->objectPath();
    return paths;
}

} // namespace

// Builds the table for the class and not for one clip: each handler takes the clip as an argument,
// so the table can be made once and shared. The local helpers below differ in the type they report
// and in how they check a written value.
AppleScriptMedia::ClassInterface AppleScriptMedia::mediaProperties() {
    ClassInterface media{"Media", {}};
    auto& properties = media.properties;
    using Real = std::function<double(AppleScriptMedia&)>;
    using SetReal = std::function<void(AppleScriptMedia&, double)>;
    auto const real = [&properties](QString const& name, Real read, SetReal write) {
        ClassProperty property{name, "d", {}, {}};
        // An empty reader or writer is left empty in the table, which makes the property
        // write-only or read-only.
        if (read)
            property.read = [read](AppleScriptMedia& clip) { return QVariant(read(clip)); };
        // Captures write and name by value, because the handler stays in the table long after this
        // function has returned.
        if (write)
            property.write = [write, name](AppleScriptMedia& clip, QVariant const& value) {
                write(clip, AppleScriptValue::number(value, name));
            };
        properties.push_back(property);
    };
    // A value the panel's field would not take is refused before anything changes.
    auto const ranged = [&properties](QString const& name, Real read, SetReal write, Range range) {
        ClassProperty property{name, "d", {}, {}};
        if (read)
            property.read = [read](AppleScriptMedia& clip) { return QVariant(read(clip)); };
        property.write = [write, name, range](AppleScriptMedia& clip, QVariant const& value) {
            write(clip, AppleScriptValue::within(value, name, range.minimum, range.maximum));
        };
        properties.push_back(property);
    };
    auto const flag = [&properties](QString const& name, std::function<bool(AppleScriptMedia&)> read) {
        properties.push_back(
            {name, "b", [read](AppleScriptMedia& clip) { return QVariant(read(clip)); }, {}});
    };
    auto const text = [&properties](QString const& name, std::function<QString(AppleScriptMedia&)> read) {
        properties.push_back(
            {name, "s", [read](AppleScriptMedia& clip) { return QVariant(read(clip)); }, {}});
    };
    auto const count = [&properties](QString const& name, std::function<int(AppleScriptMedia&)> read) {
        properties.push_back(
            {name, "i", [read](AppleScriptMedia& clip) { return QVariant(read(clip)); }, {}});
    };
    // A clip starts and ends on the timeline, from tick 0.
    real(
        "time", [](AppleScriptMedia& clip) { return clip.time(); },
        [](AppleScriptMedia& clip, double value) { clip.setTime(value); });
    // Time and endTime both move the clip and keep its length; to change the length a script calls
    // trimMedia, as duration has no writer.
    real(
        "endTime", [](AppleScriptMedia& clip) { return clip.endTime(); },
        [](AppleScriptMedia& clip, double value) { clip.setEndTime(value); });
    real("duration", [](AppleScriptMedia& clip) { return clip.duration(); }, {});
    properties.push_back(
        {"name", "s", [](AppleScriptMedia& clip) { return QVariant(QString::fromStdString(clip.name())); },
         [](AppleScriptMedia& clip, QVariant const& value) {
             clip.setName(AppleScriptValue::text(value, "name").toStdString());
         }});
    real("width", [](AppleScriptMedia& clip) { return clip.width(); }, {});
    real("height", [](AppleScriptMedia& clip) { return clip.height(); }, {});
    ranged(
        "opacity", [](AppleScriptMedia& clip) { return clip.opacity(); },
        [](AppleScriptMedia& clip, double value) { clip.setOpacity(value); }, opacityRange);
    real(
        "x", [](AppleScriptMedia& clip) { return clip.x(); },
        [](AppleScriptMedia& clip, double value) { clip.setX(value); });
    real(
        "y", [](AppleScriptMedia& clip) { return clip.y(); },
        [](AppleScriptMedia& clip, double value) { clip.setY(value); });
    real(
        "zRotation", [](AppleScriptMedia& clip) { return clip.zRotation(); },
        [](AppleScriptMedia& clip, double value) { clip.setZRotation(value); });
    real(
        "yRotation", [](AppleScriptMedia& clip) { return clip.yRotation(); },
        [](AppleScriptMedia& clip, double value) { clip.setYRotation(value); });
    ranged(
        "scale", [](AppleScriptMedia& clip) { return clip.scale(); },
        [](AppleScriptMedia& clip, double value) { clip.setScale(value); }, scaleRange);
    ranged(
        "xScale", [](AppleScriptMedia& clip) { return clip.xScale(); },
        [](AppleScriptMedia& clip, double value) { clip.setXScale(value); }, scaleRange);
    ranged(
        "yScale", [](AppleScriptMedia& clip) { return clip.yScale(); },
        [](AppleScriptMedia& clip, double value) { clip.setYScale(value); }, scaleRange);
    // A crop cuts within the picture; its value is told at the clip, whatever keyframe it lands in.
    using SetCrop = void (AppleScriptMedia::*)(double);
    // The limit depends on the clip's size, so it cannot be a fixed range in the table; cropWithin
    // works it out at each write. The flag is true for left and right, which are measured against
    // the width.
    auto const crop = [&properties](QString const& name, Real read, SetCrop write, bool across) {
        properties.push_back({name, "d", [read](AppleScriptMedia& clip) { return QVariant(read(clip)); },
                              [write, name, across](AppleScriptMedia& clip, QVariant const& value) {
                                  (clip.*write)(clip.cropWithin(value, name, across));
                              }});
    };
    crop(
        "leftCrop", [](AppleScriptMedia& clip) { return clip.leftCrop(); }, &AppleScriptMedia::setLeftCrop,
        true);
    crop(
        "topCrop", [](AppleScriptMedia& clip) { return clip.topCrop(); }, &AppleScriptMedia::setTopCrop,
        false);
    crop(
        "rightCrop", [](AppleScriptMedia& clip) { return clip.rightCrop(); }, &AppleScriptMedia::setRightCrop,
        true);
    crop(
        "bottomCrop", [](AppleScriptMedia& clip) { return clip.bottomCrop(); },
        &AppleScriptMedia::setBottomCrop, false);
    // No reader is given, so a script can set the volume but not read it.
    ranged(
        "volume", {}, [](AppleScriptMedia& clip, double value) { clip.setVolume(value); }, volumeRange);
    text("source", [](AppleScriptMedia& clip) { return clip.source(); });
    real("preRoll", [](AppleScriptMedia& clip) { return clip.preRoll(); }, {});
    real("postRoll", [](AppleScriptMedia& clip) { return clip.postRoll(); }, {});
    count("uniqueID", [](AppleScriptMedia& clip) { return clip.uniqueID(); });
    properties.push_back(
        {"project",
         "o",
         [](AppleScriptMedia& clip) { return AppleScriptValue::path(clip.project()->objectPath()); },
         {}});
    properties.push_back({"markers",
                          "ao",
                          [](AppleScriptMedia& clip) {
                              QStringList paths;
                              // Goes through the refreshing list, so markers made or removed
                              // elsewhere show up at the next read, in time order.
                              for (auto const& marker : clip.m_markerManager->markers())
                                  paths << marker->objectPath();
                              return AppleScriptValue::paths(paths);
                          },
                          {}});
    properties.push_back({"actions",
                          "ao",
                          [](AppleScriptMedia& clip) {
                              QStringList paths;
                              for (auto const& action : clip.actions())
                                  paths << action->objectPath();
                              return AppleScriptValue::paths(paths);
                          },
                          {}});
    properties.push_back(
        {"filters",
         "ao",
         [](AppleScriptMedia& clip) { return AppleScriptValue::paths(scriptFilterPaths(clip.filters())); },
         {}});
    count("numberOfEffects", [](AppleScriptMedia& clip) { return clip.numberOfEffects(); });
    properties.push_back(
        {"mediaRect",
         "ad",
         [](AppleScriptMedia& clip) { return AppleScriptValue::rectangle(clip.mediaRect()); },
         {},
         false});
    text("kind", [](AppleScriptMedia& clip) { return clip.kind(); });
    flag("isVisual", [](AppleScriptMedia& clip) { return clip.isVisual(); });
    flag("isVideo", [](AppleScriptMedia& clip) { return clip.isVideo(); });
    flag("isAudio", [](AppleScriptMedia& clip) { return clip.isAudio(); });
    flag("hasCursorInfo", [](AppleScriptMedia& clip) { return clip.hasCursorInfo(); });
    return media;
}

std::vector<AppleScriptMethod> AppleScriptMedia::mediaMethods() {
    // A null object becomes "/", since the bus type for an object path has no empty value.
    auto const pathOr = [](auto const& object) {
        return AppleScriptValue::path(object ? object->objectPath() : "/");
    };
    // Methods made with named take their arguments by key, and the handler applies the defaults.
    // The make and delete entries take them by position, in the order of their declared signature.
    return {
        AppleScriptMethod::named(
            "trimMedia", "",
            {{"startTrimAmount", "d", "ticks taken off the start (negative: added); default 0"},
             {"startTrimTo", "d", "the new start on the track, in ticks; wins over startTrimAmount"},
             {"endTrimAmount", "d", "ticks taken off the end (negative: added); default 0"},
             {"endTrimTo", "d", "the new end on the track, in ticks; wins over endTrimAmount"}},
            [this](AppleScriptArguments const& arguments) {
                trimMedia(arguments);
                return QVariant();
            }),
        AppleScriptMethod::named(
            "split", "o", {{"time", "d", "where to split, in ticks from the clip's start; default 0"}},
            [this, pathOr](AppleScriptArguments const& arguments) { return pathOr(split(arguments)); }),
        AppleScriptMethod::named(
            "addTransition", "",
            {{"name", "s", "the transition: fade, slide, zoom, fly, rotate, fadeAudio or a plug-in's"},
             {"type", "s", "\"in\" (at the clip's start) or \"out\" (at its end)"},
             {"duration", "d", "its length in ticks; default 20"}},
            [this](AppleScriptArguments const& arguments) {
                addTransition(arguments);
                return QVariant();
            }),
        AppleScriptMethod::named(
            "addAction", "o",
            {{"time", "d", "where the action starts, in ticks of the clip's own time; default 0"},
             {"duration", "d", "its length in ticks, at least 1"}},
            [this, pathOr](AppleScriptArguments const& arguments) { return pathOr(addAction(arguments)); }),
        AppleScriptMethod::named(
            "addFilter", "o",
            {{"name", "s", "the effect's name in the effect catalogue (DropShadow has a scriptable face)"}},
            [this, pathOr](AppleScriptArguments const& arguments) { return pathOr(addFilter(arguments)); }),
        AppleScriptMethod::named(
            "saveFrame", "s",
            {{"atTime", "d", "the frame's time, in ticks of the clip; default 0"},
             {"scaleBy", "d",
              "the picture's scale, above 0 and at most 10 (InvalidArgument outside); default 1. A frame "
              "is at most 8192 pixels each way: a larger one is refused naming its size"}},
            [this](AppleScriptArguments const& arguments) { return QVariant(saveFrame(arguments)); }),
        AppleScriptMethod{
            "make",
            {{"key", "s"}, {"properties", "aa{sv}"}},
            "ao",
            [this](QVariantList const& arguments) {
                // Markers are the one kind of element a script can make through this method;
                // actions and filters have methods of their own.
                if (arguments[0].toString() != "markers")
                    throw AppleScriptError(
                        MediaErrorKind::InvalidArgument,
                        ("a clip makes no " + arguments[0].toString() + "; it makes markers").toStdString());
                return m_markerManager->make(arguments[1].toList());
            }},
        AppleScriptMethod{
            "delete",
            {{"key", "s"}, {"objects", "ao"}},
            "",
            [this](QVariantList const& arguments) {
                // The key is checked before the manager is reached, so paths of another kind are
                // refused with a message that names it.
                if (arguments[0].toString() != "markers")
                    throw AppleScriptError(
                        MediaErrorKind::InvalidArgument,
                        ("a clip has no " + arguments[0].toString() + " to delete").toStdString());
                m_markerManager->remove(arguments[1].toStringList());
                return QVariant();
            }},
    };
}

// An interface name other than "Media" gives an empty list, so an interface without methods here
// needs no special case in interfaces().
std::vector<AppleScriptMethod> AppleScriptMedia::methodsOf(QString const& interfaceName) {
    return interfaceName == "Media" ? mediaMethods() : std::vector<AppleScriptMethod>{};
}

// Built at the first call and then shared by the clips of the class; it holds no pointer to a
// particular clip.
std::vector<AppleScriptMedia::ClassInterface> const& AppleScriptMedia::classInterfaces() const {
    static std::vector<ClassInterface> const tables{mediaProperties()};
    return tables;
}

std::vector<AppleScriptInterface> AppleScriptMedia::interfaces() {
    // The class's tables live as long as the process; the handlers made here reach this clip.
    std::vector<AppleScriptInterface> bound;
    // Binds the shared table to this clip. The handlers capture this as a raw pointer, so they
    // must not be called after the object has gone.
    for (ClassInterface const& shared : classInterfaces()) {
        // A reference into bound, used within this turn of the loop alone: the next emplace_back
        // may move the elements.
        AppleScriptInterface& interface =
            bound.emplace_back(AppleScriptInterface{shared.name, {}, methodsOf(shared.name)});
        for (ClassProperty const& property : shared.properties) {
            AppleScriptProperty& one = interface.properties.emplace_back(
                AppleScriptProperty{property.name, property.signature, {}, {}, property.announced});
            // The handler keeps a pointer to the table's function and not a copy, which keeps
            // binding cheap for projects with many clips. It relies on the table staying in place.
            if (property.read)
                one.read = [this, read = &property.read] { return (*read)(*this); };
            if (property.write)
                one.write = [this, write = &property.write](QVariant const& value) {
                    (*write)(*this, value);
                };
        }
    }
    return bound;
}

// Resolves the last part of a path below the clip. A key that is no number, an unknown kind and an
// id that is not on this clip all give null.
std::shared_ptr<AppleScriptBusObject> AppleScriptMedia::element(QString const& kind, QString const& key) {
    bool number = false;
    int const value = key.toInt(&number);
    // Markers have an id map in their manager. Actions and filters are searched in a fresh list,
    // so one that was undone is no longer found.
    if (kind == "marker")
        return number ? m_markerManager->markerWithUniqueID(value) : nullptr;
    if (!number)
        return nullptr;
    if (kind == "action")
        for (auto const& action : actions())
            if (action->uniqueID() == value)
                return action;
    if (kind == "filter")
        for (auto const& filter : filters())
            if (filter->uniqueID() == value)
                return filter;
    return nullptr;
}

// These names have to match the kinds element() tests for and the ones used in the paths of the
// child objects.
QStringList AppleScriptMedia::elementKinds() {
    return {"marker", "action", "filter"};
}

} // namespace VtEditor
