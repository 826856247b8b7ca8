/*
 * Checks a single attribute from several sides: notification, cloning, text form, XML element,
 * locking, and the traits that let a value type write its own element. Most tests build an
 * attribute on the fixture's lock owner and compare its text or its element, the latter through
 * writeAt, which can also shift the identifier numbering. The traits for the fake node stand
 * between the tests because they must be known before an attribute of that type is first used. The
 * last test runs a second thread against the project's write lock.
 */
#include "medialib/attributes/Attribute.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "support/TestLockOwner.h"
#include "support/ThreadTestUtil.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using namespace VtMediaLib;

namespace {

struct AttributeCountingObserver : Observer {
    int updates = 0;
    void observerUpdate() override { ++updates; }
};

// Writes the object to a string as a document would at the given indent. Each of the numbersBefore
// dummy attributes takes one identifier first, so with 11 of them the object itself gets 12.
std::string writeAt(XMLable const& object, int indent, std::string const& extra, int numbersBefore = 0) {
    std::ostringstream out;
    XMLOptions options(out);
    // Keeps the dummies alive until the object is written, so that the pointers handed to options
    // stay valid.
    std::vector<std::unique_ptr<Attribute<int>>> others;
    for (int i = 0; i < numbersBefore; ++i) {
        // An empty project handle is enough for a dummy: it is there to take a number, and reading
        // its value would throw.
        others.push_back(std::make_unique<Attribute<int>>(i, std::weak_ptr<ThreadSafe const>()));
        options.assignNewIdent(others.back().get());
    }
    object.toXML(options, indent, extra);
    return out.str();
}

class AttributeTest : public ::testing::Test {
protected:
    std::shared_ptr<VtTest::TestLockOwner> project = std::make_shared<VtTest::TestLockOwner>();
};

} // namespace

TEST_F(AttributeTest, SetValueNotifiesEvenForAnEqualValueAndReturnsTheOldOne) {
    Attribute<int> attribute(3, project);
    AttributeCountingObserver observer;
    attribute.attach(&observer);

    EXPECT_EQ(attribute.setValue(4), 3);
    EXPECT_EQ(attribute.setValue(4), 4);
    EXPECT_EQ(observer.updates, 2);
    EXPECT_EQ(attribute.value(), 4);

    // Setting the same project again still notifies, just as an equal value does, so the count
    // becomes 3.
    attribute.setProjectMutex(project);
    EXPECT_EQ(observer.updates, 3);
    attribute.detach(&observer);
}

TEST_F(AttributeTest, CloneHasValueLockAndDeepMetadataButNoObservers) {
    auto original = std::make_shared<Attribute<std::string>>("text", project);
    original->addMetaData<int>("count", 5);
    AttributeCountingObserver observer;
    original->attach(&observer);

    std::shared_ptr<Attribute<std::string>> copy = sharedClone(original);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->value(), "text");
    EXPECT_EQ(copy->projectMutex().lock(), original->projectMutex().lock());
    EXPECT_EQ(copy->metaDataValue<int>("count"), 5);
    // Different attribute objects under the same key show that the metadata was copied in depth;
    // with a shared one, the 9 set below would show up in the original.
    EXPECT_NE(copy->metaDataAttribute<int>("count"), original->metaDataAttribute<int>("count"));

    copy->metaDataAttribute<int>("count")->setValue(9);
    EXPECT_EQ(original->metaDataValue<int>("count"), 5);

    copy->setValue("other");
    EXPECT_EQ(observer.updates, 0);
    EXPECT_EQ(original->value(), "text");
    original->detach(&observer);
}

TEST_F(AttributeTest, UntypedCloneThroughTheInterface) {
    std::shared_ptr<AttributeInterface> attribute = std::make_shared<Attribute<double>>(0.25, project);
    std::shared_ptr<AttributeInterface> copy = sharedClone(attribute);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, attribute);
    EXPECT_EQ(copy->stringValue(), "0.25");
    // The copy was made through the interface pointer, yet its dynamic type is still the attribute
    // of double. The value 0.25 is exact in binary, so its text stays short.
    EXPECT_NE(dynamic_cast<Attribute<double>*>(copy.get()), nullptr);
}

TEST_F(AttributeTest, StringValues) {
    EXPECT_EQ(Attribute<bool>(true, project).stringValue(), "1");
    EXPECT_EQ(Attribute<bool>(false, project).stringValue(), "0");
    // The double nearest to 0.1 needs seventeen digits to be restored, the float below only nine,
    // so the same decimal gives two different texts.
    EXPECT_EQ(Attribute<double>(0.1, project).stringValue(), "0.10000000000000001");
    EXPECT_EQ(Attribute<float>(0.1f, project).stringValue(), "0.100000001");
    EXPECT_EQ(Attribute<long long>(-5, project).stringValue(), "-5");
    EXPECT_EQ(Attribute<unsigned int>(48000, project).stringValue(), "48000");
    // Text is not escaped here; only the document escapes it.
    EXPECT_EQ(Attribute<std::string>("a<\"b\"", project).stringValue(), "a<\"b\"");
}

TEST_F(AttributeTest, ElementIsOneLineWithTheValueItem) {
    Attribute<bool> enabled(true, project);
    // Eleven numbers are taken beforehand, so the element carries id 12.
    EXPECT_EQ(writeAt(enabled, 2, "name=\"captionsEnabled\"", 11),
              "  <Attribute id=\"12\" value=\"1\" name=\"captionsEnabled\"/>\n");

    Attribute<std::string> ident("say \"hi\" & go", project);
    EXPECT_EQ(writeAt(ident, 0, "name=\"ident\""),
              "<Attribute id=\"1\" value=\"say &quot;hi&quot; &amp; go\" name=\"ident\"/>\n");

    Attribute<double> gain(0.1, project);
    // With no extra text the space that separates it from the value item is still written, which
    // leaves a blank before the closing slash.
    EXPECT_EQ(writeAt(gain, 1, ""), " <Attribute id=\"1\" value=\"0.10000000000000001\" />\n");

    Attribute<Color> background(Color(10, 20, 30, 255), project);
    EXPECT_EQ(writeAt(background, 0, "name=\"backgroundColor\""),
              "<Attribute id=\"1\" value=\"(10,20,30,255)\" name=\"backgroundColor\"/>\n");
    EXPECT_EQ(background.stringValue(), "(10,20,30,255)");

    Attribute<float> opacity(0.1f, project);
    EXPECT_EQ(writeAt(opacity, 0, ""), "<Attribute id=\"1\" value=\"0.100000001\" />\n");
}

TEST_F(AttributeTest, DescriptionIsEmpty) {
    EXPECT_EQ(Attribute<int>(1, project).description(), "");
}

TEST_F(AttributeTest, ValueNeedsALivingProject) {
    // The empty handle cannot be turned into a lock owner, so value() has no lock to read under
    // and throws. Building the attribute does not need one.
    Attribute<int> orphan(1, std::weak_ptr<ThreadSafe const>());
    EXPECT_THROW(orphan.value(), VtMediaLibException);
}

TEST_F(AttributeTest, CopyIntoAnotherObjectsMetadataKeepsTheType) {
    auto source = std::make_shared<Attribute<bool>>(true, project);
    auto target = std::make_shared<Attribute<int>>(0, project);
    source->addAttributeValueToSubProjectsMetaData("flag", target);
    ASSERT_TRUE(target->metaDataAttribute<bool>("flag"));
    EXPECT_TRUE(target->metaDataValue<bool>("flag"));
    // Without a type argument the lookup asks for a text attribute. The entry was stored as bool,
    // so the result is empty even though the key exists.
    EXPECT_FALSE(target->metaDataAttribute("flag"));
}

// --- the extension point for value types with their own element ---------------

namespace {

// Stands in for a drawing node: an XMLable held by pointer.
struct AttributeFakeNode : XMLable {
    void xmlName(XMLOptions& o) const override { o << "Node"; }
    void xmlAttributes(XMLOptions& o) const override { o << "kind=\"path\""; }
    void xmlBody(XMLOptions&, int) const override {}
};
using FakeNodeRef = std::shared_ptr<AttributeFakeNode const>;

} // namespace

namespace VtMediaLib {
// This specialisation has to come before the first use of an attribute of FakeNodeRef, or the
// general traits would already have been chosen. Writing no value item and a body instead is what
// turns the element from one line into a nested one.
template <> struct AttributeValueTraits<FakeNodeRef> {
    static std::string stringValue(FakeNodeRef const& node) { return node ? "1" : "0"; }
    static void writeXMLAttributes(XMLOptions&, FakeNodeRef const&) {}
    static void writeXMLBody(XMLOptions& options, int indent, FakeNodeRef const& node) {
        // The node is used without a null check, so an attribute that is written out must hold
        // one.
        node->toXML(options, indent, std::string());
    }
};
} // namespace VtMediaLib

TEST_F(AttributeTest, ValueTypeWithItsOwnElementWritesABodyAndNoValueItem) {
    auto node = std::make_shared<AttributeFakeNode const>();
    Attribute<FakeNodeRef> attribute(node, project);
    EXPECT_EQ(attribute.stringValue(), "1");
    // Six numbers are taken, the attribute gets 7 before its body is written, and the node inside
    // gets 8. The node is indented by 3, one more than the attribute, and the double space marks
    // the place of the missing value item.
    EXPECT_EQ(writeAt(attribute, 2, "name=\"vectorNode\"", 6), "  <Attribute id=\"7\"  name=\"vectorNode\">\n"
                                                               "   <Node id=\"8\" kind=\"path\" />\n"
                                                               "  </Attribute>\n");
    // A copy shares the node.
    std::unique_ptr<Attribute<FakeNodeRef>> copy(attribute.clone());
    EXPECT_EQ(copy->value(), node);
}

TEST_F(AttributeTest, ValueWaitsWhileACommandHoldsTheWriteLock) {
    auto attribute = std::make_shared<Attribute<int>>(1, project);
    std::atomic<bool> read{false};
    std::thread reader;
    {
        // The lock is taken before the reader starts, so the reader cannot get in first and see
        // the old value 1.
        ReadWriteMutex::ScopedWriteLock command(project->mutex());
        reader = std::thread([&] {
            EXPECT_EQ(attribute->value(), 2);
            read = true;
        });
        VtTest::settle();
        EXPECT_FALSE(read);
        // Setting the value works under the write lock this thread already holds. The lock is
        // released at the end of the block, and only then can the reader go on and see 2.
        attribute->setValue(2);
    }
    // Joining inside the block would hang: the reader waits for the lock that this thread would
    // still be holding.
    reader.join();
    EXPECT_TRUE(read);
}
