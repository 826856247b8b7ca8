// Accepts a clip that can take an effect of one kind: of a kind that suits the clip (sound effects
// on sound, picture, recording and cursor effects on pictures) and, among the clip's effects of that
// kind, with room left; with the at-time flag, also not already covered by one at the time. Main
// thread; the model's accessors take the project's read lock themselves.
#pragma once

#include "editor/core/mediafilters/MediaFilter.h"

#include <string>

namespace VtMediaLib {
class Effect;
}

namespace VtEditor {

class EffectFilter : public MediaFilter {
public:
    EffectFilter(std::shared_ptr<VtMediaLib::Effect const> const& effect, long long time, bool atTime);
    EffectFilter(std::string effectName, long long time, bool atTime);

    bool acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const override;

private:
    bool suits(VtMediaLib::Media const& media) const;

    std::string m_effectName;
    long long m_time;
    bool m_atTime;
};

} // namespace VtEditor
