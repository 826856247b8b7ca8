// Extra data of model objects, read by the states other libraries register with the parser.
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/ExtraDataState.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/StartState.h"
#include "medialib/parser/states/ExtraDataCallerState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/timeline/Media.h"
#include "parser/ParserTestSupport.h"
#include "support/RealClipKinds.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::ClipKind;

namespace {

// What the registered states were told, in order.
std::vector<std::string> g_log;
// Shares ownership of the parent last handed to a clone, so a test can still compare it after the
// clone is gone.
std::shared_ptr<SubProject> g_parent;

// Every call writes to the global log rather than to a member, so the entries outlive the clone
// and the const clone() can record itself too.
class RecordingExtraData : public ExtraDataState {
public:
    using ExtraDataState::ExtraDataState;
    // Registering the state logs nothing before the first "clone" entry. A destructor entry
    // written after a test's comparison does no harm, because SetUp empties the log.
    ~RecordingExtraData() override { g_log.push_back("destroyed"); }

    std::unique_ptr<ParserState> startElement(char const* name, char const**) override {
        g_log.push_back(std::string("child ") + name);
        // The NullState takes over the child, including its end tag, so the log shows "child
        // Action" but never "end Action".
        return std::make_unique<NullState>(parser());
    }
    void endElement(char const* name) override { g_log.push_back(std::string("end ") + name); }
    void setParent(std::shared_ptr<SubProject> parent) override {
        // The entry is written before the move, which leaves parent null and would turn each one
        // into "no parent".
        g_log.push_back(parent ? "parent" : "no parent");
        g_parent = std::move(parent);
    }
    void setKey(std::string const& key) override { g_log.push_back("key " + key); }
    void setAttributes(char const** attributes) override {
        std::string text = "attributes";
        // The array alternates names and values and ends with a null name, hence the step of two.
        // id="4" version="1" gives "attributes id=4 version=1", and an element without attributes
        // gives just "attributes".
        for (char const** attribute = attributes; *attribute; attribute += 2)
            text += std::string(" ") + attribute[0] + "=" + attribute[1];
        g_log.push_back(text);
    }
    // The copy gets only the parser; parent, key and attributes reach it through the setters
    // afterwards.
    std::unique_ptr<ExtraDataState> clone() const override {
        g_log.push_back("clone");
        return std::make_unique<RecordingExtraData>(parser());
    }
};

// The element of a real clip: its "ExtraData" child goes to the caller state with the clip and the
// element's name, as the clip states of the timeline do.
class ClipElementState : public ParserState {
public:
    ClipElementState(Parser* parser, std::string name, std::shared_ptr<SubProject> clip)
        : ParserState(parser), m_name(std::move(name)), m_clip(std::move(clip)) {}
    std::unique_ptr<ParserState> startElement(char const* name, char const**) override {
        if (std::strcmp(name, "ExtraData") != 0)
            throwUnexpectedName(name, m_name.c_str());
        // m_name becomes the parent name in the registration lookup, which is why a refusal under
        // an AMFile element says "for parent AMFile".
        return std::make_unique<ExtraDataCallerState>(parser(), m_name, m_clip);
    }
    void endElement(char const*) override {}

private:
    std::string m_name;
    std::shared_ptr<SubProject> m_clip;
};

class ClipStartState : public StartState {
public:
    ClipStartState(Parser* parser, std::shared_ptr<SubProject> clip)
        : StartState(parser), m_clip(std::move(clip)) {}
    // Accepts any root element name and passes it on, so the same start state serves both VMFile
    // and AMFile documents.
    std::unique_ptr<ParserState> startElement(char const* name, char const**) override {
        return std::make_unique<ClipElementState>(parser(), name, m_clip);
    }
    void endElement(char const*) override {}
    // These documents build no project: the clip comes from the fixture, and read() ignores what
    // the parse returns.
    std::shared_ptr<Project> project() override { return nullptr; }

private:
    std::shared_ptr<SubProject> m_clip;
};

class ExtraDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // The cast gives null if the placed clip is not a SubProject. It has to come before the
        // start state is made, which copies the pointer.
        m_movie = std::dynamic_pointer_cast<SubProject>(m_project.place(ClipKind::Video, 0, 0, 60));
        m_parser.setVersionTag("VMFile");
        m_parser.setStartState(std::make_shared<ClipStartState>(&m_parser, m_movie));
        // The registration is for the pair of parent and child names; changing either one leads to
        // a refusal.
        m_parser.addExtraDataState<RecordingExtraData>("VMFile", "MediaActionBin");
    }

    std::string read(std::string const& element, std::string const& content) {
        m_parser.setVersionTag(element);
        try {
            VtTest::parseText(m_parser,
                              "<" + element + " version=\"2.0\">\n" + content + "</" + element + ">\n");
        } catch (std::exception const& error) {
            return error.what();
        }
        return "read";
    }

    VtTest::RealKindsProject m_project;
    std::shared_ptr<SubProject> m_movie;
    // Declared last and so destroyed first, while the project and clip still exist. The start
    // state holds a plain pointer back to this parser, which therefore must not move.
    Parser m_parser{nullptr, nullptr};
};

TEST_F(ExtraDataTest, EachRegisteredElementGetsAFreshCloneToldItsPlaceFirst) {
    ASSERT_NE(m_movie, nullptr);
    EXPECT_EQ(read("VMFile", " <ExtraData anything=\"x\">\n"
                             "  <Entry key=\"visual-actionbin\">\n"
                             "   <MediaActionBin id=\"4\" version=\"1\"><Action/></MediaActionBin>\n"
                             "   <MediaActionBin/>\n"
                             "  </Entry>\n"
                             "  <Entry key=\"empty\"/>\n"
                             " </ExtraData>\n"
                             " <ExtraData/>\n"),
              "read");
    // Two elements in one entry give two full cycles, the first clone destroyed before the second
    // is made. The entry without children, the empty ExtraData and the attribute on ExtraData
    // leave no trace.
    EXPECT_EQ(g_log, (std::vector<std::string>{
                         "clone", "parent", "key visual-actionbin", "attributes id=4 version=1",
                         "child Action", "end MediaActionBin", "destroyed", "clone", "parent",
                         "key visual-actionbin", "attributes", "end MediaActionBin", "destroyed"}));
}

TEST_F(ExtraDataTest, TheCloneReceivesTheRealClip) {
    EXPECT_EQ(read("VMFile", "<ExtraData><Entry key=\"k\"><MediaActionBin/></Entry></ExtraData>"), "read");
    // Compares pointers, so an equal copy of the clip would not pass.
    EXPECT_EQ(g_parent, m_movie);
    g_parent.reset();
}

struct ExtraDataRefusalCase {
    char const* label;
    char const* element;
    char const* content;
    char const* error;
};

class ExtraDataRefusalTest : public ExtraDataTest,
                             public ::testing::WithParamInterface<ExtraDataRefusalCase> {};

// Compares the whole message, position included, so changing the whitespace in a case also changes
// its expected line and column.
TEST_P(ExtraDataRefusalTest, EndsTheParseAtTheElement) {
    EXPECT_EQ(read(GetParam().element, GetParam().content), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraDataRefusalTest,
    ::testing::Values(
        ExtraDataRefusalCase{"UnregisteredParent", "AMFile",
                             " <ExtraData>\n  <Entry key=\"k\">\n   <MediaActionBin/>",
                             "unknown extra data MediaActionBin for parent AMFile line:4 col:3"},
        ExtraDataRefusalCase{"UnregisteredChild", "VMFile",
                             " <ExtraData>\n  <Entry key=\"k\">\n   <ZoomBin/>",
                             "unknown extra data ZoomBin for parent VMFile line:4 col:3"},
        ExtraDataRefusalCase{"NotAnEntry", "VMFile", " <ExtraData>\n  <Item/>",
                             "Unexpected name \"Item\" in ExtraDataCallerState line:3 col:2"},
        ExtraDataRefusalCase{"EntryWithoutKey", "VMFile", " <ExtraData>\n  <Entry/>",
                             "ExtraDataEntryState missing attributes. line:3 col:2"},
        ExtraDataRefusalCase{"EntryWithMore", "VMFile", " <ExtraData>\n  <Entry key=\"k\" kind=\"x\"/>",
                             "Unexpected ExtraDataEntryState attribute \"kind\". line:3 col:2"}),
    [](auto const& info) { return std::string(info.param.label); });

} // namespace
