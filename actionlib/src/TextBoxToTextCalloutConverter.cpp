/*
 * Replaces TextBox clips in a project's mixers with new Callouts at the same track position. A
 * callout is created off the track, given a vector node tree that holds the text, and then filled
 * with keyframes, effects, edge modifications, actions and markers in that order. Only then is the
 * text box removed and the callout added. The order matters because action ranges can be copied
 * only onto keyframes and effects the callout already has. Parameters are paired by position in a
 * fixed list or by ident, and an edge modification or action range that finds no counterpart is
 * left out.
 */
#include "actionlib/TextBoxToTextCalloutConverter.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ParameterRange.h"
#include "actionlib/TwoKeyframeParameterRange.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddActionCmd.h"
#include "actionlib/commands/AddParameterRangeCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/datatypes/CrossCast.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/effects/Effect.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/vector/VectorNode.h"

#include <vector>

namespace ZuMediaLib {

using namespace VtMediaLib;

namespace {

using DoubleParameter = Parameter<double>;

// Carries keyframe times and values over with one command per keyframe. The times read from the
// text box's parameter are parameter times; the callout's own mapping turns each into the clip
// time given to the command, so the callout must already have its media range.
void copyParameterFromTextBoxToCallout(TextBox const& textBox,
                                       std::shared_ptr<InterpolatingParam<double> const> const& from,
                                       std::shared_ptr<Callout> const& callout,
                                       std::shared_ptr<InterpolatingParam<double> const> const& to,
                                       ZuProject& project) {
    (void)textBox;
    using Param = InterpolatingParam<double>;
    // The callout's initial keyframe at parameter time 0 goes first. Otherwise it would stay in
    // the animation when the text box has none there: keyframes at 10 and 20 would become 0, 10
    // and 20.
    SafeRational const zero(RationalUtil::toVtTime(callout->fromParameterTime(to, RationalTime(0))));
    project.execute(RemoveParameterKeyFrameCmd<Param>::create(callout, to, zero));
    RationalTime t = from->firstKeyFrameTime();
    // The count is read beforehand and bounds the loop, so the time fetched after the last
    // keyframe is not used.
    for (int i = 0, n = from->numKeyFrames(); i < n; ++i) {
        SafeRational const at(RationalUtil::toVtTime(callout->fromParameterTime(to, t)));
        project.execute(AddParameterKeyFrameCmd<Param>::create(callout, to, at, from->valueAtTime(t), 0));
        t = from->nextKeyFrameTime(t);
    }
}

// Finds the clip's own parameter by the ident of the one the modification refers to and pairs it
// with the same function. The cast gives null for a parameter that is not a double one, so callers
// test parameter() before using the result.
EdgeModification createNewEdgeModFromMedia(EdgeModification const& modification, Media const& clip) {
    Parametric const& owner = clip;
    auto const parameter = std::dynamic_pointer_cast<DoubleParameter const>(
        owner.paramWithName(modification.parameter()->ident()));
    return EdgeModification(parameter, modification.func());
}

// Copies one group only. The length is set right after a modification is added, so an edge where
// nothing matched keeps the callout's own length; with several matches the same length is just set
// again.
void copyEdgeModifications(TextBox const& textBox, Callout& callout, std::string const& group) {
    for (EdgeModification const& modification : textBox.leftEdgeModifications(group)) {
        EdgeModification const copy = createNewEdgeModFromMedia(modification, callout);
        // The callout may lack a parameter of that name; such a modification has nothing to move.
        if (!copy.parameter())
            continue;
        callout.addLeftEdgeModification(group, copy);
        callout.setLeftEdgeModificationLength(group, textBox.leftEdgeModificationLength(group));
    }
    for (EdgeModification const& modification : textBox.rightEdgeModifications(group)) {
        EdgeModification const copy = createNewEdgeModFromMedia(modification, callout);
        if (!copy.parameter())
            continue;
        callout.addRightEdgeModification(group, copy);
        callout.setRightEdgeModificationLength(group, textBox.rightEdgeModificationLength(group));
    }
}

// The callout's owner of a text-box range's parameter: the callout itself, or its effect at the index
// of the text box's effect that has the parameter.
std::shared_ptr<Parametric const> ownerOnCallout(std::shared_ptr<TextBox const> const& textBox,
                                                 std::shared_ptr<Callout> const& callout,
                                                 std::shared_ptr<DoubleParameter const> const& parameter) {
    if (textBox->hasParameter(parameter))
        return callout;
    for (int i = 0; i < textBox->numEffects(); ++i) {
        // Effects are paired by position, which relies on their having been added in the text
        // box's order to a callout that had none. A parameter of effect 1 maps to the callout's
        // effect 1; if the callout has only effect 0, the result is null and the range is skipped.
        if (textBox->effectAtIndex(i)->hasParameter(parameter))
            return i < callout->numEffects() ? std::shared_ptr<Parametric const>(callout->effectAtIndex(i))
                                             : nullptr;
    }
    return nullptr;
}

// Rebuilds each action from its source description over the same span, then adds the parameter
// ranges the new action lacks.
void copyActions(std::shared_ptr<TextBox const> const& textBox, std::shared_ptr<Callout> const& callout,
                 ZuProject& project) {
    std::shared_ptr<ActionBin::ActionList> const actions = project.actionBin()->mediasActions(textBox);
    for (ActionBin::ActionPtr const& action : *actions) {
        Range<SafeRational> const span = action->parametricTimeRange();
        auto const add = AddActionCmd::create(callout, project.actionBin(), action->sourceActionDescription(),
                                              SafeRational(RationalUtil::toVtTime(span.start())),
                                              SafeRational(RationalUtil::toVtTime(span.duration())));
        project.zuExecute(add);
        // Fetched only after the command has run, as the ranges below are compared with and added
        // to the action it made.
        std::shared_ptr<Action const> const created = add->createdAction();
        std::shared_ptr<Action::RangeList> const ranges = action->parameterRanges();
        for (std::shared_ptr<ParameterRange> const& range : *ranges) {
            std::shared_ptr<Parametric const> const owner =
                ownerOnCallout(textBox, callout, range->parameter());
            if (!owner)
                continue;
            auto const parameter = std::dynamic_pointer_cast<DoubleParameter const>(
                owner->paramWithName(range->parameter()->ident()));
            // Both ends must exist, because creating the range looks up the keyframes at these
            // times and reads their values at once. A range from 10 to 20 is dropped if the
            // callout's parameter has a keyframe at 10 but none at 20.
            if (!parameter || !parameter->hasKeyFrameAtTime(range->leftTime()) ||
                !parameter->hasKeyFrameAtTime(range->rightTime()))
                continue;
            std::shared_ptr<ParameterRange const> const copy(
                ParameterRange::create(ParametricHolder(owner), parameter, range->leftTime(),
                                       range->rightTime(), range->modifier()));
            // The action made from the description has that range already; adding it again is refused.
            if (created->hasParameterRangeForParameterAndTimeRange(parameter, copy->timeRange()))
                continue;
            project.zuExecute(AddParameterRangeCmd::create(created, copy));
        }
    }
}

void copyTextBoxValuesAndBuildVectorNodeStructure(std::shared_ptr<TextBox const> const& textBox,
                                                  std::shared_ptr<Callout> const& callout,
                                                  std::shared_ptr<ZuProject> const& project) {
    std::weak_ptr<ThreadSafe const> const lock(project);
    double const w = textBox->width(SafeRational(0));
    double const h = textBox->height(SafeRational(0));
    // The nodes nest as root, object, ellipse, text. Only the root is held by a counted pointer
    // here; the raw pointers below are used while it is alive and are not kept.
    refcount_ptr<VectorNode> const root(VectorNode::create(lock, "text-rectangle", nullptr));
    VectorNode* const object = VectorNode::create(lock, "text-rectangle-object", root.get());
    VectorNode* const ellipse = VectorNode::create(lock, "ellipse", object);
    ellipse->addValue<double>(lock, "center-x", 0.0);
    ellipse->addValue<double>(lock, "center-y", 0.0);
    // The ellipse is sized so that 0.8 of it equals the text box: a width of 80 gives a radius of
    // 80 * 0.5 / 0.8 = 50, so a diameter of 100, and 0.8 of that is 80 again. The divisor must
    // stay equal to textrect-ratio.
    ellipse->addValue<double>(lock, "radius-x", w * 0.5 / 0.8);
    ellipse->addValue<double>(lock, "radius-y", h * 0.5 / 0.8);
    ellipse->addValue<double>(lock, "textrect-ratio", 0.8);
    VectorNode* const text = VectorNode::create(lock, "rtf-textbox", ellipse);
    // The text is taken at parameter time 0; later values are not read.
    text->addValue<std::string>(lock, "text", textBox->text()->valueAtTime(RationalTime(0)));
    text->addValue<std::string>(lock, "vertical-alignment", "top");
    callout->vectorNode()->setValue(refcount_ptr<VectorNode const>(root));

    // Source and target of each animated parameter, nine pairs in all: three for translation, two
    // for scale, three for rotation, and opacity.
    std::vector<std::pair<std::shared_ptr<InterpolatingParam<double> const>,
                          std::shared_ptr<InterpolatingParam<double> const>>>
        pairs;
    for (int i = 0; i < 3; ++i)
        pairs.emplace_back(textBox->translation()->at(i), std::as_const(*callout).translation()->at(i));
    for (int i = 0; i < 2; ++i)
        pairs.emplace_back(textBox->scale()->at(i), std::as_const(*callout).scale()->at(i));
    for (int i = 0; i < 3; ++i)
        pairs.emplace_back(textBox->rotation()->at(i), std::as_const(*callout).rotation()->at(i));
    pairs.emplace_back(textBox->opacity(), std::as_const(*callout).opacity());
    for (auto const& [from, to] : pairs)
        copyParameterFromTextBoxToCallout(*textBox, from, callout, to, *project);

    // Added in index order and before copyActions, because ownerOnCallout finds an effect's
    // counterpart by its index.
    for (int i = 0; i < textBox->numEffects(); ++i)
        callout->addEffect(std::const_pointer_cast<Effect>(textBox->effectAtIndex(i)));

    copyEdgeModifications(*textBox, *callout, project->videoEdgeTransitionBin()->groupName());
    copyActions(textBox, callout, *project);

    std::shared_ptr<Parameter<std::string> const> const markers = textBox->toc();
    std::shared_ptr<Parameter<std::string> const> const calloutMarkers = std::as_const(*callout).toc();
    RationalTime t = markers->firstKeyFrameTime();
    // Markers are string keyframes, so they cannot go through copyParameterFromTextBoxToCallout,
    // which handles double parameters.
    for (int i = 0, n = markers->numKeyFrames(); i < n; ++i) {
        SafeRational const at(RationalUtil::toVtTime(textBox->fromParameterTime(markers, t)));
        project->execute(AddParameterKeyFrameCmd<Parameter<std::string>>::create(callout, calloutMarkers, at,
                                                                                 markers->valueAtTime(t), 0));
        t = markers->nextKeyFrameTime(t);
    }
}

void convertMixer(Mixer const& mixer, std::shared_ptr<ZuProject> const& project) {
    for (int index = 0; index < mixer.numTracks(); ++index) {
        std::shared_ptr<Track const> const track = mixer.trackAtIndex(static_cast<unsigned>(index));
        // Gathered before any conversion, because converting removes and adds clips on the track
        // being walked. The shared pointers also keep a text box alive after its removal.
        std::vector<std::shared_ptr<TextBox const>> textBoxes;
        for (std::shared_ptr<Media const> const& clip : track->allMedias()) {
            if (auto textBox = VtMediaLib::crossPointerCast<TextBox const>(clip))
                textBoxes.push_back(std::move(textBox));
        }
        for (std::shared_ptr<TextBox const> const& textBox : textBoxes) {
            std::shared_ptr<Track const> const parent = textBox->parentTrack().lock();
            // The parameter time at the clip's first instant becomes the start of the callout's
            // media range, so keyframe times keep their meaning: a text box 100 long whose
            // parameters begin at 30 gives start 30 and duration 100. Opacity only serves as a
            // parameter to map through.
            auto const mediaStart = static_cast<long long>(
                textBox->toParameterTime(textBox->opacity(), SafeRational(0)).asDouble());
            std::shared_ptr<Callout> const callout(
                Callout::create(Range<long long>(mediaStart, textBox->trackRange().duration()), project));
            copyTextBoxValuesAndBuildVectorNodeStructure(textBox, callout, project);
            // Read while the text box is still on its track.
            long long const start = textBox->trackRange().start();
            // The text box leaves before the callout takes the same start, so the two do not
            // overlap on the track.
            project->execute(RemoveMediaCmd<Media>::create(parent, textBox));
            project->execute(AddMediaCmd::create(parent, callout, start));
        }
    }
}

} // namespace

// Converts the visual mixer first, then the mixers listed by name. Each text box is finished
// before the next begins, and a mixer without text boxes runs no command.
void TextBoxToTextCalloutConverter::convertTextBoxToTextCalloutWithProject(
    std::shared_ptr<ZuProject> const& project) {
    std::shared_ptr<Timeline const> const timeline = project->timeline();
    // The visual mixer, where text boxes lie, is not among the named mixers.
    if (std::shared_ptr<Mixer const> const visual = timeline->visualMixer())
        convertMixer(*visual, project);
    for (std::string const& name : timeline->mixerNames()) {
        std::shared_ptr<Mixer const> const mixer = timeline->mixer(name);
        if (!mixer)
            return;
        convertMixer(*mixer, project);
    }
}

} // namespace ZuMediaLib
