/*
 * Builds a project around one media file in two stages. An empty project is made first, with its
 * canvas, mixer, track and caption background set through executed commands; the file is then
 * loaded as a source and its medias are added to that mixer. Choosing the canvas is a separate,
 * pure calculation whose result the caller passes in.
 */
#include "editor/core/project/OpenedRecording.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/timeline/Timeline.h"

namespace VtEditor::OpenedRecording {

using namespace VtMediaLib;

Size preferredCanvas(CanvasPreferences const& preferences, RecordedArea const& area) {
    // An unknown frame becomes a default Size, which matters only where no fixed size is chosen.
    Size const frame = area.frame.value_or(Size());
    if (!area.wholeScreen) {
        if (preferences.regionFlag > 0)
            return Size(preferences.regionWidth, preferences.regionHeight);
        return frame;
    }
    if (preferences.percentFlag > 0)
        return Size(preferences.width, preferences.height);
    // At 50 percent a frame of 2560 by 1600 gives 1280 by 800; the share is not limited to 100
    // here.
    double const share = preferences.percent / 100.0;
    return Size(share * frame.width(), share * frame.height());
}

std::shared_ptr<ZuMediaLib::ZuProject> newProject(Size canvas) {
    std::shared_ptr<ZuMediaLib::ZuProject> const project = ZuMediaLib::ZuProject::create(30, 1);
    std::shared_ptr<Timeline const> const timeline = project->timeline();
    // The preferences' size may be anything a settings file holds: the canvas takes what a project
    // holds of it.
    project->execute(SetAttributeValueCmd<float>::create(
        timeline->attributeWidth(), float(DocumentRanges::heldCanvasSide(canvas.width()))));
    project->execute(SetAttributeValueCmd<float>::create(
        timeline->attributeHeight(), float(DocumentRanges::heldCanvasSide(canvas.height()))));
    project->execute(NewMixerCmd::create(Veltrano::unifiedMixerName()));
    // The mixer must exist by now, since unifiedMixer looks it up in the project to give the track
    // its place.
    project->execute(std::make_shared<NewNamedTrackCmd>(Veltrano::unifiedMixer(project), -1));
    // The caption attributes and their background colour may each be absent, and the project then
    // goes without this setting.
    if (auto const captions = timeline->captionAttributes(); captions && captions->backgroundColorAttr())
        project->execute(
            SetAttributeValueCmd<Color>::create(captions->backgroundColorAttr(), Color(0, 0, 0, 204)));
    return project;
}

std::shared_ptr<ZuMediaLib::ZuProject> create(std::string const& path, Size canvas) {
    std::shared_ptr<ZuMediaLib::ZuProject> const project = newProject(canvas);
    auto const load = LoadSourceCmd::create(path);
    // The load has to run before its source is read for the next command, which places that source
    // on the timeline.
    project->execute(load);
    project->execute(AddUnifiedMediasFromSourceCmd::create(load->source(), 0, Veltrano::unifiedMixer(project),
                                                           0, kStillLengthTicks, canvas));
    return project;
}

} // namespace VtEditor::OpenedRecording
