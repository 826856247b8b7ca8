/*
 * Plays the part of Keynote and PowerPoint for the slide watchers and checks both the questions
 * they send and the slides they report. ScriptedTransport installs itself as the way Apple events
 * are sent, looks each question up in a table and logs it; a ScriptedReply then hands out the
 * scripted value. The two watcher fixtures sample one program directly. The slide file tests add
 * the poller and writer, and partly a recorder, and read the written files back. A watcher
 * remembers the last slide, so the order of samples within a test matters.
 */
#include "CaptureTestSupport.h"
#include "krystreamdata/StreamDataReader.h"
#include "recorder/PollingInput.h"
#include "recorder/PowerpointWatcher.h"
#include "recorder/PresentationDataPoller.h"
#include "recorder/Recorder.h"
#include "support/TestFolder.h"
#include "vtlog/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <variant>

using namespace KryCapture;
using namespace KryStreamData;
using namespace KryCaptureTest;

namespace {

// What a program answers to one question; a question without an answer fails to send.
struct Answer {
    // The type held must be the very one the watcher asks for, which is why the scripts write
    // int32_t(42) or uint32_t(1) instead of a bare number: a wrong type makes the reply fail.
    std::variant<bool, int32_t, uint32_t, OptionalText> value;
    // Any value but 0 is returned as the error, and the scripted value is not looked at.
    int16_t result = 0;
};

class ScriptedReply : public AppleEventInterface {
public:
    explicit ScriptedReply(Answer answer) : m_answer(std::move(answer)) {}
    int16_t getTransactionID(int32_t* out) override { return *out = 0, 0; }
    int16_t getReturnID(int16_t* out) override { return *out = 0, 0; }
    int16_t getLong(int32_t* out) override { return read(out); }
    int16_t getBool(bool* out) override { return read(out); }
    int16_t getEnum(uint32_t* out) override { return read(out); }
    int16_t getUnicodeText(OptionalText* out) override { return read(out); }

private:
    // Serves the four typed getters. On failure the caller's variable is left as it was.
    template <typename T> int16_t read(T* out) {
        if (m_answer.result != 0)
            return m_answer.result;
        if (auto const* value = std::get_if<T>(&m_answer.value)) {
            *out = *value;
            return 0;
        }
        return -1700; // cannot be read as that type
    }
    Answer m_answer;
};

struct SentQuery {
    AppleEventAddress address;
    uint32_t eventClass, eventId;
    std::string format;
    std::vector<int32_t> arguments;
};

// The watchers are never given a transport; they find the installed one. Construction installs it
// and destruction leaves none, so a test should have one at a time, made before the first sample.
class ScriptedTransport : public AppleEventTransport {
public:
    ScriptedTransport() { install(this); }
    ~ScriptedTransport() override { install(nullptr); }

    bool available() const override { return true; }
    bool nextProcess(ProcessSerialNumber* process, std::string* name) override {
        // The process number passed in doubles as the place in the list. Starting from 0 the first
        // call gives processes[0] as number 1, the next processes[1] as number 2, and the call
        // after the last name answers false.
        size_t next = process->lowLongOfPSN;
        if (next >= processes.size())
            return false;
        *process = ProcessSerialNumber{0, uint32_t(next + 1)};
        *name = processes[next];
        return true;
    }
    std::unique_ptr<AppleEventInterface> send(AppleEventAddress const& address, uint32_t eventClass,
                                              uint32_t eventId, std::string const& format,
                                              std::vector<int32_t> const& arguments) override {
        // Logged before the lookup, so questions that fail to send are counted as well.
        sent.push_back({address, eventClass, eventId, format, arguments});
        auto found = answers.find({format, arguments});
        if (found == answers.end())
            return nullptr;
        return std::make_unique<ScriptedReply>(found->second);
    }
    std::vector<ProcessSerialNumber> windowOwnersFrontToBack() override { return windows; }

    // Replaces an earlier answer to the same question, which is how a test changes slides or stops
    // a show between samples.
    void answer(char const* format, std::vector<int32_t> arguments, Answer value) {
        answers[{format, std::move(arguments)}] = std::move(value);
    }
    // From here on the question fails to send, which the watchers may treat differently from an
    // answer of false or 0.
    void forget(char const* format, std::vector<int32_t> arguments) {
        answers.erase({format, std::move(arguments)});
    }
    std::vector<std::string> formats() const {
        std::vector<std::string> result;
        for (SentQuery const& query : sent)
            result.push_back(query.format);
        return result;
    }

    // Processes 1, 2, ... in this order.
    std::vector<std::string> processes;
    std::vector<ProcessSerialNumber> windows;
    // The arguments are part of the key, so one question about two slides or shapes has two
    // separate answers.
    std::map<std::pair<std::string, std::vector<int32_t>>, Answer> answers;
    std::vector<SentQuery> sent;
};

Answer text(char const* value) {
    return Answer{OptionalText(value)};
}

// Scripts a running show at slide 42 with a title and a body. The notes question is answered, but
// with an absent text, which is different from an empty one. The transport is declared before the
// watcher, so it is installed first and removed last.
struct KeynoteFixture : ::testing::Test {
    void SetUp() override {
        transport.processes = {"Finder", "Keynote"};
        transport.answer(KeynoteQuery::Playing, {}, Answer{true});
        transport.answer(KeynoteQuery::CurrentSlideId, {}, Answer{int32_t(42)});
        transport.answer(KeynoteQuery::SlideSkipped, {42}, Answer{false});
        transport.answer(KeynoteQuery::SlideTitle, {42}, text("Überblick"));
        transport.answer(KeynoteQuery::SlideBody, {42}, text("one\ntwo\n"));
        transport.answer(KeynoteQuery::SlideNotes, {42}, Answer{OptionalText()});
    }
    // Clears the log so that indices and counts refer to this sample alone. The watcher is kept,
    // and with it the slide it remembers. The flags -1 have every bit set, so everything is asked
    // for.
    std::unique_ptr<SlideInfo> sample() {
        transport.sent.clear();
        return watcher->createSlideRequest(-1)->execute();
    }

    ScriptedTransport transport;
    Held<KeynoteWatcher> watcher;
};

TEST_F(KeynoteFixture, AShownSlideIsReadWithTheExactQuestions) {
    auto slide = sample();
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->slideId(), 42);
    EXPECT_EQ(slide->applicationName(), "Keynote");
    EXPECT_EQ(slide->title(), "Überblick");
    EXPECT_EQ(slide->text(), "one\ntwo\n");
    EXPECT_FALSE(slide->notes());
    EXPECT_THAT(transport.formats(),
                ::testing::ElementsAre(KeynoteQuery::Playing, KeynoteQuery::CurrentSlideId,
                                       KeynoteQuery::SlideSkipped, KeynoteQuery::SlideTitle,
                                       KeynoteQuery::SlideBody, KeynoteQuery::SlideNotes));
    // Spelled out in full because the list above compares the watcher's questions with the
    // constants it may use itself; only literal text notices a changed constant.
    EXPECT_EQ(transport.sent[0].format, "'----':obj {form:prop, want:type(prop), seld:Plng, from:null()}");
    // The slide number is not part of the text: (@) marks its place and the 42 travels in the
    // arguments.
    EXPECT_EQ(transport.sent[3].format,
              "'----':obj {form:prop, want:prop, seld:titl, from:obj {form:ID, want:KnSd, "
              "seld:long(@), from:obj {form:indx, want:docu, seld:long(1), from:null()}}}");
    EXPECT_EQ(transport.sent[3].arguments, std::vector<int32_t>{42});
    EXPECT_TRUE(transport.sent[0].address.bySignature);
    EXPECT_EQ(transport.sent[0].address.signature, fourCC("keyn"));
    EXPECT_EQ(transport.sent[0].eventClass, fourCC("core"));
    EXPECT_EQ(transport.sent[0].eventId, fourCC("getd"));
}

// The second sample sends two questions where the first sent six. The record still names slide 42,
// but its title is absent, which tells a reader that nothing new was read.
TEST_F(KeynoteFixture, TheSameSlideAgainGivesARecordWithoutTexts) {
    sample();
    auto again = sample();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->slideId(), 42);
    EXPECT_FALSE(again->title());
    EXPECT_EQ(transport.sent.size(), 2u);
}

// An answer of "not playing" gives no record and clears the remembered slide, so the restarted
// show reads slide 42 with its texts again.
TEST_F(KeynoteFixture, AStoppedSlideshowForgetsTheSlide) {
    sample();
    transport.answer(KeynoteQuery::Playing, {}, Answer{false});
    EXPECT_FALSE(sample());
    transport.answer(KeynoteQuery::Playing, {}, Answer{true});
    auto restarted = sample();
    ASSERT_TRUE(restarted);
    EXPECT_EQ(restarted->title(), "Überblick");
}

// The counterpart of a stopped show: a question that fails to send gives no record either, but the
// remembered slide stays. When the answers come back, 42 counts as the same slide and carries no
// title.
TEST_F(KeynoteFixture, AFailedSlideQuestionKeepsTheMemory) {
    sample();
    transport.forget(KeynoteQuery::CurrentSlideId, {});
    EXPECT_FALSE(sample());
    transport.answer(KeynoteQuery::CurrentSlideId, {}, Answer{int32_t(42)});
    auto same = sample();
    ASSERT_TRUE(same);
    EXPECT_FALSE(same->title());
}

// The skipped slide's number is remembered although its texts were not read. Once it is no longer
// skipped it still counts as the same slide, so the title stays absent.
TEST_F(KeynoteFixture, ASkippedSlideIsRememberedWithoutTexts) {
    transport.answer(KeynoteQuery::SlideSkipped, {42}, Answer{true});
    auto skipped = sample();
    ASSERT_TRUE(skipped);
    EXPECT_FALSE(skipped->title());
    transport.answer(KeynoteQuery::SlideSkipped, {42}, Answer{false});
    EXPECT_FALSE(sample()->title());
}

// The process name is compared with its case, so "keynote" does not count as running, and not one
// question is sent.
TEST_F(KeynoteFixture, NoKeynoteNoRecordAndNamesMustMatchExactly) {
    transport.processes = {"keynote"};
    EXPECT_FALSE(sample());
    EXPECT_TRUE(transport.sent.empty());
}

// Scripts a show at position 3 with four shapes on the slide and two on its notes page. The
// arguments go from the inside out: the shape number comes before the position, and for a table
// cell its two cell numbers come before both.
struct PowerpointFixture : ::testing::Test {
    static constexpr int32_t position = 3;

    void SetUp() override {
        transport.processes = {"Microsoft PowerPoint"};
        using namespace PowerpointQuery;
        transport.answer(ShowPosition, {}, Answer{position});
        transport.answer(SlideId, {position}, Answer{int32_t(256)});
        // Decides which text question is used: 11.3 leads to the short texts, 12.0 to the whole
        // ones. The shapes below answer both with different words, so the result shows which was
        // asked.
        transport.answer(Version, {}, text("11.3"));
        transport.answer(ShapeCount, {position}, Answer{int32_t(4)});
        // 1: the title placeholder, 2: a body text frame, 3: a text effect, 4: a table.
        transport.answer(ShapeType, {1, position}, Answer{uint32_t(1)});
        transport.answer(ShapeHasText, {1, position}, Answer{true});
        transport.answer(PlaceholderType, {1, position}, Answer{uint32_t(0xDB0001)});
        transport.answer(ShapeShortText, {1, position}, text("Title"));
        transport.answer(ShapeText, {1, position}, text("Title, whole"));
        transport.answer(ShapeType, {2, position}, Answer{uint32_t(1)});
        transport.answer(ShapeHasText, {2, position}, Answer{true});
        transport.answer(PlaceholderType, {2, position}, Answer{uint32_t(0xDB0002)});
        transport.answer(ShapeShortText, {2, position}, text("Body"));
        transport.answer(ShapeText, {2, position}, text("Body, whole"));
        transport.answer(ShapeType, {3, position}, Answer{uint32_t(0x8C000F)});
        transport.answer(ShapeHasText, {3, position}, Answer{true});
        // A text effect has its own text question; the ordinary ones have no answer for this
        // shape.
        transport.answer(TextEffectText, {3, position}, text("Effect"));
        transport.answer(ShapeType, {4, position}, Answer{uint32_t(0x8C0012)});
        transport.answer(TableRows, {4, position}, Answer{int32_t(2)});
        transport.answer(TableColumns, {4, position}, Answer{int32_t(2)});
        transport.answer(CellHasText, {1, 1, 4, position}, Answer{true});
        transport.answer(CellShortText, {1, 1, 4, position}, text("A"));
        // A cell without text is passed over and the reading goes on, unlike a cell whose question
        // fails.
        transport.answer(CellHasText, {2, 1, 4, position}, Answer{false});
        // Cell (1, 2) cannot be asked: the rest of the table is not read.
        transport.answer(CellHasText, {2, 2, 4, position}, Answer{true});
        transport.answer(CellShortText, {2, 2, 4, position}, text("never"));
        // Notes: a table whose second cell cannot be asked (skipped), then a text shape.
        transport.answer(NotesShapeCount, {position}, Answer{int32_t(2)});
        transport.answer(NotesShapeType, {1, position}, Answer{uint32_t(0x8C0012)});
        transport.answer(NotesTableRows, {1, position}, Answer{int32_t(2)});
        transport.answer(NotesTableColumns, {1, position}, Answer{int32_t(2)});
        transport.answer(NotesCellHasText, {1, 1, 1, position}, Answer{true});
        transport.answer(NotesCellShortText, {1, 1, 1, position}, text("N1"));
        transport.answer(NotesCellHasText, {1, 2, 1, position}, Answer{true});
        transport.answer(NotesCellShortText, {1, 2, 1, position}, text("N2"));
        transport.answer(NotesShapeType, {2, position}, Answer{uint32_t(7)});
        transport.answer(NotesShapeHasText, {2, position}, Answer{true});
        transport.answer(NotesShapeShortText, {2, position}, text("Notes"));
    }
    std::unique_ptr<SlideInfo> sample(int32_t flags = -1) {
        transport.sent.clear();
        return watcher->createSlideRequest(flags)->execute();
    }

    ScriptedTransport transport;
    Held<PowerpointWatcher> watcher;
};

// The title is kept apart while each other text is appended with a line break. From the slide's
// table just "A" arrives, since the reading ends at the cell that cannot be asked; in the notes
// such a cell is skipped, so both "N1" and "N2" are there.
TEST_F(PowerpointFixture, ShapesTablesAndNotesWithShortTextsForVersionEleven) {
    auto slide = sample();
    ASSERT_TRUE(slide);
    // The record carries the position in the show as its index. Its slideId stays 0, although the
    // script answers the SlideId question with 256.
    EXPECT_EQ(slide->slideIndex(), position);
    EXPECT_EQ(slide->slideId(), 0);
    EXPECT_EQ(slide->applicationName(), "Microsoft PowerPoint");
    EXPECT_EQ(slide->title(), "Title");
    EXPECT_EQ(slide->text(), "Body\nEffect\nA\n");
    EXPECT_EQ(slide->notes(), "N1\nN2\nNotes\n");
    EXPECT_EQ(
        transport.sent[0].format,
        "'----':obj {form:prop, want:type(prop), seld:type(ScSp), from:obj {form:prop, want:type(prop), "
        "seld:type(PSSv), from:obj {form:prop, want:type(prop), seld:type(pSSw), from:obj {form:prop, "
        "want:type(prop), seld:type(AAPr), from:null() }}}}");
    // PowerPoint is addressed by the process number found in the process list, 1 here, where
    // Keynote is addressed by its signature.
    EXPECT_FALSE(transport.sent[0].address.bySignature);
    EXPECT_EQ(transport.sent[0].address.process.lowLongOfPSN, 1u);
    auto const formats = transport.formats();
    EXPECT_EQ(std::count(formats.begin(), formats.end(), PowerpointQuery::ShapeText), 0);
    // The notes hold one table of two rows, and the question about its columns is sent twice.
    EXPECT_EQ(std::count(formats.begin(), formats.end(), PowerpointQuery::NotesTableColumns), 2);
    // The fourth question counts elements, which takes the Apple event cnte instead of the getd
    // used to read a property.
    EXPECT_EQ(transport.sent[3].eventId, fourCC("cnte"));
}

TEST_F(PowerpointFixture, OtherVersionsReadWholeTextsAndTheSameSlideGivesNothing) {
    transport.answer(PowerpointQuery::Version, {}, text("12.0"));
    auto slide = sample();
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->title(), "Title, whole");
    // An unchanged slide gives no record here, where the Keynote watcher gives one without texts.
    // Code that handles both must expect either.
    EXPECT_EQ(sample(), nullptr);
    // Leaving the show and coming back reads the slide again.
    transport.forget(PowerpointQuery::ShowPosition, {});
    EXPECT_EQ(sample(), nullptr);
    transport.answer(PowerpointQuery::ShowPosition, {}, Answer{position});
    EXPECT_TRUE(sample());
}

TEST_F(PowerpointFixture, WithoutTitleOrNotesFlagsOnlyWhatIsAskedForIsRead) {
    // Neither text shape is a title placeholder any more, so no shape can supply the title.
    for (int32_t shape : {1, 2})
        transport.answer(PowerpointQuery::PlaceholderType, {shape, position}, Answer{uint32_t(0)});
    // With flags 2 the notes are not wanted: notes() is absent, and the notes page is not even
    // asked for its number of shapes.
    auto slide = sample(2);
    ASSERT_TRUE(slide);
    // No title placeholder: the title is empty, not absent.
    EXPECT_EQ(slide->title(), "");
    EXPECT_FALSE(slide->notes());
    auto const formats = transport.formats();
    EXPECT_EQ(std::count(formats.begin(), formats.end(), PowerpointQuery::NotesShapeCount), 0);
    // Position 0 counts as no slide, although the question itself was answered.
    transport.answer(PowerpointQuery::ShowPosition, {}, Answer{int32_t(0)});
    EXPECT_EQ(sample(), nullptr);
}

// Connects a poller to a writer on an empty folder. The writer puts the folder and each name
// together as they are, so the names begin with a slash. The folder is declared first because the
// writer's construction uses it.
struct SlideFilesFixture : ::testing::Test {
    std::filesystem::path folder = freshTestFolder("slides");
    Held<PresentationDataWriter> writer{folder.string(), "/slideTitles.dat", "/slideTexts.dat",
                                        "/slideNotes.dat"};
    Held<PresentationDataPoller> poller;

    void SetUp() override { poller->setHandler(writer.get()); }

    // Reads a finished file back and keeps the texts without their times; the capture must be
    // stopped before.
    std::vector<std::string> records(char const* name) {
        std::vector<std::string> result;
        auto data = readStreamDataFile<std::string>(folder / name);
        for (auto const& [time, value] : data->records)
            result.push_back(value);
        return result;
    }
};

TEST_F(SlideFilesFixture, EachNewSlideIsOneRecordPerTextItHas) {
    ScriptedTransport transport;
    transport.processes = {"Keynote", "Microsoft PowerPoint"};
    // The second number is the process number, counted from 1 in the order of the names above: 2
    // is PowerPoint and comes first, so it is the program in front. Swapping the two entries later
    // brings Keynote forward.
    transport.windows = {{0, 2}, {0, 1}};
    transport.answer(PowerpointQuery::ShowPosition, {}, Answer{int32_t(1)});
    transport.answer(PowerpointQuery::SlideId, {1}, Answer{int32_t(9)});
    transport.answer(PowerpointQuery::Version, {}, text("16.0"));
    transport.answer(KeynoteQuery::Playing, {}, Answer{true});
    transport.answer(KeynoteQuery::CurrentSlideId, {}, Answer{int32_t(5)});
    transport.answer(KeynoteQuery::SlideSkipped, {5}, Answer{false});
    transport.answer(KeynoteQuery::SlideTitle, {5}, text("Keynote title"));
    transport.answer(KeynoteQuery::SlideNotes, {5}, text("speaker\n"));

    writer->startCapture();
    // PowerPoint's window is in front: it is sampled, a slide without shapes gives an empty title.
    poller->poll(30);
    poller->write();
    // The same show position again: no record at all.
    poller->poll(30);
    // Keynote in front now: its slide, then the same slide again (a record without texts, not written).
    transport.windows = {{0, 1}, {0, 2}};
    poller->poll(30);
    poller->write();
    poller->poll(30);
    poller->write();
    writer->stopCapture();

    // Four polls leave two titles. PowerPoint's slide gives the empty title, its repeat nothing,
    // Keynote's slide the second title and a note, and its repeat has no texts to write. No slide
    // had body text, so the texts file has no records.
    EXPECT_THAT(records("slideTitles.dat"), ::testing::ElementsAre("", "Keynote title"));
    EXPECT_TRUE(records("slideTexts.dat").empty());
    EXPECT_THAT(records("slideNotes.dat"), ::testing::ElementsAre("speaker\n"));
    auto titles = readStreamDataFile<std::string>(folder / "slideTitles.dat");
    auto notes = readStreamDataFile<std::string>(folder / "slideNotes.dat");
    // Title and note of one slide carry the same time, which lets a reader match them across the
    // files. Keynote's title is the second record in its file, its note the first.
    EXPECT_EQ(titles->records[1].first, notes->records[0].first);
}

// No transport is installed here, so there is nobody to ask. The recorder runs on real time, and
// at 30 polls a second the 200 ms leave room for about six polls, enough to show a message that
// would repeat.
TEST_F(SlideFilesFixture, WithoutAProviderTheFilesKeepOnlyTheirHeadersAndItIsSaidOnce) {
    Held<PollingInput> input(30.0);
    input->addPoller(poller.get());
    Recorder recorder;
    recorder.addInput(input.get());
    recorder.prepare();
    testing::internal::CaptureStderr();
    {
        // A note, not a warning: only who asks for notes hears it.
        VtLog::ScopedThreshold const notes(VtLog::Level::info);
        recorder.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        recorder.stop();
    }
    std::string const said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, ::testing::HasSubstr("Veltrano [info] Slide capture is not available"));
    // The first and the last place found are the same, so the message is there just once; the
    // check before makes sure that it is there at all.
    EXPECT_EQ(said.find("Slide capture"), said.rfind("Slide capture"));
    // 20 bytes is a file with its header and no record: the files are made even when no slide can
    // be read.
    for (char const* name : {"slideTitles.dat", "slideTexts.dat", "slideNotes.dat"})
        EXPECT_EQ(std::filesystem::file_size(folder / name), 20u) << name;
}

// The folder "gone" is not created, so the title file cannot be written there. The scripted slide
// has a title, which gives the writer something to write. The failure has to travel from the
// writer through the polling input to the recorder, which then stops.
TEST(SlideFilesTest, ASlideFileThatCannotBeWrittenStopsTheRecordingNamingIt) {
    auto const folder = freshTestFolder("slides-lost");
    Held<PresentationDataWriter> writer((folder / "gone").string(), "/slideTitles.dat", "/slideTexts.dat",
                                        "/slideNotes.dat");
    Held<PresentationDataPoller> poller;
    poller->setHandler(writer.get());
    // Declared before the recorder, so it is still installed until the recorder is gone.
    ScriptedTransport transport;
    transport.processes = {"Keynote"};
    transport.windows = {{0, 1}};
    transport.answer(KeynoteQuery::Playing, {}, Answer{true});
    transport.answer(KeynoteQuery::CurrentSlideId, {}, Answer{int32_t(1)});
    transport.answer(KeynoteQuery::SlideSkipped, {1}, Answer{false});
    transport.answer(KeynoteQuery::SlideTitle, {1}, text("t"));
    Held<PollingInput> input(30.0);
    input->addPoller(poller.get());
    Recorder recorder;
    recorder.addInput(input.get());
    recorder.prepare();
    testing::internal::CaptureStderr();
    recorder.start();
    // Returns after ten seconds even if no error came; the state check at the end then fails
    // instead of the test hanging.
    waitForInputError(recorder, std::chrono::seconds(10));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr((folder / "gone").string() + "/slideTitles.dat"));
    EXPECT_EQ(recorder.state(), Recorder::StoppedByInputError);
}

} // namespace
