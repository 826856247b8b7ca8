// The size of a text clip's text area at a time: a callout's text rectangle less its 5-point inset,
// a text box's own width and height; 0 by 0 for every other clip. The result goes to a size the
// caller gives, or to the dispatcher's own. One thread at a time; the model's accessors take the
// project's read lock themselves.
#pragma once

#include "editor/core/datatypes/Size.h"
#include "editor/core/dispatchers/NullConstMediaDispatcher.h"
#include "medialib/datatypes/SafeRational.h"

namespace VtEditor {

class MediaTextSizeDispatcher : public NullConstMediaDispatcher {
public:
    // `target` may be null; it is set to 0 by 0 at once.
    MediaTextSizeDispatcher(VtMediaLib::SafeRational time, Size* target);

    Size size() const { return *m_target; }

    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) override;

private:
    VtMediaLib::SafeRational m_time;
    Size* m_target;
    Size m_size;
};

} // namespace VtEditor
