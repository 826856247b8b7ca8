#include "medialib/vector/RecursiveVectorNodeAttributeSubject.h"

#include "medialib/vector/RecursiveVectorNodeSubject.h"
#include "medialib/vector/VectorNodeAttribute.h"

namespace VtMediaLib {

RecursiveVectorNodeAttributeSubject*
RecursiveVectorNodeAttributeSubject::create(std::shared_ptr<NodeAttribute const> const& attribute) {
    return new RecursiveVectorNodeAttributeSubject(attribute);
}

RecursiveVectorNodeAttributeSubject::RecursiveVectorNodeAttributeSubject(
    std::shared_ptr<NodeAttribute const> const& attribute)
    : m_attribute(attribute) {
    if (!m_attribute)
        return;
    m_attribute->attach(this);
    retarget();
}

RecursiveVectorNodeAttributeSubject::~RecursiveVectorNodeAttributeSubject() {
    if (m_attribute)
        m_attribute->detach(this);
    if (m_treeSubject)
        m_treeSubject->detach(this);
}

void RecursiveVectorNodeAttributeSubject::retarget() {
    m_node = m_attribute->value();
    if (m_treeSubject)
        m_treeSubject->detach(this);
    // A subject of a drawing the attribute gave up would only keep that
    // drawing alive.
    m_treeSubject.reset();
    if (!m_node)
        return;
    m_treeSubject.reset(RecursiveVectorNodeSubject::create(m_node));
    m_treeSubject->attach(this);
}

void RecursiveVectorNodeAttributeSubject::observerUpdate() {
    // The call may come from the current tree subject itself (a change of the
    // old drawing delivered after the attribute moved on): it must outlive
    // this call even when re-targeting lets it go.
    std::shared_ptr<RecursiveVectorNodeSubject> const notifying = m_treeSubject;
    if (m_attribute && m_attribute->value().get() != m_node.get())
        retarget();
    notify();
}

} // namespace VtMediaLib
