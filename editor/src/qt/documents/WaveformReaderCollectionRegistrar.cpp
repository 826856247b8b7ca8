/*
 * Moves a document's registration in the shared waveform collection from its old project to its
 * new one.
 */
#include "editor/qt/documents/WaveformReaderCollectionRegistrar.h"

#include "actionlib/ZuProject.h"
#include "editor/core/waveforms/WaveformReaderCollection.h"

namespace VtEditor {

void WaveformReaderCollectionRegistrar::valueChangeUpdate(
    std::shared_ptr<ZuMediaLib::ZuProject> const& oldProject,
    std::shared_ptr<ZuMediaLib::ZuProject> const& newProject) {
    // The same project set again stays registered once.
    if (oldProject == newProject)
        return;
    WaveformReaderCollection& collection = WaveformReaderCollection::instance();
    // Either side may be null: a first project is only registered, a closed one only unregistered,
    // and a swap does both, old first.
    if (oldProject)
        collection.unregisterProject(oldProject);
    if (newProject)
        collection.registerProject(newProject);
}

} // namespace VtEditor
