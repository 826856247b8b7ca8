// The playhead of one project window, shared by the editor's widgets, the preview and the audio
// output: the project time in ticks and whether a selection is being played. Any thread may read
// and set it; its observers are always told on the main thread. Must be owned by a shared pointer
// before another thread sets the time.
#pragma once

#include "medialib/datatypes/Subject.h"

#include <memory>
#include <mutex>

namespace VtRenderLib {

class SharedPlayheadData : public VtMediaLib::Subject,
                           public std::enable_shared_from_this<SharedPlayheadData> {
public:
    SharedPlayheadData() = default;
    ~SharedPlayheadData() override = default;

    long long playheadTime() const;
    // A time equal to the stored one notifies nobody. From the main thread the observers run before
    // this returns; from any other thread they run later on the main thread, one notification per
    // change, in order.
    void setPlayheadTime(long long time);

    // Setting the flag notifies nobody.
    void setPlayingSelection(bool playingSelection);
    bool isPlayingSelection() const;

private:
    long long m_playheadTime = 0;
    bool m_playingSelection = false;
    // Guards both values; never held while observers run.
    mutable std::mutex m_mutex;
};

} // namespace VtRenderLib
