/*
 * Specialises the track command for visual tracks: the base template creates, removes and restores
 * the track, and this code supplies copying, cloning and XML names.
 */
#include "medialib/commands/NewVisualTrackCmd.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"

namespace VtMediaLib {

NewVisualTrackCmd::NewVisualTrackCmd(int index) : NewTrackCmd(index) {}

NewVisualTrackCmd::NewVisualTrackCmd(NewVisualTrackCmd const& other) : NewTrackCmd(other) {
    // The base copy shares the track with the source command, so a clone takes its place here;
    // before the first execute there is nothing to clone.
    if (m_createdTrack)
        m_createdTrack = sharedClone(std::shared_ptr<VisualTrack const>(m_createdTrack));
}

std::shared_ptr<NewVisualTrackCmd> NewVisualTrackCmd::create(int index) {
    return std::make_shared<NewVisualTrackCmd>(index);
}

NewVisualTrackCmd* NewVisualTrackCmd::clone() const {
    return new NewVisualTrackCmd(*this);
}

void NewVisualTrackCmd::xmlName(XMLOptions& options) const {
    options << "NewVisualTrackCmd";
}

void NewVisualTrackCmd::xmlAttributes(XMLOptions& options) const {
    writeAttributes(options, "visualTrack", "removedVTrack");
}

} // namespace VtMediaLib
