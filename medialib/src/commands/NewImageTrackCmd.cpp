/*
 * Specialises the track command for image tracks: the base template does the work of execute, undo
 * and redo, while copying, cloning and XML output are settled here.
 */
#include "medialib/commands/NewImageTrackCmd.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/ImageTrack.h"
#include "medialib/timeline/VisualMixer.h"

namespace VtMediaLib {

NewImageTrackCmd::NewImageTrackCmd(int index) : NewTrackCmd(index) {}

NewImageTrackCmd::NewImageTrackCmd(NewImageTrackCmd const& other) : NewTrackCmd(other) {
    // At this point the base copy still shares the source command's track, so it is replaced by a
    // clone. The test skips a command that has not created one yet.
    if (m_createdTrack)
        m_createdTrack = sharedClone(std::shared_ptr<ImageTrack const>(m_createdTrack));
}

std::shared_ptr<NewImageTrackCmd> NewImageTrackCmd::create(int index) {
    return std::make_shared<NewImageTrackCmd>(index);
}

NewImageTrackCmd* NewImageTrackCmd::clone() const {
    return new NewImageTrackCmd(*this);
}

void NewImageTrackCmd::xmlName(XMLOptions& options) const {
    options << "NewImageTrackCmd";
}

void NewImageTrackCmd::xmlAttributes(XMLOptions& options) const {
    writeAttributes(options, "imageTrack", "removedITrack");
}

} // namespace VtMediaLib
