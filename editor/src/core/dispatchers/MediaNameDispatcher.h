// The name the timeline shows on a clip: the clip's own name for file clips and joined clips, the
// first text of a text box; other kinds leave the label as it was. One thread at a time; the clips'
// accessors take the project's read lock themselves.
#pragma once

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"

#include <string>

namespace VtEditor {

class MediaNameDispatcher : public NullConstMediaDispatcher {
public:
    std::string label() const { return m_label; }

    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override;
    // The text at parameter time 0, whatever the playhead shows.
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;

private:
    std::string m_label;
};

} // namespace VtEditor
