/*
 * Runs the exporter on small trees and checks the text it writes, first against exact strings and
 * then by parsing it back as XML. dump() gives the exporter's output as a string, while element()
 * lets a parameter write its own line, so the expected text can be put together without repeating
 * the parameter format. The last fixture repeats one round trip for each of a shared list of
 * awkward texts.
 */
#include "medialib/vector/ToskelExporter.h"

#include "medialib/datatypes/XMLOptions.h"
#include "support/XmlReadBack.h"
#include "vector/VectorTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

using namespace VtMediaLib;
using namespace VtMediaLibTest;

// Each call uses its own exporter and stream, so dumps cannot influence one another. The indent is
// the number of spaces before the outermost tag: with 2 the text starts with "  <g>".
std::string dump(VectorNode const* node, int indent) {
    std::ostringstream out;
    std::unique_ptr<ToskelExporter> exporter(ToskelExporter::create());
    exporter->execute(node, indent, out);
    return out.str();
}

// The parameter's element as it writes itself as the first object of a write.
template <class P> std::string element(P const& parameter, int indent) {
    std::ostringstream out;
    XMLOptions options(out);
    // The name travels as ready-made attribute text with a trailing space. That is why the exact
    // lines checked further down have a space before the closing "/>".
    parameter->toXML(options, indent, "name=\"" + parameter->ident() + "\" ");
    return out.str();
}

class ToskelExporterTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeProject> project = FakeProject::create();
    std::weak_ptr<ThreadSafe const> lock = project;
};

TEST_F(ToskelExporterTest, AnEmptyNodeGivesEightLines) {
    // The tag comes from the node's kind; the name "named" does not show up in the output. The
    // blocks for parameters and children are written even when they have nothing in them.
    NodePtr rect(VectorNode::create(lock, "rect", "named"));
    EXPECT_EQ(dump(rect.get(), 0), "<rect>\n"
                                   " <stringparams>\n"
                                   " </stringparams>\n"
                                   " <doubleparams>\n"
                                   " </doubleparams>\n"
                                   " <children>\n"
                                   " </children>\n"
                                   "</rect>\n");
}

TEST_F(ToskelExporterTest, ParametersAndChildrenNestTwoLevelsDeeper) {
    NodePtr root(VectorNode::create(lock, "g", "root"));
    // Added as b, then a, but expected as a, then b: the dump lists parameters by name and not in
    // the order they were added.
    root->addValue<double>(lock, "b", 2);
    root->addValue<double>(lock, "a", 1);
    root->addValue<std::string>(lock, "label", "hi");
    VectorNode* child = VectorNode::create(lock, "point", root.get());
    child->addValue<double>(lock, "point-x", 3);

    // With an indent of 2 the node's tag stands at 2, its blocks at 3 and their entries at 4. The
    // child is such an entry, so its own blocks stand at 5 and its parameter at 6.
    std::string const expected = "  <g>\n"
                                 "   <stringparams>\n" +
                                 element(root->parameter<std::string>("label"), 4) +
                                 "   </stringparams>\n"
                                 "   <doubleparams>\n" +
                                 element(root->parameter<double>("a"), 4) +
                                 element(root->parameter<double>("b"), 4) +
                                 "   </doubleparams>\n"
                                 "   <children>\n"
                                 "    <point>\n"
                                 "     <stringparams>\n"
                                 "     </stringparams>\n"
                                 "     <doubleparams>\n" +
                                 element(child->parameter<double>("point-x"), 6) +
                                 "     </doubleparams>\n"
                                 "     <children>\n"
                                 "     </children>\n"
                                 "    </point>\n"
                                 "   </children>\n"
                                 "  </g>\n";
    EXPECT_EQ(dump(root.get(), 2), expected);
    // Each parameter is numbered in a write of its own.
    EXPECT_NE(expected.find("<InterpolatingParam id=\"1\" interp=\"linr\" value=\"1\"  name=\"a\" />"),
              std::string::npos);
    // Although b follows a in the dump, its id is 1 again and not 2.
    EXPECT_NE(expected.find("<InterpolatingParam id=\"1\" interp=\"linr\" value=\"2\"  name=\"b\" />"),
              std::string::npos);
}

} // namespace

namespace {

// The dump is read by people and tools; a parameter name with markup characters keeps it readable.
class ToskelExporterEscapingTest : public ::testing::TestWithParam<VtTest::NastyText> {
protected:
    std::shared_ptr<FakeProject> project = FakeProject::create();
    std::weak_ptr<ThreadSafe const> lock = project;
};

TEST_P(ToskelExporterEscapingTest, ParameterNamesReadBackUnchanged) {
    std::string const& nasty = GetParam().text;
    NodePtr rect(VectorNode::create(lock, "rect", nasty));
    // The text and the number share one name. They are filed separately by type, so neither
    // replaces the other and each block gets exactly one entry.
    rect->addValue<std::string>(lock, nasty, nasty);
    rect->addValue<double>(lock, nasty, 1.0);

    // Markup characters written out raw would upset this parse or change the names read from it.
    VtTest::XmlElement const dumped = VtTest::parseXml(dump(rect.get(), 0));
    EXPECT_EQ(dumped.name, "rect");
    for (char const* block : {"stringparams", "doubleparams"}) {
        std::vector<VtTest::XmlElement const*> const found = VtTest::elementsNamed(dumped, block);
        // These two checks stop the test before found[0] and its first child are used, which would
        // be out of range on an empty list.
        ASSERT_EQ(found.size(), 1u) << block;
        ASSERT_EQ(found[0]->children.size(), 1u) << block;
        EXPECT_EQ(found[0]->children[0].attribute("name"), nasty) << block;
    }
}

// Makes one test per text, named by nastyTextName, so a failure points to the text that caused it.
INSTANTIATE_TEST_SUITE_P(NastyTexts, ToskelExporterEscapingTest, ::testing::ValuesIn(VtTest::nastyTexts()),
                         VtTest::nastyTextName);

} // namespace
