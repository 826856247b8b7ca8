/*
 * Checks the XML that vector nodes and the drawing attribute write, mostly character by character
 * against a full expected document. Identifiers count up in writing order through nodes,
 * parameters and keyframes, so an expected number depends on what was written before it. For
 * parameters the tests let the object write its own element and check how the node places and
 * numbers it. The last fixture parses the document again instead, to show that awkward texts
 * survive the round trip.
 */
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "support/XmlReadBack.h"
#include "vector/VectorTestSupport.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace VtMediaLib;
using namespace VtMediaLibTest;

std::string standalone(VectorNode const& node) {
    std::ostringstream out;
    node.toStandaloneXML(out);
    return out.str();
}

// A parameter's own element as it writes itself, numbered `ident` in the
// write and placed at `indent` with name="<its name>".
template <class P> std::string parameterElement(P const& parameter, unsigned ident, int indent) {
    std::ostringstream out;
    XMLOptions options(out);
    // Uses up the numbers below ident, so that the parameter gets ident itself: for 5 the loop
    // registers the made-up addresses 1 to 4. They serve as distinct non-null keys and point to no
    // object.
    for (unsigned i = 1; i < ident; ++i)
        options.assignNewIdent(reinterpret_cast<XMLable const*>(static_cast<std::uintptr_t>(i)));
    // The name goes in without escaping, so this helper suits plain parameter names.
    parameter->toXML(options, indent, "name=\"" + parameter->ident() + "\"");
    return out.str();
}

class VectorNodeXmlTest : public ::testing::Test {
protected:
    // lock is weak and is made from project, so project has to come first and outlive the nodes.
    std::shared_ptr<FakeProject> project = FakeProject::create();
    std::weak_ptr<ThreadSafe const> lock = project;
};

TEST_F(VectorNodeXmlTest, LoneNodeIsOneEmptyElementInTheDocument) {
    // An empty name leaves the name attribute out. The two blanks before the closing slash are
    // part of the expected text.
    NodePtr node(VectorNode::create(lock, "g", std::string()));
    EXPECT_EQ(standalone(*node.get()), "<QorvelVectorNode version=\"2.0\">\n"
                                       " <VectorNode id=\"1\" kind=\"g\"  />\n"
                                       "</QorvelVectorNode>\n");
    NodePtr named(VectorNode::create(lock, "rect", "box"));
    EXPECT_EQ(standalone(*named.get()), "<QorvelVectorNode version=\"2.0\">\n"
                                        " <VectorNode id=\"1\" kind=\"rect\" name=\"box\"  />\n"
                                        "</QorvelVectorNode>\n");
    // Every document numbers from 1 again.
    EXPECT_EQ(standalone(*named.get()), standalone(*named.get()));
}

TEST_F(VectorNodeXmlTest, BlocksComeInOrderAndOnlyWhenFilled) {
    NodePtr root(VectorNode::create(lock, "scale", "top"));
    // Added as y, then x, while the document is expected to list scale-x first.
    root->addValue<double>(lock, "scale-y", 1);
    root->addValue<double>(lock, "scale-x", 2);
    VectorNode* textOnly = VectorNode::create(lock, "rtf-textbox", root.get());
    // This node has a string parameter and no double, and the point below has neither, so their
    // unfilled blocks must be missing from the document.
    textOnly->addValue<std::string>(lock, "rtf", "hello");
    VectorNode::create(lock, "point", root.get());

    // The numbers run in writing order: scale node 1, scale-x 2, scale-y 3, text box 4, its rtf
    // parameter 5, that parameter's keyframe 6, point 7. The double parameters here take one
    // number apiece.
    std::string const expected = "<QorvelVectorNode version=\"2.0\">\n"
                                 " <VectorNode id=\"1\" kind=\"scale\" name=\"top\"  >\n"
                                 "  <DoubleParameters>\n" +
                                 parameterElement(root->parameter<double>("scale-x"), 2, 3) +
                                 parameterElement(root->parameter<double>("scale-y"), 3, 3) +
                                 "  </DoubleParameters>\n"
                                 "  <Children>\n"
                                 "   <VectorNode id=\"4\" kind=\"rtf-textbox\"  >\n"
                                 "    <StringParameters>\n" +
                                 parameterElement(textOnly->parameter<std::string>("rtf"), 5, 5) +
                                 "    </StringParameters>\n"
                                 "   </VectorNode>\n"
                                 "   <VectorNode id=\"7\" kind=\"point\"  />\n" // the keyframe took 6
                                 "  </Children>\n"
                                 " </VectorNode>\n"
                                 "</QorvelVectorNode>\n";
    EXPECT_EQ(standalone(*root.get()), expected);
    // Part of the expected text comes from parameterElement, so these two checks make sure that it
    // really carries the numbers asked for, and that doubles and strings are written as different
    // elements.
    EXPECT_NE(expected.find("<InterpolatingParam id=\"2\""), std::string::npos);
    EXPECT_NE(expected.find("<Parameter id=\"5\""), std::string::npos);
}

TEST_F(VectorNodeXmlTest, ANodeWithAParentIsWrittenWithoutIt) {
    NodePtr root(VectorNode::create(lock, "g", "root"));
    // The written node sits in the middle of a tree: its parent must not appear, its own child
    // must, and numbering starts at 1 with the ellipse.
    VectorNode* child = VectorNode::create(lock, "ellipse", root.get());
    VectorNode::create(lock, "rtf-textbox", child);
    EXPECT_EQ(standalone(*child), "<QorvelVectorNode version=\"2.0\">\n"
                                  " <VectorNode id=\"1\" kind=\"ellipse\"  >\n"
                                  "  <Children>\n"
                                  "   <VectorNode id=\"2\" kind=\"rtf-textbox\"  />\n"
                                  "  </Children>\n"
                                  " </VectorNode>\n"
                                  "</QorvelVectorNode>\n");
}

TEST_F(VectorNodeXmlTest, DrawingAttributeWritesTheNodeAsItsBody) {
    NodePtr root(VectorNode::create(lock, "g", "root"));
    VectorNodeAttribute attribute(ConstNodePtr(root), lock);
    std::ostringstream out;
    XMLOptions options(out);
    // The indent of 2 applies to the attribute's own tags, and the node inside is set one deeper.
    // Both draw their numbers from the same options, hence 1 and 2.
    attribute.toXML(options, 2, "name=\"vectorNode\"");
    EXPECT_EQ(out.str(), "  <Attribute id=\"1\"  name=\"vectorNode\">\n"
                         "   <VectorNode id=\"2\" kind=\"g\" name=\"root\"  />\n"
                         "  </Attribute>\n");
    // The attribute gives back the very node it was made with, not a copy.
    EXPECT_EQ(attribute.value().get(), root.get());
}

} // namespace

namespace {

TEST_F(VectorNodeXmlTest, DrawingAttributeTextSaysWhetherADrawingIsHeld) {
    NodePtr root(VectorNode::create(lock, "g", "root"));
    VectorNodeAttribute held(ConstNodePtr(root), lock);
    VectorNodeAttribute empty(ConstNodePtr(), lock);
    // The text is a mere flag: neither the kind nor the name of the held node shows in it.
    EXPECT_EQ(held.stringValue(), "1");
    EXPECT_EQ(empty.stringValue(), "0");
}

} // namespace

namespace {

// Kinds, names and parameter names are typed by users; whatever they hold, the document stays
// readable and gives them back unchanged.
class VectorNodeXmlEscapingTest : public ::testing::TestWithParam<VtTest::NastyText> {
protected:
    // Repeated from the other fixture, because this one derives from TestWithParam and does not
    // share its members.
    std::shared_ptr<FakeProject> project = FakeProject::create();
    std::weak_ptr<ThreadSafe const> lock = project;
};

TEST_P(VectorNodeXmlEscapingTest, NamesAndTextsReadBackUnchanged) {
    std::string const& nasty = GetParam().text;
    // The same text is put in each place where a caller's string reaches the document: kind, node
    // name, double parameter name, string value and, on the child, string parameter name.
    NodePtr root(VectorNode::create(lock, nasty, nasty));
    root->addValue<double>(lock, nasty, 2.5);
    root->addValue<std::string>(lock, "rtf", nasty);
    VectorNode* child = VectorNode::create(lock, "rtf-textbox", root.get());
    child->addValue<std::string>(lock, nasty, "plain");

    VtTest::XmlElement const document = VtTest::parseXml(standalone(*root.get()));
    std::vector<VtTest::XmlElement const*> const nodes = VtTest::elementsNamed(document, "VectorNode");
    // The search goes down through nested elements and yields document order: root first, then its
    // child. ASSERT ends the test on a wrong count, so the indexing after it stays in range.
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->attribute("kind"), nasty);
    EXPECT_EQ(nodes[0]->attribute("name"), nasty);
    EXPECT_EQ(nodes[1]->attribute("kind"), "rtf-textbox");

    std::vector<VtTest::XmlElement const*> const doubles =
        VtTest::elementsNamed(document, "DoubleParameters");
    // Root is the one node with a double parameter, so there is a single block.
    ASSERT_EQ(doubles.size(), 1u);
    ASSERT_EQ(doubles[0]->children.size(), 1u);
    EXPECT_EQ(doubles[0]->children[0].attribute("name"), nasty);

    std::vector<VtTest::XmlElement const*> const texts = VtTest::elementsNamed(document, "StringParameters");
    // Root's block comes before the child's, because a node writes its parameters ahead of its
    // children.
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_EQ(texts[0]->children.size(), 1u);
    EXPECT_EQ(texts[0]->children[0].attribute("name"), "rtf");
    std::vector<VtTest::XmlElement const*> const keyframes =
        VtTest::elementsNamed(texts[0]->children[0], "Keyframe");
    ASSERT_EQ(keyframes.size(), 1u);
    // A string parameter's text is stored in the value attribute of its keyframe, not on the
    // parameter element.
    EXPECT_EQ(keyframes[0]->attribute("value"), nasty);
    ASSERT_EQ(texts[1]->children.size(), 1u);
    EXPECT_EQ(texts[1]->children[0].attribute("name"), nasty);
}

// Runs the test once per text, with nastyTextName supplying the readable test name.
INSTANTIATE_TEST_SUITE_P(NastyTexts, VectorNodeXmlEscapingTest, ::testing::ValuesIn(VtTest::nastyTexts()),
                         VtTest::nastyTextName);

} // namespace
