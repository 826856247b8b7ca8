// Keeps the process's waveform cache registry in step with the project of one document: the project a
// document drops is unregistered, so that the peak caches only it used go with it, and the project it
// takes is registered, so that the caches its clips' waveforms make are known to be its own. Owned by
// the document and registered with its project holder, first, before any other observer. Main thread.
#pragma once

#include "editor/core/project/ValueHolder.h"

#include <memory>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class WaveformReaderCollectionRegistrar : public ValueChangeObserver<std::shared_ptr<ZuMediaLib::ZuProject>> {
public:
    void valueChangeUpdate(std::shared_ptr<ZuMediaLib::ZuProject> const& oldProject,
                           std::shared_ptr<ZuMediaLib::ZuProject> const& newProject) override;
};

} // namespace VtEditor
