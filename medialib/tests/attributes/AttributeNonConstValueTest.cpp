// The changeable handle to a drawing node held by a read-only attribute.
#include "medialib/attributes/AttributeNonConstValue.h"

#include "medialib/datatypes/RefCounter.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class FakeNode : public virtual VtMediaLib::RefCounter {
public:
    int marks = 0;
};

} // namespace

namespace VtMediaLib {
// A node attribute writes no value item; only its body would show the node.
template <> struct AttributeValueTraits<refcount_ptr<FakeNode const>> {
    static std::string stringValue(refcount_ptr<FakeNode const> const& node) { return node ? "1" : "0"; }
    static void writeXMLAttributes(XMLOptions&, refcount_ptr<FakeNode const> const&) {}
    static void writeXMLBody(XMLOptions&, int, refcount_ptr<FakeNode const> const&) {}
};
} // namespace VtMediaLib

using namespace VtMediaLib;

TEST(AttributeNonConstValue, EmptyAttributeGivesAnEmptyHandle) {
    auto project = std::make_shared<VtTest::TestLockOwner>();
    auto attribute =
        std::make_shared<Attribute<refcount_ptr<FakeNode const>>>(refcount_ptr<FakeNode const>(), project);
    EXPECT_FALSE(attributeNonConstValue<FakeNode>(attribute));
}

TEST(AttributeNonConstValue, GivesTheVeryNodeWithOneMoreReference) {
    auto project = std::make_shared<VtTest::TestLockOwner>();
    FakeNode* node = new FakeNode; // released by its last counted handle
    auto attribute = std::make_shared<Attribute<refcount_ptr<FakeNode const>>>(
        refcount_ptr<FakeNode const>(node), project);
    ASSERT_EQ(1, node->refCount());
    {
        std::shared_ptr<Attribute<refcount_ptr<FakeNode const>> const> readOnly = attribute;
        refcount_ptr<FakeNode> changeable = attributeNonConstValue<FakeNode>(readOnly);
        EXPECT_EQ(node, changeable.get());
        EXPECT_EQ(2, node->refCount());
        changeable->marks = 3;
    }
    EXPECT_EQ(1, node->refCount());
    EXPECT_EQ(3, attribute->value()->marks);
}
