// Whether a clip has text the canvas can edit in place: a callout whose drawing holds a "text"
// parameter. Text boxes are edited in place too, but the canvas picks them by kind. Hand it to a
// clip's receiveDispatcher, then read the answer. Main thread, under the project's read lock.
#pragma once

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"

namespace VtEditor {

class HasEditableTextOnPreviewDispatcher : public NullConstMediaDispatcher {
public:
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override;
    // A text box always holds editable text.
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const>) override { m_answer = true; }

    bool hasEditableText() const { return m_answer; }

private:
    bool m_answer = false;
};

} // namespace VtEditor
