// Follows the drawing held by an attribute (a callout's "vectorNode"): its
// observers hear of every change of the attribute and of every change in the
// drawing it currently holds, moving to the new drawing when the attribute
// takes another node. Owned by the caller of create; used on the thread that
// changes the model.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/refcount_ptr.h"

#include <memory>

namespace VtMediaLib {

class VectorNode;
class RecursiveVectorNodeSubject;
template <class T> class Attribute;

class RecursiveVectorNodeAttributeSubject : public Subject, public Observer {
public:
    using NodeAttribute = Attribute<refcount_ptr<VectorNode const>>;

    // An empty attribute observes nothing and never notifies. The caller owns the result.
    static RecursiveVectorNodeAttributeSubject* create(std::shared_ptr<NodeAttribute const> const& attribute);
    RecursiveVectorNodeAttributeSubject(RecursiveVectorNodeAttributeSubject const&) = delete;
    RecursiveVectorNodeAttributeSubject& operator=(RecursiveVectorNodeAttributeSubject const&) = delete;
    ~RecursiveVectorNodeAttributeSubject() override;

    // Moves to the attribute's new node when it changed, then notifies.
    void observerUpdate() override;

private:
    explicit RecursiveVectorNodeAttributeSubject(std::shared_ptr<NodeAttribute const> const& attribute);
    void retarget();

    std::shared_ptr<NodeAttribute const> m_attribute;
    std::shared_ptr<RecursiveVectorNodeSubject> m_treeSubject;
    refcount_ptr<VectorNode const> m_node;
};

} // namespace VtMediaLib
