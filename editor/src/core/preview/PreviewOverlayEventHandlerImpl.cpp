/*
 * Carries out the canvas menu's actions as changes to the project. The scaling and cropping
 * actions read the playhead once, compute new parameter values for each clip at its local time,
 * and write them through the function that `changeParameterFunctionForMediaAndTimes` returns. They
 * do so inside `asOneStep`, so that many single parameter changes become one undo step. Deleting,
 * restacking and adding effects are handed to commands and helpers that take the selection, and
 * the mode switches set a shared value and then notify its observers.
 */
#include "editor/core/preview/PreviewOverlayEventHandlerImpl.h"

#include "actionlib/ZuProject.h"
#include "autoframe/AutoframeWorker.h"
#include "autoframe/Params.h"
#include "autoframecmds/AutoframeCmdUtil.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/MoveMediaBackwardCmd.h"
#include "editor/core/commands/MoveMediaForwardCmd.h"
#include "editor/core/commands/MoveMediaToBackCmd.h"
#include "editor/core/commands/MoveMediaToFrontCmd.h"
#include "editor/core/dispatchers/AutoframeCandidateFinder.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/Dialogs.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/operations/SelectedObjectDeletor.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/StatefullPreviewController.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/selection/UndoStepRollback.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/EffectUtil.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/graph/ProjectDimensions.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualMedia.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace VtEditor {

using namespace VtMediaLib;
using MPoint = VtMediaLib::Point;
using ClipPtr = std::shared_ptr<VisualMedia const>;

namespace {

// The recorded side data of a screen recording's movie or still; null for other clips.
std::shared_ptr<ScreenMetaData const> screenMetaDataOf(VisualMedia const& clip) {
    if (auto const* movie = dynamic_cast<VMFile const*>(&clip)) {
        auto const attribute = movie->screenMetaData();
        // A clip without the attribute and an attribute without a value both come back as null, so
        // callers have one case to test.
        return attribute ? attribute->value() : nullptr;
    }
    if (auto const* still = dynamic_cast<AbstractIMFile const*>(&clip)) {
        auto const attribute = still->screenMetaData();
        return attribute ? attribute->value() : nullptr;
    }
    return nullptr;
}

// The clip's picture size at its own time 0.
std::pair<double, double> sizeAtStart(VisualMedia const& clip) {
    auto const* geometry = dynamic_cast<VisualMediaGeometrySource const*>(&clip);
    // A clip that supplies no geometry counts as 0 x 0; when cropping, that makes the visible
    // width zero or less, and the clip is skipped.
    if (!geometry)
        return {0, 0};
    return {geometry->width(SafeRational(0)), geometry->height(SafeRational(0))};
}

double valueAt(VisualMedia const& clip, std::shared_ptr<VectorParam const> const& vector, int index,
               long long local) {
    return clip.parameterValueAtTime(vector->at(index), SafeRational(local));
}

// The largest uniform factor that brings a w x h box inside the canvas.
MPoint fitFactor(double w, double h, double canvasWidth, double canvasHeight) {
    // `g` is the height per unit of width. If the box at full canvas width would be too tall, the
    // height sets the limit. On a 1920 x 1080 canvas, a 1000 x 500 box would be 960 tall, so the
    // factor is 1920 / 1000 = 1.92; a 500 x 1000 box would be 3840 tall, so it is 1080 / 1000 =
    // 1.08. A zero width or height yields an infinity or NaN, which the caller must test for.
    double const g = h / w;
    if (canvasWidth * g > canvasHeight)
        return MPoint((canvasHeight / g) / w, canvasHeight / h, 0);
    return MPoint(canvasWidth / w, (canvasWidth * g) / h, 0);
}

} // namespace

// Only `changeAllKeyFrames` may be null, which reads as off; the actions dereference the other
// pointers without a check.
PreviewOverlayEventHandlerImpl::PreviewOverlayEventHandlerImpl(
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
    std::shared_ptr<SharedValue<bool>> changeAllKeyFrames, std::shared_ptr<SharedValue<bool>> cropMode,
    std::shared_ptr<SharedValue<bool>> canvasResizeMode)
    : m_project(std::move(project)), m_selection(std::move(selection)), m_playhead(std::move(playhead)),
      m_changeAllKeyFrames(std::move(changeAllKeyFrames)), m_cropMode(std::move(cropMode)),
      m_canvasResizeMode(std::move(canvasResizeMode)) {}

// Binds a setter to one clip and one moment, given twice: `time` on the timeline and `localTime`
// from the clip's start. The two must match: with the playhead at 500 and a clip starting at 200,
// they are 500 and 300. The function holds shared pointers to the project and the clip, so both
// stay alive as long as it does.
PreviewOverlayEventHandlerImpl::ChangeFunction
PreviewOverlayEventHandlerImpl::changeParameterFunctionForMediaAndTimes(ClipPtr const& clip, long long time,
                                                                        long long localTime) const {
    auto const project = m_project;
    // Read once when the function is made, so that all changes made through it treat keyframes
    // alike.
    bool const changeAll = m_changeAllKeyFrames && m_changeAllKeyFrames->value;
    return [project, changeAll, clip, time,
            localTime](std::shared_ptr<Parameter<double> const> const& parameter, double value) {
        PreviewUtil::executeZuChangeParameterAbsoluteWithProject(project, changeAll, ParametricHolder(clip),
                                                                 parameter, project->actionBin(), time,
                                                                 SafeRational(localTime), value);
        // Folds the change just made into the step that `asOneStep` has opened, which is why the
        // returned function belongs inside such a step.
        project->combineLastCommands();
    };
}

// The combiner opens the step with an empty command before the first change, into which every change
// is merged; an action that changes nothing leaves no step, one that fails leaves none either.
void PreviewOverlayEventHandlerImpl::asOneStep(char const* stepName,
                                               std::function<void()> const& action) const {
    // Its commands set properties; the user chose the item.
    StepNames::runAsNamedStep(*m_project->commandHistory(), stepName, [&] {
        StatefullPreviewController::CommandCombiner const combiner(m_project, false);
        // Runs within the combiner's lifetime: a failed action is taken back before the combiner
        // is destroyed, and both happen before `runAsNamedStep` regains control.
        takeBackOnFailure(m_project, action);
    });
}

// --- scaling and cropping ---------------------------------------------------------------------------

void PreviewOverlayEventHandlerImpl::scaleSelectedVisualMediasToFit() {
    double const canvasWidth = VtRenderLib::ProjectDimensions::width(m_project);
    double const canvasHeight = VtRenderLib::ProjectDimensions::height(m_project);
    long long const time = m_playhead->playheadTime();
    asOneStep("Scale to Fit", [&] {
        for (ClipPtr const& clip : m_selection->selectedVisualMediaList(true)) {
            long long const local = time - clip->trackRange().start();
            SafeRational const t(local);
            // Measures the cropped picture after its present transform, so scale and rotation are
            // already included and a turned clip is fitted by its upright bounding box: 1600 x 900
            // turned by 90 degrees counts as 900 x 1600.
            Quad const quad = clip->transformAtTime(t) * Quad(clip->geometryCropRectAtTime(t));
            MPoint const factor =
                fitFactor(quad.maxX() - quad.minX(), quad.maxY() - quad.minY(), canvasWidth, canvasHeight);
            // A clip without width or height has no fitting scale.
            if (!std::isfinite(factor.x()) || !std::isfinite(factor.y()) || factor.x() == 0 ||
                factor.y() == 0)
                continue;
            auto const change = changeParameterFunctionForMediaAndTimes(clip, time, local);
            auto const scale = clip->scale();
            auto const translation = clip->translation();
            // Both scales are read before either is written, because the factor is relative to the
            // clip as it was measured. A clip at scale 0.5 that covers 960 x 540 of a 1920 x 1080
            // canvas gets factor 2 and ends at scale 1.
            double const sx = valueAt(*clip, scale, 0, local);
            double const sy = valueAt(*clip, scale, 1, local);
            change(scale->at(0), factor.x() * sx);
            change(scale->at(1), factor.y() * sy);
            // The translation must be zero before the transform is read again below; otherwise the
            // old position would be mixed into the centre's offset.
            for (int i = 0; i < 3; ++i)
                change(translation->at(i), 0);
            // The visible part's centre, as the clip now stands, goes to the canvas's centre.
            auto const crop = clip->geometryCropParam();
            double c[4];
            for (int i = 0; i < 4; ++i)
                c[i] = valueAt(*clip, crop, i, local);
            // The crop values are the margins left, top, right and bottom, so their differences
            // are twice the visible centre's offset from the picture's centre, with y pointing up.
            // Halving after the transform undoes the doubling. For an unrotated clip at scale 2
            // with 200 cropped on the left and 100 at the bottom, (200, 100) becomes (400, 200)
            // and the translation (-200, -100).
            MPoint const q = clip->transformAtTime(t) * MPoint(c[0] - c[2], c[3] - c[1], 0);
            change(translation->at(0), -0.5 * q.x());
            change(translation->at(1), -0.5 * q.y());
            change(translation->at(2), 0);
        }
    });
}

void PreviewOverlayEventHandlerImpl::scaleSelectedVisualMediasTo100Percent() {
    long long const time = m_playhead->playheadTime();
    asOneStep("Scale to 100%", [&] {
        for (ClipPtr const& clip : m_selection->selectedVisualMediaList(true)) {
            auto const change =
                changeParameterFunctionForMediaAndTimes(clip, time, time - clip->trackRange().start());
            // An absolute value, not a factor on the present scale, so repeating the action
            // changes nothing further. Position, rotation and crop stay as they are.
            change(clip->scale()->at(0), 1.0);
            change(clip->scale()->at(1), 1.0);
        }
    });
}

void PreviewOverlayEventHandlerImpl::scaleSelectedVisualMediasToFrontMostWindow() {
    AutoframeCandidateFinder finder;
    for (ClipPtr const& clip : m_selection->selectedVisualMediaList(true))
        finder.addQuery(clip);
    // Only the clips the finder returns are worked on; a selected clip that it leaves out is
    // passed over and does not count as a failure.
    auto const& candidates = finder.getResults();
    // Cut to whole numbers first, so that the integer target size in `Params` and the float size
    // used for the final scale agree.
    auto const width = static_cast<float>(static_cast<int>(VtRenderLib::ProjectDimensions::width(m_project)));
    auto const height =
        static_cast<float>(static_cast<int>(VtRenderLib::ProjectDimensions::height(m_project)));
    long long const time = m_playhead->playheadTime();
    int failures = 0;
    asOneStep("Scale to Front-Most Window", [&] {
        for (ClipPtr const& clip : candidates) {
            long long const local = time - clip->trackRange().start();
            double scale[3] = {};
            double translation[3] = {};
            // Everything that may fail for a single clip is computed in here, before any of its
            // parameters is written, so a failing clip stays untouched and the others go on. An
            // exception from the changes after this block is not caught here: it reaches
            // `asOneStep`, which takes back the whole step.
            try {
                AutoframeNS::AutoframeCmdUtil::assertAutoframePossible(clip);
                auto const metaData = screenMetaDataOf(*clip);
                VtMediaLib::Rect<float> const window =
                    clip->parameterValueAtTime(metaData->topmostWindowCoordinates(), SafeRational(local));
                AutoframeNS::Params params;
                params.setTargetWidth(static_cast<int>(width));
                params.setTargetHeight(static_cast<int>(height));
                // The window is passed on as edges in the order low x, high x, low y, high y.
                // Taking the minimum and maximum keeps that order even for a negative extent: x
                // 300 with width -100 gives 200 and 300.
                float const x0 = window.x();
                float const x1 = window.x() + window.width();
                float const y0 = window.y();
                float const y1 = window.y() + window.height();
                params.foreWindows().push_back({local,
                                                {static_cast<std::int32_t>(std::min(x0, x1)),
                                                 static_cast<std::int32_t>(std::max(x0, x1)),
                                                 static_cast<std::int32_t>(std::min(y0, y1)),
                                                 static_cast<std::int32_t>(std::max(y0, y1))}});
                // The whole picture, from 0 to its size at the clip's start, serves as the
                // recording region, stamped with the same local time as the window.
                auto const [clipWidth, clipHeight] = sizeAtStart(*clip);
                auto const cw = static_cast<std::int32_t>(clipWidth);
                auto const ch = static_cast<std::int32_t>(clipHeight);
                params.recordingRegions().push_back(
                    {local, {std::min(0, cw), std::max(0, cw), std::min(0, ch), std::max(0, ch)}});
                auto const keyframes = AutoframeNS::AutoframeWorker().calcKeyframeAtWindow(&params);
                // No result counts as a failure just as an exception does, but writes nothing to
                // the log.
                if (!keyframes || keyframes->empty()) {
                    ++failures;
                    continue;
                }
                // Only one window was put in, so the first keyframe is the one to use. This fills
                // `scale` and `translation`; the clip itself changes further down.
                AutoframeNS::AutoframeCmdUtil::calculateScaleTranslateWithRectangle(
                    keyframes->front().rect, width, height, clip, scale, translation);
            } catch (std::exception const& error) {
                VtLog::error(std::string("Unable to scale to the foreground window: ") + error.what());
                ++failures;
                continue;
            }
            auto const change = changeParameterFunctionForMediaAndTimes(clip, time, local);
            change(clip->scale()->at(0), scale[0]);
            change(clip->scale()->at(1), scale[1]);
            for (int i = 0; i < 3; ++i)
                change(clip->translation()->at(i), translation[i]);
            // The rectangle to be shown is upright, so any rotation left on the clip would show
            // the window tilted.
            for (int i = 0; i < 3; ++i)
                change(clip->rotation()->at(i), 0);
        }
    });
    // Reached after the step has ended, so one dialog covers all failed clips, and the changes to
    // the clips that succeeded stay in place.
    if (failures == 0)
        return;
    AbstractEditorObjectFactory* const objects = EditorObjectFactory::instance();
    AbstractWidgetFactory* const widgets = objects ? objects->widgetFactory() : nullptr;
    if (!widgets)
        return;
    std::string const title =
        Localizer::localizeString("Scaling Error", "scale to foreground window scaling error title");
    // The text's key doubles its per cent sign, as a format string would; the user reads one.
    std::string message = Localizer::localizeString("Unable to scale to the foreground window past 100%%.",
                                                    "scale to foreground window scaling error description");
    // The search resumes behind the sign just written, so that sign is never paired with the next
    // one: four signs in a row become two, not one.
    for (std::size_t at = message.find("%%"); at != std::string::npos; at = message.find("%%", at + 1))
        message.replace(at, 2, "%");
    std::unique_ptr<ErrorDialog> const dialog(widgets->createErrorDialog());
    if (dialog)
        dialog->show(title, message, std::string());
}

void PreviewOverlayEventHandlerImpl::cropToFrontmostWindow() {
    AutoframeCandidateFinder finder;
    for (ClipPtr const& clip : m_selection->selectedVisualMediaList(true))
        finder.addQuery(clip);
    long long const time = m_playhead->playheadTime();
    asOneStep("Crop to Front-Most Window", [&] {
        for (ClipPtr const& clip : finder.getResults()) {
            auto const metaData = screenMetaDataOf(*clip);
            // A clip without recorded screen data is passed over silently; unlike scaling to the
            // window, this action shows no dialog.
            if (!metaData)
                continue;
            long long const local = time - clip->trackRange().start();
            VtMediaLib::Rect<float> const window =
                clip->parameterValueAtTime(metaData->topmostWindowCoordinates(), SafeRational(local));
            // Subtracting the recording region's origin turns the window's position into one
            // within the clip's picture.
            VtMediaLib::Rect<float> const region =
                clip->parameterValueAtTime(metaData->recordingRegion(), SafeRational(local));
            double const wx = window.x() - region.x();
            double const wy = window.y() - region.y();
            double const left = std::max(0.0, wx);
            double const top = std::max(0.0, wy);
            auto const [clipWidth, clipHeight] = sizeAtStart(*clip);
            // Both edges are limited to the picture. With the region at x 100, a window at x 50
            // that is 400 wide, and a clip 1000 wide, `wx` is -50, `left` is 0 and `w` is
            // min(1000, 350) - 0 = 350.
            double const w = std::min(clipWidth, wx + window.width()) - left;
            double const h = std::min(clipHeight, wy + window.height()) - top;
            // A window wholly outside the recorded area leaves the clip as it is.
            if (!(w > 0 && h > 0))
                continue;
            auto const change = changeParameterFunctionForMediaAndTimes(clip, time, local);
            auto const crop = clip->geometryCropParam();
            // Each value is a margin measured from its own edge and replaces any earlier crop. In
            // the example above the left margin is 0 and the right one 1000 - 350 = 650, so
            // margins and visible part add up to the clip's width.
            change(crop->at(0), left);
            change(crop->at(1), top);
            change(crop->at(2), clipWidth - (left + w));
            change(crop->at(3), clipHeight - (top + h));
        }
    });
}

// --- the selection as a whole ------------------------------------------------------------------------

void PreviewOverlayEventHandlerImpl::deleteSelectedMedias() {
    SelectedObjectDeletor deletor(m_project, m_selection, false);
    // The deletor is applied to the selection as a whole, not to the list of visual clips that the
    // scaling actions use.
    m_selection->applyOperatorToSelectedObjects(deletor);
}

void PreviewOverlayEventHandlerImpl::moveSelectedItemsToFront() {
    // Each of the four stacking actions builds one command for the entire media list, so there are
    // no separate changes to merge through `asOneStep`.
    m_project->execute(
        MoveMediaToFrontCmd::create(m_selection->selectedMediaList(true), Veltrano::unifiedMixer(m_project)));
}

void PreviewOverlayEventHandlerImpl::moveSelectedItemsForward() {
    m_project->execute(
        MoveMediaForwardCmd::create(m_selection->selectedMediaList(true), Veltrano::unifiedMixer(m_project)));
}

void PreviewOverlayEventHandlerImpl::moveSelectedItemsToBack() {
    m_project->execute(
        MoveMediaToBackCmd::create(m_selection->selectedMediaList(true), Veltrano::unifiedMixer(m_project)));
}

void PreviewOverlayEventHandlerImpl::moveSelectedItemsBackward() {
    m_project->execute(MoveMediaBackwardCmd::create(m_selection->selectedMediaList(true),
                                                    Veltrano::unifiedMixer(m_project)));
}

void PreviewOverlayEventHandlerImpl::addVisualEffectToSelectedVisualMedias(std::string const& effectName) {
    // Goes through the helper with the playhead's timeline time, not a clip-local one as the
    // parameter changes need.
    EffectUtil::addEffectWithName(effectName, m_selection->selectedVisualMediaListReturnedMediaList(true),
                                  m_project, m_playhead->playheadTime());
}

// --- switches ----------------------------------------------------------------------------------------

void PreviewOverlayEventHandlerImpl::contextMenuAdjustCanvas() {
    // This only switches the mode on. The value is set before the notification so that observers
    // reading it then find the new state; choosing the item again while the mode is on notifies
    // them again.
    m_canvasResizeMode->value = true;
    m_canvasResizeMode->notify();
}

void PreviewOverlayEventHandlerImpl::toggleCropMode() {
    // Flips the shared value, so the result depends on whatever its other holders last stored
    // there; as above, the notification has to follow the write.
    m_cropMode->value = !m_cropMode->value;
    m_cropMode->notify();
}

} // namespace VtEditor
