// Drops from two action bins the actions of clips that have left a timeline. Its owner attaches it
// to the timeline (or whatever should trigger it) and detaches it before destroying it.
#pragma once

#include "medialib/datatypes/Observer.h"

#include <list>
#include <memory>

namespace VtMediaLib {
class Media;
class Timeline;
} // namespace VtMediaLib

namespace ZuMediaLib {

class ActionBin;

class ActionBinSync : public VtMediaLib::Observer {
public:
    ActionBinSync(std::shared_ptr<VtMediaLib::Timeline const> timeline, std::shared_ptr<ActionBin> first,
                  std::shared_ptr<ActionBin> second);
    ~ActionBinSync() override = default;

    void observerUpdate() override;

private:
    using MediaList = std::list<std::shared_ptr<VtMediaLib::Media const>>;

    std::shared_ptr<VtMediaLib::Timeline const> m_timeline;
    std::shared_ptr<ActionBin> m_first;
    std::shared_ptr<ActionBin> m_second;
    std::shared_ptr<MediaList> m_lastSeen;
};

} // namespace ZuMediaLib
