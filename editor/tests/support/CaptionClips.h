// Captions of real clips for the caption tests: set through the project's keyframe commands (as the
// caption editor sets them) and read back as one line of text.
#pragma once

#include "medialib/datatypes/CaptionData.h"
#include "support/EditorProject.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VtMediaLib {
class CaptionableMedia;
template <class T> class KeyFrame;
} // namespace VtMediaLib

namespace VtEditorTest {

struct TimedCaption {
    long long tick; // clip time
    std::string text;
    int position = VtMediaLib::CaptionData::Lower;
};

// Adds each caption at its clip time through a keyframe command (a keyframe already there, as a
// caption clip's first one, is changed instead); one undo entry per caption.
void setCaptions(EditorProject& p, std::shared_ptr<VtMediaLib::Media const> const& clip,
                 std::vector<TimedCaption> const& captions);
// The same on any project (a document's).
void setCaptions(ZuMediaLib::ZuProject& project, std::shared_ptr<VtMediaLib::Media const> const& clip,
                 std::vector<TimedCaption> const& captions);
// "0:W 10:X[^] ..." in clip ticks, "[^]" marking an upper caption.
std::string captionsOf(VtMediaLib::Media const& clip);
// The caption keyframe that starts at that clip time.
std::shared_ptr<VtMediaLib::KeyFrame<VtMediaLib::CaptionData> const>
captionAt(std::shared_ptr<VtMediaLib::Media const> const& clip, long long tick);
std::shared_ptr<VtMediaLib::CaptionableMedia const>
captionable(std::shared_ptr<VtMediaLib::Media const> const& clip);

} // namespace VtEditorTest
