/*
 * Tests the metadata and extra data that a model object carries, together with the project lock it
 * works under. Thing supplies the storage that SubProject asks for through virtual functions, and
 * both the metadata map and the provider list stay null until they are generated. Provider and
 * Blob play the extra-data side: a provider answers for its keys and a Blob is a value that can
 * write itself as XML. Much of the checking compares the exact text written, while the
 * parameterised test at the end parses the document back. One test holds the lock in one thread
 * while another tries to add metadata.
 */
#include "medialib/attributes/SubProject.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/ExtraDataProvider.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/attributes/XMLableCloneable.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "support/ReadWriteMutexInspector.h"
#include "support/TestLockOwner.h"
#include "support/ThreadTestUtil.h"
#include "support/XmlReadBack.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <utility>

using namespace VtMediaLib;

namespace {

// A model object as the derived classes make them: it owns its metadata map
// and, when it is a clip-like object, a provider list.
class Thing : public SubProject {
public:
    Thing(std::weak_ptr<ThreadSafe const> project, bool canHaveExtraData)
        : m_project(std::move(project)), m_canHaveExtraData(canHaveExtraData) {}
    // Written by hand because the unique pointers cannot be copied. The copy refers to the same
    // project and gets its own metadata, but starts without a provider list.
    Thing(Thing const& other)
        : SubProject(other), m_project(other.m_project), m_canHaveExtraData(other.m_canHaveExtraData) {
        // An object that never had a map passes on none, so its copy also writes no MetaData
        // element.
        if (other.metaDataPtr())
            m_metaData = cloneMetaData(*other.metaDataPtr());
    }

    std::weak_ptr<ThreadSafe const> projectMutex() const override { return m_project; }
    // Const, with a mutable member, because a mere lookup can create the map. Each call puts a new
    // map in place and drops the entries of the old one, so it belongs only where metaDataPtr() is
    // null.
    void generateMetaDataMap() const override { m_metaData = std::make_unique<MetaDataMap>(); }
    MetaDataMap* metaDataPtr() const override { return m_metaData.get(); }
    // With the flag off the pointer stays null even after this call, which is how the base class
    // finds out that the object takes no providers.
    void generateExtraDataProvidersList() override {
        if (m_canHaveExtraData)
            m_extraData = std::make_unique<ExtraDataProviderList>();
    }
    ExtraDataProviderList* extraDataPtr() const override { return m_extraData.get(); }

    void xmlName(XMLOptions& o) const override { o << "Thing"; }
    void xmlAttributes(XMLOptions&) const override {}
    // Both calls write nothing while their pointer is null; an object with neither therefore
    // closes its element on a single line.
    void xmlBody(XMLOptions& o, int indent) const override {
        metaDataXML(o, indent);
        printExtraDataXML(o, indent);
    }

private:
    std::weak_ptr<ThreadSafe const> m_project;
    bool m_canHaveExtraData;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
    std::unique_ptr<ExtraDataProviderList> m_extraData;
};

struct Blob : XMLableCloneable {
    std::string tag;
    explicit Blob(std::string t) : tag(std::move(t)) {}
    Blob* clone() const override { return new Blob(*this); }
    void xmlName(XMLOptions& o) const override { o << "Blob"; }
    // The tag is written as it stands, so it has to be text without markup characters.
    void xmlAttributes(XMLOptions& o) const override { o << "tag=\"" << tag << '"'; }
    void xmlBody(XMLOptions&, int) const override {}
};

// Holds values under a fixed set of keys; an absent value is an empty pointer.
struct Provider : ExtraDataProvider {
    std::list<std::string> keyList;
    std::map<std::string, std::shared_ptr<XMLableCloneable>> values;
    explicit Provider(std::list<std::string> keys) : keyList(std::move(keys)) {}
    // The map holds shared pointers, so a cloned provider has its own map but shares the stored
    // values with the source.
    Provider* clone() const override { return new Provider(*this); }
    std::list<std::string> keys() const override { return keyList; }
    bool acceptsKey(std::string const& key) const override {
        return std::find(keyList.begin(), keyList.end(), key) != keyList.end();
    }
    std::shared_ptr<XMLableCloneable const> valueForKey(std::string const& key) const override {
        auto it = values.find(key);
        // A key can be accepted and still have no value; the empty pointer says so.
        return it == values.end() ? nullptr : it->second;
    }
    // Stores under any key without asking acceptsKey; choosing a provider that accepts the key is
    // up to the caller.
    bool setValueForKey(std::string const& key, std::shared_ptr<XMLableCloneable> const& value) override {
        values[key] = value;
        return true;
    }
};

std::string metaDataText(SubProject const& object, int indent) {
    std::ostringstream out;
    XMLOptions options(out);
    object.metaDataXML(options, indent);
    return out.str();
}

class SubProjectTest : public ::testing::Test {
protected:
    std::shared_ptr<VtTest::TestLockOwner> project = std::make_shared<VtTest::TestLockOwner>();
    // Two objects under one project lock: thing can never get a provider list, clip can.
    Thing thing{project, false};
    Thing clip{project, true};
};

} // namespace

TEST_F(SubProjectTest, MetadataElementAppearsOnceTheMapExists) {
    EXPECT_EQ(metaDataText(thing, 2), "");
    // Looking up a missing key gives empty text but also creates the map, so the write before it
    // prints nothing and the one after it an empty element.
    EXPECT_EQ(thing.metaDataValue("missing"), "");
    EXPECT_EQ(metaDataText(thing, 2), "  <MetaData>\n  </MetaData>\n");
}

TEST_F(SubProjectTest, EntriesInByteOrderWithTypesForBoolAndIntOnly) {
    thing.addMetaData<long long>("size", 5);
    thing.addMetaData<int>("count", 5);
    thing.addMetaData<bool>("on", true);
    thing.addMetaData("Title", "A & <B> \"c\"\nd");
    thing.addMetaData<double>("gain", 0.5);
    // The entries were added as size, count, on, Title, gain. Title comes first because capital
    // letters have lower byte values than small ones. The long long 5 gets no type item although
    // the int 5 does, and the line break is written as a character reference because a parser
    // would turn a raw one in an attribute into a space.
    EXPECT_EQ(metaDataText(thing, 1),
              " <MetaData>\n"
              "  <entry key=\"Title\" val=\"A &amp; &lt;B&gt; &quot;c&quot;&#xa;d\"/>\n"
              "  <entry key=\"count\" val=\"5\" type=\"int\"/>\n"
              "  <entry key=\"gain\" val=\"0.5\"/>\n"
              "  <entry key=\"on\" val=\"1\" type=\"bool\"/>\n"
              "  <entry key=\"size\" val=\"5\"/>\n"
              " </MetaData>\n");
}

TEST_F(SubProjectTest, KeysAreEscapedToo) {
    thing.addMetaData<int>("a<b", 1);
    EXPECT_EQ(metaDataText(thing, 0),
              "<MetaData>\n <entry key=\"a&lt;b\" val=\"1\" type=\"int\"/>\n</MetaData>\n");
}

TEST_F(SubProjectTest, LiteralTextIsStoredAsStringAndLaterValuesReplaceWhateverTheirType) {
    // A literal could also convert to bool, as any pointer can; the returned attribute type shows
    // that it is kept as text.
    std::shared_ptr<Attribute<std::string>> text = thing.addMetaData("k", "hello");
    EXPECT_EQ(text->value(), "hello");
    EXPECT_EQ(thing.metaDataValue("k"), "hello");
    EXPECT_FALSE(thing.metaDataAttribute<bool>("k"));
    // Asking with the wrong type is not an error: the attribute comes back empty and the value
    // falls back to false.
    EXPECT_FALSE(thing.metaDataValue<bool>("k"));

    // The key stays and the attribute behind it is exchanged for one of another type, so the map
    // still has one entry.
    thing.addMetaData<bool>("k", true);
    EXPECT_FALSE(thing.metaDataAttribute("k"));
    EXPECT_TRUE(thing.metaDataValue<bool>("k"));
    EXPECT_EQ(thing.metaData().size(), 1u);
    // The new attribute uses the object's own lock.
    EXPECT_EQ(thing.metaDataAttribute<bool>("k")->projectMutex().lock(), project);
}

TEST_F(SubProjectTest, RemoveMetaData) {
    thing.addMetaData<int>("a", 1);
    thing.addMetaData<int>("b", 2);
    thing.removeMetaData("a");
    EXPECT_EQ(metaDataText(thing, 0),
              "<MetaData>\n <entry key=\"b\" val=\"2\" type=\"int\"/>\n</MetaData>\n");
    // Caught by hand instead of with EXPECT_THROW because the message is compared too; FAIL()
    // covers the case where nothing is thrown.
    try {
        thing.removeMetaData("a");
        FAIL() << "no exception";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "Attempt to remove meta data that does not exist");
    }
    // The failed removal left the map alone: only b remains.
    EXPECT_EQ(thing.metaData().size(), 1u);
    // The write lock was let go on the way out.
    thing.addMetaData<int>("c", 3);
}

TEST_F(SubProjectTest, CopiesHaveTheirOwnMetadataValues) {
    thing.addMetaData<int>("n", 1);
    // Uses the copy constructor of Thing, which clones the map, so changing n to 2 and adding m
    // below stay within the copy.
    Thing copy(thing);
    copy.metaDataAttribute<int>("n")->setValue(2);
    copy.addMetaData<int>("m", 3);
    EXPECT_EQ(thing.metaDataValue<int>("n"), 1);
    EXPECT_EQ(copy.metaDataValue<int>("n"), 2);
    EXPECT_EQ(thing.metaData().count("m"), 0u);

    SubProject::MetaDataMap const empty;
    // An empty map is cloned to a new empty map, never to a null pointer.
    EXPECT_TRUE(SubProject::cloneMetaData(empty)->empty());
}

TEST_F(SubProjectTest, MetadataElementInsideTheObjectsElement) {
    thing.addMetaData<bool>("x", false);
    std::ostringstream out;
    thing.toXML(out);
    // The two spaces after the id stand before the object's own items and the extra text, both
    // empty here. The metadata is indented one step deeper than the object's element.
    EXPECT_EQ(out.str(), "<Thing id=\"1\"  >\n"
                         " <MetaData>\n"
                         "  <entry key=\"x\" val=\"0\" type=\"bool\"/>\n"
                         " </MetaData>\n"
                         "</Thing>\n");
    Thing bare(project, false);
    std::ostringstream bareOut;
    bare.toXML(bareOut);
    EXPECT_EQ(bareOut.str(), "<Thing id=\"1\"  />\n");
}

TEST_F(SubProjectTest, ObjectsWithoutAProviderListNeitherAnswerNorAccept) {
    EXPECT_FALSE(thing.respondsToExtraDataKey("k"));
    // Read through a const object, the accessor returns null for the missing list, while the calls
    // below that would add something throw.
    EXPECT_EQ(std::as_const(thing).extraDataAccessor(), nullptr);
    EXPECT_FALSE(thing.genericExtraDataValue("k"));
    try {
        thing.addExtraDataProvider(std::make_shared<Provider>(std::list<std::string>{"k"}));
        FAIL() << "no exception";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "Subproject doesn't have extra data provider list");
    }
    EXPECT_THROW(thing.setExtraData("k", nullptr), VtMediaLibException);
}

TEST_F(SubProjectTest, FirstProviderThatAcceptsAKeyAnswers) {
    EXPECT_FALSE(clip.respondsToExtraDataKey("k"));
    EXPECT_EQ(clip.extraDataPtr(), nullptr);                           // asking made no list
    // Unlike the question above, setting generates the list. It is still empty, so no provider
    // takes the value and the result is false rather than an exception.
    EXPECT_FALSE(clip.setExtraData("k", std::make_shared<Blob>("x"))); // makes the list, no provider accepts

    auto first = std::make_shared<Provider>(std::list<std::string>{"k", "j"});
    auto second = std::make_shared<Provider>(std::list<std::string>{"k", "z"});
    clip.addExtraDataProvider(first);
    clip.addExtraDataProvider(second);
    EXPECT_TRUE(clip.respondsToExtraDataKey("z"));
    EXPECT_FALSE(clip.respondsToExtraDataKey("q"));

    auto blob = std::make_shared<Blob>("one");
    // Both providers accept k. The one added first gets the value and the second is not touched,
    // so the order of adding decides.
    EXPECT_TRUE(clip.setExtraData("k", blob));
    EXPECT_EQ(first->values.count("k"), 1u);
    EXPECT_EQ(second->values.count("k"), 0u);
    EXPECT_EQ(clip.genericExtraDataValue("k"), blob);
    EXPECT_FALSE(clip.genericExtraDataValue("q"));
}

TEST_F(SubProjectTest, ExtraDataElement) {
    std::ostringstream none;
    XMLOptions noneOptions(none);
    // No list has been made yet, so not even an empty ExtraData element appears.
    clip.printExtraDataXML(noneOptions, 1);
    EXPECT_EQ(none.str(), "");

    auto provider = std::make_shared<Provider>(std::list<std::string>{"a&b", "empty"});
    provider->values["a&b"] = std::make_shared<Blob>("v");
    clip.addExtraDataProvider(provider);
    // A provider without keys contributes no entry to the element.
    clip.addExtraDataProvider(std::make_shared<Provider>(std::list<std::string>{}));

    std::ostringstream out;
    XMLOptions options(out);
    clip.printExtraDataXML(options, 1);
    // Entry elements stand at the same indent as ExtraData, and the value goes one step deeper. A
    // key without a value still gets its opening and closing tags, so the key itself is not lost.
    EXPECT_EQ(out.str(), " <ExtraData>\n"
                         " <Entry key=\"a&amp;b\">\n"
                         "  <Blob id=\"1\" tag=\"v\" />\n"
                         " </Entry>\n"
                         " <Entry key=\"empty\">\n"
                         " </Entry>\n"
                         " </ExtraData>\n");
}

TEST_F(SubProjectTest, SharedCloneOfAProvider) {
    std::shared_ptr<ExtraDataProvider> provider = std::make_shared<Provider>(std::list<std::string>{"k"});
    // The source is known only by its base type, and the copy still answers for the key because
    // clone() is virtual.
    std::shared_ptr<ExtraDataProvider> copy = sharedClone(provider);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, provider);
    EXPECT_TRUE(copy->acceptsKey("k"));
}

TEST_F(SubProjectTest, SafeAccessorHandsBackTheMember) {
    int member = 4;
    // Comparing addresses shows that a reference to the member itself comes back and not a copy.
    EXPECT_EQ(&thing.safeAccessor(member), &member);
}

TEST_F(SubProjectTest, MutexIsTheProjectsLock) {
    // The object has no lock of its own: it resolves its weak handle at the time of the call,
    // which is why the orphan below throws.
    EXPECT_EQ(&thing.mutex(), &project->mutex());
    Thing orphan(std::weak_ptr<ThreadSafe const>(), false);
    EXPECT_THROW(orphan.mutex(), VtMediaLibException);
}

TEST_F(SubProjectTest, AddingMetadataWaitsForReadersAndNestsInTheOwnWriteLock) {
    std::atomic<bool> added{false};
    std::thread writer;
    {
        // A reader in this thread is enough to hold back the writer, since adding metadata needs
        // the write lock.
        ReadWriteMutex::ScopedReadLock reading(project->mutex());
        writer = std::thread([&] {
            thing.addMetaData<int>("n", 1);
            added = true;
        });
        // Waits until the other thread is really queued for the lock. Without this, added could be
        // false merely because the thread had not started yet.
        ASSERT_TRUE(VtTest::eventually(
            [&] { return ReadWriteMutexInspector(project->mutex()).waitingWriters() == 1; }));
        VtTest::settle();
        EXPECT_FALSE(added);
    }
    // Joined after the block, once the read lock is gone; inside it the two threads would wait for
    // each other.
    writer.join();
    EXPECT_TRUE(added);

    // The thread that runs a command may read and change metadata inside it.
    ReadWriteMutex::ScopedWriteLock command(project->mutex());
    // This thread already holds the write lock, and adding, reading and removing each go through
    // the same lock again. They must nest instead of waiting for themselves.
    thing.addMetaData<int>("m", 2);
    EXPECT_EQ(thing.metaDataValue<int>("m"), 2);
    thing.removeMetaData("n");
}

namespace {

// Metadata keys and values and extra-data keys, whatever they hold, keep the document readable.
class SubProjectEscapingTest : public SubProjectTest,
                               public ::testing::WithParamInterface<VtTest::NastyText> {};

// Uses each difficult text as metadata key, metadata value and extra-data key at once, then parses
// the output and expects the same text back. This checks the meaning of the escapes and not their
// exact spelling.
TEST_P(SubProjectEscapingTest, MetadataAndExtraDataKeysReadBackUnchanged) {
    std::string const& nasty = GetParam().text;
    clip.addMetaData(nasty, nasty);
    auto provider = std::make_shared<Provider>(std::list<std::string>{nasty});
    provider->values[nasty] = std::make_shared<Blob>("v");
    clip.addExtraDataProvider(provider);

    std::ostringstream out;
    XMLOptions options(out);
    // The two writers produce sibling elements, and a document needs a single root, so the test
    // writes one around them.
    out << "<Thing>\n";
    clip.metaDataXML(options, 1);
    clip.printExtraDataXML(options, 1);
    out << "</Thing>\n";
    VtTest::XmlElement const document = VtTest::parseXml(out.str());
    // Element names are case-sensitive: entry is a metadata item, Entry further down an extra-data
    // item. Finding exactly one of each also shows that the text did not break out and form
    // further elements.
    std::vector<VtTest::XmlElement const*> const entries = VtTest::elementsNamed(document, "entry");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->attribute("key"), nasty);
    EXPECT_EQ(entries[0]->attribute("val"), nasty);
    std::vector<VtTest::XmlElement const*> const extra = VtTest::elementsNamed(document, "Entry");
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_EQ(extra[0]->attribute("key"), nasty);
    EXPECT_EQ(VtTest::elementsNamed(*extra[0], "Blob").size(), 1u);
}

// Every text becomes a test of its own, with nastyTextName supplying the suffix of its name.
INSTANTIATE_TEST_SUITE_P(NastyTexts, SubProjectEscapingTest, ::testing::ValuesIn(VtTest::nastyTexts()),
                         VtTest::nastyTextName);

} // namespace
