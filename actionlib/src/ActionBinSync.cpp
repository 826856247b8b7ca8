/*
 * Each update compares the clip list saved by the previous one with the timeline's present list
 * and clears both bins of what is missing.
 */
#include "actionlib/ActionBinSync.h"

#include "actionlib/ActionBin.h"
#include "medialib/timeline/Timeline.h"

#include <algorithm>

namespace ZuMediaLib {

ActionBinSync::ActionBinSync(std::shared_ptr<VtMediaLib::Timeline const> timeline,
                             std::shared_ptr<ActionBin> first, std::shared_ptr<ActionBin> second)
    : m_timeline(std::move(timeline)), m_first(std::move(first)), m_second(std::move(second)),
      m_lastSeen(m_timeline->allMedias()) {}

void ActionBinSync::observerUpdate() {
    std::shared_ptr<MediaList> current = m_timeline->allMedias();
    for (auto const& clip : *m_lastSeen) {
        if (std::find(current->begin(), current->end(), clip) != current->end())
            continue;
        for (auto const& bin : {m_first, m_second})
            if (bin->hasMedia(clip))
                bin->removeMedia(clip);
    }
    // Replaced after the loop, which walks the old list; a clip handled now is not met again next
    // time.
    m_lastSeen = std::move(current);
}

} // namespace ZuMediaLib
