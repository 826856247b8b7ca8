/*
 * Pins down the exact element text and the object numbering that XMLable::toXML produces through
 * an XMLOptions. A small configurable node supplies name, attributes and children; toXML puts the
 * id, the indentation and the closing form around them. Numbers live in the XMLOptions, so
 * elements written through the same one share a numbering, and a reference may claim a number
 * before its target is written. The tests also cover the stream's side: earlier text is kept, and
 * a stream that cannot report its position is refused.
 */
#include "medialib/datatypes/XMLable.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace VtMediaLib;

namespace {

// A configurable element: name, attribute items, children, and optionally a
// reference to another object whose number it writes among its attributes.
class Node : public XMLable {
public:
    explicit Node(std::string name, std::string attributes = {})
        : m_name(std::move(name)), m_attributes(std::move(attributes)) {}

    void xmlName(XMLOptions& o) const override { o << m_name; }
    // Asking for the other object's ident assigns one if it has none yet, so merely referring to
    // an object can fix its number before its own element appears.
    void xmlAttributes(XMLOptions& o) const override {
        o << m_attributes;
        if (m_ref)
            o << "ref=\"" << m_ref->xmlIdent(o) << '"';
    }
    // The indent received here is already that of the children, so it is handed on unchanged;
    // adding one here would indent them twice.
    void xmlBody(XMLOptions& o, int indent) const override {
        for (auto const& [child, extra] : m_children)
            child->toXML(o, indent, extra);
    }

    // The extra text belongs to this parent-child link and not to the child, so one node can be
    // added twice with different text. Children are held as plain pointers and must outlive the
    // writing.
    void add(Node const* child, std::string extra = {}) { m_children.emplace_back(child, std::move(extra)); }
    void refer(XMLable const* other) { m_ref = other; }

private:
    std::string m_name;
    std::string m_attributes;
    std::vector<std::pair<Node const*, std::string>> m_children;
    XMLable const* m_ref = nullptr;
};

// Writes at indent 0 with a numbering of its own, so two calls on an unchanged tree give equal
// text.
std::string write(XMLable const& root) {
    std::ostringstream out;
    root.toXML(out);
    return out.str();
}

} // namespace

TEST(XMLableTest, EmptyElementFormsFollowAttributesAndExtraText) {
    struct Case {
        std::string attributes;
        std::string extra;
        std::string expected;
    };
    // The layout is id, blank, attributes, blank, extra text, "/>". An empty attribute string
    // therefore leaves two blanks in a row, and without extra text a blank stands before the
    // slash.
    std::vector<Case> const cases = {
        {"", "", "<Leaf id=\"1\"  />\n"},
        {"a=\"x\"", "", "<Leaf id=\"1\" a=\"x\" />\n"},
        {"", "name=\"n\"", "<Leaf id=\"1\"  name=\"n\"/>\n"},
        {"a=\"x\" b=\"y\"", "name=\"n\"", "<Leaf id=\"1\" a=\"x\" b=\"y\" name=\"n\"/>\n"},
    };
    for (Case const& c : cases) {
        Node leaf("Leaf", c.attributes);
        std::ostringstream out;
        XMLOptions options(out);
        leaf.toXML(options, 0, c.extra);
        EXPECT_EQ(out.str(), c.expected) << c.attributes << " / " << c.extra;
    }
}

TEST(XMLableTest, NestedElementsIndentOneBlankPerLevelAndNumberInDocumentOrder) {
    Node root("Root", "v=\"1\"");
    Node mid("Mid");
    Node leafA("A");
    Node leafB("B", "k=\"2\"");
    root.add(&mid);
    mid.add(&leafA, "name=\"first\"");
    mid.add(&leafB);
    root.add(&leafA); // the same object again keeps its number

    EXPECT_EQ(write(root), "<Root id=\"1\" v=\"1\" >\n"
                           " <Mid id=\"2\"  >\n"
                           "  <A id=\"3\"  name=\"first\"/>\n"
                           "  <B id=\"4\" k=\"2\" />\n"
                           " </Mid>\n"
                           " <A id=\"3\"  />\n"
                           "</Root>\n");
}

TEST(XMLableTest, ObjectReferredToBeforeItsElementKeepsTheNumberOfTheReference) {
    Node root("Root");
    Node links("Links");
    Node target("Target");
    // While the attributes of Links (number 2) are written, target receives 3. Its own element
    // comes later and finds that number instead of taking a new one.
    links.refer(&target);
    root.add(&links);
    root.add(&target);

    EXPECT_EQ(write(root), "<Root id=\"1\"  >\n"
                           " <Links id=\"2\" ref=\"3\" />\n"
                           " <Target id=\"3\"  />\n"
                           "</Root>\n");
}

TEST(XMLableTest, EachWriteNumbersFromOne) {
    Node root("Root");
    Node child("C");
    root.add(&child);
    std::string const first = write(root);

    std::ostringstream out;
    XMLOptions options(out);
    // Both calls share one XMLOptions: the child takes 1, the root then takes 2, and the child
    // nested in it is still 1. A separate write starts again, with the root as 1 and the child as
    // 2.
    child.toXML(options, 0, "");
    root.toXML(options, 0, "");
    EXPECT_EQ(out.str(), "<C id=\"1\"  />\n<Root id=\"2\"  >\n <C id=\"1\"  />\n</Root>\n");
    EXPECT_EQ(write(root), first);
    EXPECT_EQ(first, "<Root id=\"1\"  >\n <C id=\"2\"  />\n</Root>\n");
}

TEST(XMLableTest, AppendsToTextAlreadyInTheStream) {
    Node leaf("Leaf");
    std::ostringstream out;
    // The text already present means that the element starts at a position other than 0, which
    // must not disturb how toXML recognizes an element without a body.
    out << "head\n";
    XMLOptions options(out);
    leaf.toXML(options, 3, "");
    EXPECT_EQ(out.str(), "head\n   <Leaf id=\"1\"  />\n");
}

TEST(XMLableTest, IdentIsKeptPerObjectAndZeroMeansNone) {
    Node a("A"), b("B");
    std::ostringstream out;
    XMLOptions options(out);
    // Looking up an ident does not assign one; 0 is free to mean "none" because numbering starts
    // at 1.
    EXPECT_EQ(options.findIdent(&a), 0u);
    EXPECT_EQ(a.xmlIdent(options), 1u);
    EXPECT_EQ(b.xmlIdent(options), 2u);
    EXPECT_EQ(a.xmlIdent(options), 1u);
    EXPECT_EQ(options.findIdent(&b), 2u);
    // Re-assigning replaces the entry and never hands out a number twice.
    EXPECT_EQ(options.assignNewIdent(&a), 3u);
    EXPECT_EQ(options.findIdent(&a), 3u);
    Node c("C");
    // The next free number is 4, although just two objects are numbered so far: 1 was given up
    // when the first node was reassigned to 3.
    EXPECT_EQ(options.identFor(&c), 4u);
    EXPECT_EQ(options.identFor(&c), 4u);
    EXPECT_EQ(options.identFor(&b), 2u);
}

TEST(XMLableTest, StreamWithoutWritePositionIsRefusedRatherThanCorrupted) {
    // A stream buffer that cannot seek, like a pipe.
    struct SinkBuf : std::streambuf {
        std::string data;
        // There is no put area, so characters arrive here one by one. Seeking is not overridden,
        // and the default makes tellp() return -1, which toXML has to reject.
        int overflow(int c) override {
            data.push_back(static_cast<char>(c));
            return c;
        }
    } sink;
    std::ostream out(&sink);
    Node leaf("Leaf");
    EXPECT_THROW(leaf.toXML(out), VtMediaLibException);
}

TEST(XMLableTest, GenIndentIsBlanks) {
    EXPECT_EQ(XMLable::genIndent(0), "");
    EXPECT_EQ(XMLable::genIndent(3), "   ");
    std::ostringstream out;
    writeXMLIndent(out, 150);
    EXPECT_EQ(out.str(), std::string(150, ' '));
}

TEST(XMLableTest, OptionsStreamOperatorWritesUnescapedAndChainsOnTheStream) {
    std::ostringstream out;
    XMLOptions options(out);
    // Text passes through raw, so values that need escaping must be escaped before they are
    // streamed here.
    options << "a<&" << std::string("\"b\"") << 42;
    EXPECT_EQ(out.str(), "a<&\"b\"42");
}
