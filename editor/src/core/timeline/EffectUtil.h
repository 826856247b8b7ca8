// Where a new effect of a kind goes on a clip (the best free stretch between the clip's effects of
// that kind), which clips may take an effect of a kind, and adding an effect by name to clips as one
// undo step. Main thread only.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class Effect;
class Media;
} // namespace VtMediaLib

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class MediaFilter;

class EffectUtil {
public:
    EffectUtil() = delete;

    // An effect range starting here is open to the clip's start; a duration of -1 runs to its end.
    static constexpr long long kOpenStart = -134217728;
    static constexpr long long kOpenDuration = -1;

    // The stretch of the clip, in its parameter time, where an effect of kind `name` dropped near the
    // timeline time `time` fits: the gap between same-kind effects that holds the time, else the
    // nearest one (the earlier on a tie); the whole clip when it has none of the kind; (0, 0) when no
    // gap is left. `effect` is left out, so that an effect can look for its own place.
    static VtMediaLib::Range<VtMediaLib::RationalTime>
    findBestHole(std::shared_ptr<VtMediaLib::Media const> const& media,
                 std::shared_ptr<VtMediaLib::Effect const> const& effect, std::string const& name,
                 long long time);

    // The clip's effects in index order; none for a clip that carries no effects.
    static std::vector<std::shared_ptr<VtMediaLib::Effect const>>
    effectsOfMedia(std::shared_ptr<VtMediaLib::Media const> const& media);

    // The filter of the clips that can take an effect of kind `name` at `time`.
    static std::shared_ptr<MediaFilter> filterForEffectName(std::string const& name, long long time);

    // One effect of kind `name` for every listed clip that can take it, in the gap nearest `time`
    // (clip speed: the clip's flag, if it is not on yet), with the drop feedback; one undo step. A
    // clip with no gap left is skipped.
    static void addEffectWithName(std::string const& name,
                                  std::list<std::shared_ptr<VtMediaLib::Media const>> const& clips,
                                  std::shared_ptr<ZuMediaLib::ZuProject> const& project, long long time);
};

} // namespace VtEditor
