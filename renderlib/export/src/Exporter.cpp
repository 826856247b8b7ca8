/*
 * Keeps the run state behind a mutex, so that stages on different threads can read and change it,
 * and looks through a project's timeline to decide whether it has sound.
 */
#include "export/Exporter.h"

#include "medialib/project/Project.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

namespace VtRenderLib {

QTExporterState::_STATE QTExporterState::state() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_state;
}

void QTExporterState::setState(_STATE state) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_state = state;
}

bool Exporter::projectHasAudio(std::shared_ptr<VtMediaLib::Project const> const& project) {
    auto timeline = project->timeline();
    // An audio mixer settles the question alone: if it ends at 0 the answer is no, and the unified
    // mixer is not searched.
    if (auto audioMixer = timeline->audioMixer())
        return audioMixer->endTime() > 0;
    auto unified = timeline->mixer("UnifiedMixer");
    if (!unified)
        return false;
    for (int index = 0; index < unified->numTracks(); ++index) {
        auto track = unified->trackAtIndex(static_cast<unsigned>(index));
        for (auto media = track->mediaBegin(); media != track->mediaEnd(); ++media)
            if (std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(media->second))
                return true;
    }
    return false;
}

} // namespace VtRenderLib
