/*
 * Names the category of an effect for drop feedback and records an applied effect on a clip.
 * Recording runs from the list overload to the single-clip one, which asks effectAppliedCmd for a
 * command and executes it on the project only if there is one.
 */
#include "editor/core/dragndrop/DragNDropUtil.h"

#include "actionlib/ZuProject.h"
#include "editor/core/util/Localizer.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

std::string DragNDropUtil::categoryNameForEffectName(std::string const& name) {
    auto const& library = VtMediaLib::EffectLibrary::instance();
    // The order decides for a name that more than one test accepts: cursor comes before video, and
    // video before audio.
    if (library.isCursorEffectName(name))
        return Localizer::localizeString("Cursor FX", "Effect drop feedback for cursor effects");
    if (library.isScreenRecordingEffect(name) || library.isVisualEffectName(name))
        return Localizer::localizeString("Video FX", "Effect drop feedback for video effects");
    if (library.isAudioEffectName(name))
        return Localizer::localizeString("Audio FX", "Effect drop feedback for audio effects");
    // An unknown name gets this fixed text, which is not translated.
    return "Effect";
}

// Asked only of a clip that has metadata at all: asking makes an empty list, which the document
// would then carry.
std::shared_ptr<VtMediaLib::Command>
DragNDropUtil::effectAppliedCmd(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                std::string const& name) {
    // The cast yields null for a null clip as well as for one that is not a SubProject, so both
    // end here without a command.
    auto const metadata = std::dynamic_pointer_cast<VtMediaLib::SubProject const>(clip);
    if (!metadata || !metadata->metaDataPtr())
        return nullptr;
    auto const applied = metadata->metaDataAttribute("effectApplied");
    if (!applied)
        return nullptr;
    return VtMediaLib::SetAttributeValueCmd<std::string>::create(applied, name);
}

void DragNDropUtil::showEffectAppliedAnimation(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                               std::shared_ptr<VtMediaLib::Media const> const& clip,
                                               std::string const& name) {
    if (auto command = effectAppliedCmd(clip, name))
        project->execute(std::move(command));
}

void DragNDropUtil::showEffectAppliedAnimation(
    std::shared_ptr<ZuMediaLib::ZuProject> const& project,
    std::list<std::shared_ptr<VtMediaLib::Media const>> const& clips, std::string const& name) {
    // Each clip with the entry gets its own command; an empty list executes nothing.
    for (auto const& clip : clips)
        showEffectAppliedAnimation(project, clip, name);
}

} // namespace VtEditor
