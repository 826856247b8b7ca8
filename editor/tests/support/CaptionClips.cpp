/*
 * Writes captions to a clip's caption parameter through project commands and reads them back for
 * comparison. Callers speak in clip ticks while the parameter keeps its keyframes in its own time,
 * so lookups convert with toParameterTime and the text dump converts back with fromParameterTime.
 */
#include "support/CaptionClips.h"

#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/timeline/CaptionableMedia.h"

#include <sstream>

namespace VtEditorTest {

using namespace VtMediaLib;
using CaptionParameter = LeftParameter<CaptionData>;

// Answers null when the clip is of another kind; setCaptions and captionAt use the result
// unchecked, so they need a captionable clip.
std::shared_ptr<CaptionableMedia const> captionable(std::shared_ptr<Media const> const& clip) {
    return std::dynamic_pointer_cast<CaptionableMedia const>(clip);
}

void setCaptions(EditorProject& p, std::shared_ptr<Media const> const& clip,
                 std::vector<TimedCaption> const& captions) {
    setCaptions(*p.zu, clip, captions);
}

void setCaptions(ZuMediaLib::ZuProject& project, std::shared_ptr<Media const> const& clip,
                 std::vector<TimedCaption> const& captions) {
    auto const owner = captionable(clip);
    auto const parameter = owner->captions();
    for (TimedCaption const& c : captions) {
        CaptionData const data(c.text, static_cast<CaptionData::Position>(c.position));
        // The lookup takes parameter time, but both commands are handed the plain clip tick. The
        // test picks between changing a keyframe and adding one.
        if (parameter->hasKeyFrameAtTime(owner->toParameterTime(parameter, SafeRational(c.tick))))
            project.execute(ChangeParameterKeyFrameCmd<CaptionParameter>::create(
                ParametricHolder(owner), parameter, SafeRational(c.tick), data));
        else
            project.execute(AddParameterKeyFrameCmd<CaptionParameter>::create(owner, parameter,
                                                                              SafeRational(c.tick), data, 0));
    }
}

// A clip of another kind throws std::bad_cast here, as the cast is to a reference. With no
// keyframes the answer is an empty string.
std::string captionsOf(Media const& clip) {
    auto const& owner = dynamic_cast<CaptionableMedia const&>(clip);
    auto const parameter = owner.captions();
    std::ostringstream out;
    auto const times = parameter->keyframeTimes();
    for (RationalTime const& time : *times) {
        auto const& value = parameter->keyframeAtTime(time)->value();
        // The stream position is 0 only before the first entry, so a space goes between entries
        // and none leads or trails.
        out << (out.tellp() > 0 ? " " : "")
            << RationalUtil::toVtTime(owner.fromParameterTime(parameter, time)) << ":" << value.text()
            << (value.position() == CaptionData::Upper ? "[^]" : "");
    }
    return out.str();
}

std::shared_ptr<KeyFrame<CaptionData> const> captionAt(std::shared_ptr<Media const> const& clip,
                                                       long long tick) {
    auto const owner = captionable(clip);
    auto const parameter = owner->captions();
    return parameter->keyframeAtTime(owner->toParameterTime(parameter, SafeRational(tick)));
}

} // namespace VtEditorTest
