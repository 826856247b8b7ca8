// One Observable for a whole vector node tree: its observers hear of every
// notification of any node or parameter of the tree, and it follows children
// and parameters as they are added and removed. Keeps the tree alive; owned by
// the caller of create (a view or renderer of a callout). Used on the thread
// that changes the model.
#pragma once

#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/refcount_ptr.h"

#include <memory>

namespace VtMediaLib {

class VectorNode;

class RecursiveVectorNodeSubject : public Observable {
public:
    // The root must be a node. The caller owns the result.
    static RecursiveVectorNodeSubject* create(refcount_ptr<VectorNode const> const& root);
    RecursiveVectorNodeSubject(RecursiveVectorNodeSubject const&) = delete;
    RecursiveVectorNodeSubject& operator=(RecursiveVectorNodeSubject const&) = delete;
    // Leaves nothing of itself attached to any node or parameter.
    ~RecursiveVectorNodeSubject() override;

    void attach(Observer* observer) const override;
    void attachWithoutNotifyDelay(Observer* observer) const override;
    void detach(Observer* observer) const override;
    void notify() const override;

private:
    explicit RecursiveVectorNodeSubject(refcount_ptr<VectorNode const> const& root);

    class RecursiveVectorNodeSubjectImpl;
    std::unique_ptr<RecursiveVectorNodeSubjectImpl> m_impl;
};

} // namespace VtMediaLib
