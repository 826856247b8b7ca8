// A static editor for clips whose listed parameters must start with the clip: after a start trim
// each listed parameter's first keyframe follows the clip's new start, never onto or past its
// second keyframe. Owned by its clip.
#pragma once

#include "medialib/timeline/StaticEditor.h"

#include <list>
#include <memory>

namespace VtMediaLib {

class ParameterInterface;

class StaticFirstKeyFrameSyncingEditor : public StaticEditor {
public:
    using StaticEditor::StaticEditor;

    // A parameter without keyframes makes the trim fail in moveKeyFrame (KeyFrameException),
    // after the clip's own trim is done.
    void trimStart(long long offset, TrackRange& trackRange, MediaRange& mediaRange) override;
    // Replaces the list with a copy of the given one.
    void setParametersToSync(std::list<std::shared_ptr<ParameterInterface>> const& parameters);

private:
    std::list<std::shared_ptr<ParameterInterface>> m_parametersToSync;
};

} // namespace VtMediaLib
