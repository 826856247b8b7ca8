// The attribute check, value reading and refusals every element state uses, and the general states.
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/ParserState.h"
#include "medialib/parser/StartState.h"
#include "medialib/parser/states/AttributesState.h"
#include "medialib/parser/states/ElementChain.h"
#include "medialib/parser/states/InterpolatingParamState.h"
#include "medialib/parser/states/KeyframesState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/project/Project.h"
#include "parser/ParserTestSupport.h"

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <cstring>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::AttributeArray;

namespace {

// One row of the table: two lists of attribute names, the texts of one element and the outcome
// expected. Only one outcome counts per row: with an error set the map is never compared, so
// refusing rows leave it empty.
struct GenMapCase {
    char const* label;
    char const* required;
    char const* optional;
    // Names and values alternate, as in {"id", "1", "version", "2.0"}, so the number of texts has
    // to be even.
    std::vector<std::string> attributes;
    char const* error; // null: accepted
    ParserState::AttributeMap map;
};

class GenMapTest : public ::testing::TestWithParam<GenMapCase> {};

TEST_P(GenMapTest, ChecksAgainstTheLists) {
    GenMapCase const& c = GetParam();
    AttributeArray attributes(c.attributes);
    // Starts empty, so an accepting row compares exactly what genMap put in.
    ParserState::AttributeMap map;
    if (c.error) {
        try {
            // FAIL is reached only when genMap returns normally. An exception of another type is
            // not caught here and fails the test through the framework.
            ParserState::genMap("Project", c.required, c.optional, attributes.get(), map);
            FAIL() << "accepted";
        } catch (ParserException const& error) {
            // No document is being parsed, so the position in the message is zero. The rows hold
            // the text without it: "Project missing attributes." is compared as "Project missing
            // attributes. line:0 col:0".
            EXPECT_EQ(std::string(error.what()), std::string(c.error) + " line:0 col:0");
        }
    } else {
        ParserState::genMap("Project", c.required, c.optional, attributes.get(), map);
        EXPECT_EQ(map, c.map);
    }
}

// The label becomes the end of the test's name, so it must be unique among the rows and made of
// letters, digits or underscores. Messages in the rows say "Project" because the test passes that
// as the element's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenMapTest,
    ::testing::Values(
        GenMapCase{"RequiredInAnyOrder",
                   "editRate version id",
                   "",
                   {"id", "1", "version", "2.0", "editRate", "30/1"},
                   nullptr,
                   {{"editRate", "30/1"}, {"id", "1"}, {"version", "2.0"}}},
        GenMapCase{"OptionalPresent",
                   "id",
                   "value interp",
                   {"id", "1", "interp", "linr"},
                   nullptr,
                   {{"id", "1"}, {"interp", "linr"}}},
        GenMapCase{"OptionalAbsent", "id", "value", {"id", "1"}, nullptr, {{"id", "1"}}},
        GenMapCase{"NoListsNoAttributes", "", "", {}, nullptr, {}},
        GenMapCase{"NoListsRefuseAny", "", "", {"id", "1"}, "Unexpected Project attribute \"id\".", {}},
        GenMapCase{"Unexpected",
                   "editRate version id",
                   "",
                   {"editRate", "30/1", "name", "x", "version", "2.0", "id", "1"},
                   "Unexpected Project attribute \"name\".",
                   {}},
        // The unknown attribute is named even though a required one is missing as well.
        GenMapCase{"UnexpectedBeforeMissing",
                   "editRate version id",
                   "",
                   {"editRate", "30/1", "name", "x"},
                   "Unexpected Project attribute \"name\".",
                   {}},
        GenMapCase{"FirstUnexpectedNamed",
                   "id",
                   "",
                   {"b", "1", "a", "2", "id", "3"},
                   "Unexpected Project attribute \"b\".",
                   {}},
        GenMapCase{"Missing",
                   "editRate version id",
                   "",
                   {"editRate", "30/1", "version", "2.0"},
                   "Project missing attributes.",
                   {}},
        GenMapCase{"CaseCounts", "id", "", {"ID", "1"}, "Unexpected Project attribute \"ID\".", {}},
        // A list written with punctuation between the names gives the same names.
        GenMapCase{"PunctuatedList",
                   "id,name",
                   "value;interp",
                   {"name", "n", "id", "1", "value", "v"},
                   nullptr,
                   {{"id", "1"}, {"name", "n"}, {"value", "v"}}}),
    [](auto const& info) { return std::string(info.param.label); });

// Only the attributes given are checked against the lists, not what the map already holds: "other"
// is in neither list and stays, while "id" goes from "1" to "7".
TEST(GenMapTest, KeepsWhatTheCallerPutInUnlessReplaced) {
    AttributeArray attributes({"id", "7"});
    ParserState::AttributeMap map{{"id", "1"}, {"other", "x"}};
    ParserState::genMap("S", "id", "", attributes.get(), map);
    EXPECT_EQ(map, (ParserState::AttributeMap{{"id", "7"}, {"other", "x"}}));
}

// Attributes come in the document's order; the map answers by name whatever that order, also past
// the entries it holds without an allocation and after a refused attribute.
TEST(GenMapTest, FindsEveryNameWhateverTheOrderGiven) {
    // Ten names in falling order, the reverse of the order the map is expected to give them back
    // in.
    AttributeArray attributes({"k", "11", "j", "10", "i", "9", "h", "8", "g", "7",
                               "f", "6",  "e", "5",  "d", "4", "c", "3", "b", "2"});
    // "a" and "z" lie on either side of the new names and "c" is replaced, so 3 entries and 10
    // attributes end as 12 entries, not 13.
    ParserState::AttributeMap map{{"a", "1"}, {"c", "old"}, {"z", "26"}};
    ParserState::genMap("S", "b c d e f g h i j k", "", attributes.get(), map);
    EXPECT_EQ(map, (ParserState::AttributeMap{{"a", "1"},
                                              {"b", "2"},
                                              {"c", "3"},
                                              {"d", "4"},
                                              {"e", "5"},
                                              {"f", "6"},
                                              {"g", "7"},
                                              {"h", "8"},
                                              {"i", "9"},
                                              {"j", "10"},
                                              {"k", "11"},
                                              {"z", "26"}}));
    std::vector<std::string> names;
    for (auto const& [name, value] : map)
        names.push_back(name);
    // Walking the map must give the names in rising order, whatever order they were added in.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    // "w" is in neither list and stands third, with the permitted "v" after it.
    AttributeArray refused({"y", "25", "x", "24", "w", "x", "v", "22"});
    ParserState::AttributeMap partial;
    EXPECT_THROW(ParserState::genMap("S", "x y", "v", refused.get(), partial), ParserException);
    // Attributes are stored as they are read, so a refusal leaves the map partly filled: "y" and
    // "x" came before "w" and are in, "v" came after it and is not. A caller that catches the
    // exception must not take the map for a complete one.
    EXPECT_EQ(partial, (ParserState::AttributeMap{{"x", "24"}, {"y", "25"}}));
    EXPECT_EQ(partial.at("x"), "24");
}

// What the check of one element answers: the map, or the refusal's message.
struct Checked {
    ParserState::AttributeMap map;
    // Empty when the check accepted the element; the comparison below relies on that to tell the
    // two outcomes apart.
    std::string error;
};

template <class Check> Checked checked(Check check) {
    Checked result;
    try {
        // The check fills the result's own map, so whatever it stored before throwing is still
        // there beside the message.
        check(result.map);
    } catch (ParserException const& error) {
        result.error = error.what();
    }
    return result;
}

// A state class's check cuts its lists once and keeps them: over several classes and elements, each
// accepted or refused, it answers as the check of the same lists given as texts, also when used again.
template <class T>
void expectTheClassChecksAsItsLists(std::vector<std::vector<std::string>> const& elements) {
    // Counted per state class, since two checks that refuse everything, or accept everything,
    // would agree without proving much.
    int accepted = 0;
    int refused = 0;
    // The second round repeats every element after the class's lists have been used, including for
    // refused elements, so anything a check left behind in them would show as a difference.
    for (int round = 0; round < 2; ++round) {
        for (auto const& texts : elements) {
            AttributeArray attributes(texts);
            Checked const byLists = checked([&](ParserState::AttributeMap& map) {
                ParserState::genMap(T::stateName(), T::requiredAttributes(), T::optionalAttributes(),
                                    attributes.get(), map);
            });
            // This form returns a new map instead of filling the caller's. When it throws, the
            // assignment never happens and the map stays empty, while the form above may leave a
            // partial one.
            Checked const byClass = checked(
                [&](ParserState::AttributeMap& map) { map = ParserState::genMap<T>(attributes.get()); });
            // A refusal leaves no map of the class's check to compare.
            if (byLists.error.empty())
                EXPECT_EQ(byClass.map, byLists.map) << T::stateName() << " " << texts.size();
            // Compared for accepted elements too, where both texts must be empty.
            EXPECT_EQ(byClass.error, byLists.error) << T::stateName() << " " << texts.size();
            (byLists.error.empty() ? accepted : refused) += 1;
        }
    }
    // Both counts must be above zero for each class, so a change to a class's lists may call for
    // another element in the shared set.
    EXPECT_GT(accepted, 0) << T::stateName();
    EXPECT_GT(refused, 0) << T::stateName();
}

TEST(GenMapTest, AStateClassChecksAsItsListsDo) {
    // One set serves all the classes below, and each class must accept at least one element and
    // refuse at least one. The last element has a "value" that is present with an empty text,
    // which is not the same as leaving it out.
    std::vector<std::vector<std::string>> const elements{
        {},
        {"id", "4"},
        {"value", "1", "interp", "linr", "id", "4", "name", "opacity"},
        {"id", "4", "name", "opacity", "bogus", "x"},
        {"time", "5/1", "value", "0.25", "interpolater", "linr"},
        {"name", "n", "time", "1/1", "id", "9", "value", "2", "leadInLength", "0/1"},
        {"srcParam", "3", "name", "n", "id", "2"},
        {"name", "width", "id", "11", "value", ""},
    };
    expectTheClassChecksAsItsLists<InterpolatingParamState<double>>(elements);
    expectTheClassChecksAsItsLists<KeyframesState<InterpolatingParam<double>>::KeyframeState>(elements);
    expectTheClassChecksAsItsLists<ParametersState::DiffParameterTemplate>(elements);
    expectTheClassChecksAsItsLists<ParametersState::InterpolatingParamTemplate>(elements);
    expectTheClassChecksAsItsLists<AttributesState::Attribute>(elements);
}

TEST(ParseAttrsTest, CutsAtBlanksAndPunctuation) {
    EXPECT_EQ(ParserState::parseAttrs("editRate version id"),
              (std::vector<std::string>{"editRate", "version", "id"}));
    EXPECT_TRUE(ParserState::parseAttrs("").empty());
    // A run of separators counts as one cut and those at the ends give nothing, so no empty name
    // appears.
    EXPECT_EQ(ParserState::parseAttrs("  a,\tb;;c  "), (std::vector<std::string>{"a", "b", "c"}));
    // A hyphen cuts as well, so a list cannot hold a hyphenated attribute name.
    EXPECT_EQ(ParserState::parseAttrs("src-param"), (std::vector<std::string>{"src", "param"}));
}

// The attribute check cuts its lists exactly as parseAttrs does.
TEST(ParseAttrsTest, GenMapCutsListsTheSameWay) {
    // The test does not fix which of these characters cut; it takes parseAttrs' answer and
    // requires genMap to agree. The escape ends at 80 because "n" is not a hexadecimal digit; a
    // letter from a to f there would be read as part of it.
    std::string const list = "a-b\tc.d  e_f g:h i/j k~l m\x80n";
    std::vector<std::string> const names = ParserState::parseAttrs(list);
    std::vector<std::string> arrayTexts;
    for (auto const& name : names) {
        arrayTexts.push_back(name);
        arrayTexts.push_back("v");
    }
    AttributeArray attributes(arrayTexts);
    ParserState::AttributeMap map;
    // All names are passed as required and each is given once. If genMap cut the list differently,
    // some name would be unexpected or missing and it would throw.
    ParserState::genMap("S", list.c_str(), "", attributes.get(), map);
    // Holds because no letter repeats in the list; a name occurring twice would take one entry in
    // the map.
    EXPECT_EQ(map.size(), names.size());
    // The hyphen cuts "a-b" into two names, so the joined form is in no list and is refused.
    AttributeArray joined({"a-b", "v"});
    EXPECT_THROW(ParserState::genMap("S", list.c_str(), "", joined.get(), map), ParserException);
}

TEST(GetAttrTest, ConvertsTheWholeTextOrGivesTheDefault) {
    ParserState::AttributeMap const map{{"n", "-5"},  {"lead", " 5"}, {"trail", "5 "},
                                        {"one", "1"}, {"zero", "0"},  {"word", "true"}};
    EXPECT_EQ(ParserState::getAttr<int>(map, "n", 3), -5);
    // The default stands in only for an absent name. A text that is present but does not convert
    // throws instead of falling back to 3.
    EXPECT_EQ(ParserState::getAttr<int>(map, "absent", 3), 3);
    // lexical_cast must use up the whole text and skips no blanks, so a space on either side is
    // enough to fail.
    EXPECT_THROW(ParserState::getAttr<int>(map, "lead", 3), boost::bad_lexical_cast);
    EXPECT_THROW(ParserState::getAttr<int>(map, "trail", 3), boost::bad_lexical_cast);
    // Each default is the opposite of the value expected, so a lookup that wrongly fell back to it
    // would be noticed.
    EXPECT_TRUE(ParserState::getAttr<bool>(map, "one", false));
    EXPECT_FALSE(ParserState::getAttr<bool>(map, "zero", true));
    EXPECT_TRUE(ParserState::getAttr<bool>(map, "absent", true));
    // lexical_cast reads a bool from "0" or "1" only, not from words.
    EXPECT_THROW(ParserState::getAttr<bool>(map, "word", false), boost::bad_lexical_cast);
}

TEST(ThrowUnexpectedNameTest, NamesTheElementAndTheState) {
    try {
        ParserState::throwUnexpectedName("Timeline", "StartStateImpl");
        FAIL();
    } catch (ParserException const& error) {
        EXPECT_STREQ(error.what(), "Unexpected name \"Timeline\" in StartStateImpl line:0 col:0");
        // The position is available as numbers besides being part of the text, and is zero outside
        // a parse.
        EXPECT_EQ(error.line(), 0);
        EXPECT_EQ(error.column(), 0);
    }
}

// A start state that skips the whole document, as a reader would that ignores a file's content.
class SkippingStartState : public StartState {
public:
    using StartState::StartState;
    // Called for the root element. The state returned takes over the root's content, so nothing
    // below it should come back here.
    std::unique_ptr<ParserState> startElement(char const*, char const**) override {
        ++roots;
        return std::make_unique<NullState>(parser());
    }
    void endElement(char const*) override {}
    // There is nothing to hand over, which is why the parse below gives null.
    std::shared_ptr<Project> project() override { return nullptr; }
    int roots = 0;
};

TEST(NullStateTest, SkipsASubtreeOfAnyDepthNamesAndAttributes) {
    // The nested elements e0 to e299 each carry attributes, an entity and text, and are closed
    // from the innermost outwards to keep the document well formed.
    std::string document = "<Project version=\"2.0\">\n";
    for (int depth = 0; depth < 300; ++depth)
        document += "<e" + std::to_string(depth) + " any=\"" + std::to_string(depth) + "\" x=\"&amp;\">text";
    for (int depth = 299; depth >= 0; --depth)
        document += "</e" + std::to_string(depth) + ">";
    // An empty element, a processing instruction and a comment follow after the deep part, to show
    // that skipping still goes on once the nesting has been unwound to the root.
    document += "<Timeline/><?pi data?><!-- c --></Project>\n";
    Parser parser(nullptr, nullptr);
    // The test keeps its own share of the state so that the count can be read after the parse.
    auto start = std::make_shared<SkippingStartState>(&parser);
    parser.setStartState(start);
    EXPECT_EQ(VtTest::parseText(parser, document), nullptr);
    // Only Project reached the start state; e0 to e299 and Timeline were all taken by the
    // NullState.
    EXPECT_EQ(start->roots, 1);
}

// The subclass side of an "Attributes" element: it counts the "Attribute" children it is given.
class CountingAttributesState : public AttributesState {
public:
    using AttributesState::AttributesState;
    std::unique_ptr<ParserState> startAttribute(char const*, char const** attributes) override {
        // The check comes first, so a refused child throws before its name is recorded.
        names.push_back(genMap<Attribute>(attributes).at("name"));
        return std::make_unique<NullState>(parser());
    }
    std::vector<std::string> names;
};

TEST(AttributesStateTest, TakesAttributeChildrenOnly) {
    Parser parser(nullptr, nullptr);
    CountingAttributesState state(&parser);
    AttributeArray attribute({"id", "4", "value", "0", "name", "width"});
    // The base class recognises the element's name and passes the attributes to startAttribute,
    // whose state it returns.
    EXPECT_NE(state.startElement("Attribute", attribute.get()), nullptr);
    EXPECT_EQ(state.names, std::vector<std::string>{"width"});

    AttributeArray unexpected({"id", "4", "name", "width", "kind", "x"});
    // The name of the element is right, but "kind" is in neither list, and the exception from
    // startAttribute passes through startElement.
    EXPECT_THROW(state.startElement("Attribute", unexpected.get()), ParserException);
    try {
        // The attributes are the ones accepted above, so the refusal rests on the element's name
        // alone.
        state.startElement("Parameter", attribute.get());
        FAIL();
    } catch (ParserException const& error) {
        EXPECT_STREQ(error.what(), "Unexpected name \"Parameter\" in Attributes line:0 col:0");
    }
}

// A link that notes its destruction, to show who frees a chain.
class CountedLink : public ElementChain {
public:
    CountedLink(std::string name, Factory factory, int& destroyed)
        : ElementChain(std::move(name), std::move(factory)), m_destroyed(destroyed) {}
    // Runs when the link is deleted through a pointer to ElementChain, which is how the chain
    // holds its links.
    ~CountedLink() override { ++m_destroyed; }

private:
    // Refers to the test's counter, which must outlive every link.
    int& m_destroyed;
};

// Carries a text that tells which factory made the state, as the states would otherwise look alike
// to the test.
class NamedState : public NullState {
public:
    NamedState(Parser* parser, std::string name) : NullState(parser), name(std::move(name)) {}
    std::string name;
};

ElementChain::Factory makes(Parser* parser, std::string const& name) {
    // The name is captured by value because the factory is called long after the argument is gone.
    // The parser is captured as a pointer and has to outlive the chain.
    return [parser, name](char const**) { return std::make_unique<NamedState>(parser, name); };
}

std::string answer(ElementChain& chain, char const* element) {
    AttributeArray none({});
    auto state = chain.startElement(element, none.get());
    // The cast holds only because every link here gets its factory from makes(); a link producing
    // another kind of state would break it. No matching link gives a null state, shown as "null".
    return state ? static_cast<NamedState&>(*state).name : "null";
}

TEST(ElementChainTest, FirstMatchingLinkAnswersAndALinkInFrontHidesLaterOnes) {
    Parser parser(nullptr, nullptr);
    // Declared before the chain, so it is still there when the links are destroyed, even if the
    // test ends early.
    int destroyed = 0;
    std::unique_ptr<ElementChain> first =
        std::make_unique<CountedLink>("Attributes", makes(&parser, "attributes"), destroyed);
    auto link = std::make_unique<CountedLink>("Parameters", makes(&parser, "parameters"), destroyed);
    // The link takes ownership of the chain so far and only then becomes its head. Done the other
    // way round, the old head would be freed.
    link->setChild(std::move(first));
    first = std::move(link);

    EXPECT_EQ(answer(*first, "Parameters"), "parameters");
    // The head is "Parameters", so this request does not match it and is answered by its child.
    EXPECT_EQ(answer(*first, "Attributes"), "attributes");
    EXPECT_EQ(answer(*first, "MetaData"), "null");
    // Names are compared with regard to case.
    EXPECT_EQ(answer(*first, "parameters"), "null");

    // The chain becomes new "Attributes", "Parameters", old "Attributes". The old link stays in
    // place but is no longer reached.
    auto front = std::make_unique<CountedLink>("Attributes", makes(&parser, "new attributes"), destroyed);
    front->setChild(std::move(first));
    first = std::move(front);
    EXPECT_EQ(answer(*first, "Attributes"), "new attributes");
    EXPECT_EQ(answer(*first, "Parameters"), "parameters");

    // Building the chain only moved ownership, so no link has been freed yet, the hidden one
    // included.
    EXPECT_EQ(destroyed, 0);
    first.reset();
    // Releasing the head frees the whole chain: each link owns its child, which gives 3.
    EXPECT_EQ(destroyed, 3);
}

} // namespace
