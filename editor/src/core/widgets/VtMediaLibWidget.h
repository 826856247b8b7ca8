// A widget that is also an observer of one model object, its subject: it is attached to the
// subject exactly while it receives updates, and every notification arrives as observerUpdate() of
// the concrete widget. The subject pointer keeps the model object alive for the widget's life.
// Main thread only, like every widget.
#pragma once

#include "editor/core/widgets/Widget.h"
#include "medialib/datatypes/Observer.h"

#include <memory>

namespace VtMediaLib {
class Observable;
}

namespace VtEditor {

class VtMediaLibWidget : public VtMediaLib::Observer, public virtual Widget {
public:
    using SubjectPtr = std::shared_ptr<VtMediaLib::Observable const>;

    // Attached to the subject when receivesUpdates is true.
    VtMediaLibWidget(SubjectPtr subject, bool receivesUpdates);
    // Receives updates, but has no subject to hear from until setSubject.
    VtMediaLibWidget();
    ~VtMediaLibWidget() override;
    VtMediaLibWidget(VtMediaLibWidget const&) = delete;
    VtMediaLibWidget& operator=(VtMediaLibWidget const&) = delete;

    // Attaches on a change to true, detaches on a change to false; otherwise only stores the flag.
    void setReceivesUpdates(bool receivesUpdates);
    // Leaves the old subject and attaches to the new one, whatever the flag holds. Not empty.
    void setSubject(SubjectPtr subject);

    SubjectPtr const& subject() const { return m_subject; }

protected:
    bool m_receivesUpdates = true;

private:
    SubjectPtr m_subject;
};

} // namespace VtEditor
