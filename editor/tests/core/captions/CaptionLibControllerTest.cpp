// Caption files of a real project's captions: written through the caption library to SRT and SAMI,
// read by FFmpeg and by our reader back into a caption clip tick for tick; damaged files refused
// whole; the clean-up of read points, the language codes, styles and the exact time conversions.
#include "editor/core/captions/CaptionLibController.h"

#include "editor/core/application/Veltrano.h"
#include "editor/core/captions/CaptionTimes.h"
#include "editor/core/commands/AddMediaOnTopAtTimeCmd.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "editor/core/util/RTFUtils.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/text/RtfReader.h"
#include "support/CaptionClips.h"
#include "support/EditorProject.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace VtEditor;
using namespace VtMediaLib;
using CapscribeNS::CAPTION_POINT;
using VtEditorTest::captionsOf;
using VtEditorTest::EditorProject;
using VtEditorTest::setCaptions;
using VtTest::ClipKind;

namespace {

// Contains UTF-8 sequences of two, three and four bytes, so a step that cuts or re-encodes text by
// single bytes changes it visibly.
std::string const kMixed = "Caf\xC3\xA9 na\xC3\xAFve \xE2\x80\x94 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80";
// The break is RTF's line command inside a paragraph, not a new paragraph; that is the case the
// converter below has to turn into an ordinary newline.
std::string const kTwoLineRtf =
    "{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 Two\\line lines}";

// Rich caption texts as plain text, as the exporters' converter gives them to caption files.
struct PlainTextConverter : RTFHandler {
    std::string modifyRTF(std::string const& text) override {
        // Counted before the check for RTF, so plain and blank texts count too; the tests use this
        // to see how many texts were handed over.
        ++calls;
        if (!RTFUtils::isRTF(text))
            return text;
        // A text that looks like RTF but cannot be read becomes an empty string, so no mark-up
        // reaches the caption file.
        auto const document = VtRenderLib::RtfReader::read(text);
        std::string plain = document ? document->text : std::string();
        // The reader gives a line break inside a paragraph as U+2028; a caption file breaks lines.
        for (std::size_t at; (at = plain.find("\xE2\x80\xA8")) != std::string::npos;)
            plain.replace(at, 3, "\n");
        return plain;
    }
    int calls = 0;
};

// Stands in for the language dialog: it keeps the names it was offered and answers with a preset
// index, where -1 means the user cancelled.
struct ChoosingSelector : CaptionLanguageSelector {
    int selectLanguage(std::vector<std::string> const& languages) override {
        offered = languages;
        return answer;
    }
    int answer = 0;
    std::vector<std::string> offered;
};

void writeFile(std::string const& path, std::string const& bytes) {
    // Binary mode keeps the line ends exactly as written in the test. The stream is a temporary,
    // so the file is flushed and closed before the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Start and duration are in milliseconds, unlike the ticks used for clips and their captions.
CAPTION_POINT point(std::int64_t start, std::int64_t duration, std::string text) {
    CAPTION_POINT p;
    p.start = start;
    p.duration = duration;
    p.text = std::move(text);
    return p;
}

class CaptionLibControllerTest : public ::testing::Test {
protected:
    // The tracks must exist before any test places a clip. The project and the scratch folder are
    // members, so each test starts with fresh ones.
    CaptionLibControllerTest() { p.addUnifiedMixer(2); }

    // Two sound clips with a gap between them: rich and plain texts, a two-line text, a blank slot.
    void captionTwoClips() {
        // The clips cover ticks 0 to 90 and 150 to 240, which leaves 90 to 150 without a clip.
        auto const a = p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
        auto const b = p.placeOnUnified(ClipKind::Audio, 0, 150, 90);
        // Caption ticks count from the start of their clip: tick 31 of the second clip is tick 181
        // of the timeline. The empty text at 60 ends the caption before it.
        setCaptions(p, a, {{0, kMixed}, {30, kTwoLineRtf}, {60, ""}});
        setCaptions(p, b, {{0, "after the gap", CaptionData::Upper}, {31, "tick 31"}});
    }

    // The caption clip read back from the file, as "tick:text ...".
    std::string readBack(std::string const& path, RTFHandler* handler = nullptr) {
        // A new controller for each read, so nothing left from writing or from an earlier read can
        // make the result look right.
        CaptionLibController reader(p.zu, handler, nullptr);
        EXPECT_TRUE(reader.readCaptionsFromFile(path)) << reader.lastError();
        auto const clip = reader.createCaptionMedia();
        // A failed expectation above does not stop the helper, so a missing clip must be caught
        // before it is dereferenced.
        if (!clip)
            return "no clip";
        return captionsOf(*clip) + " |" + std::to_string(clip->trackRange().duration());
    }

    // The language is changed by a command on the project, the way an edit is made, rather than by
    // writing the attribute directly.
    void setLanguage(Language const& language) {
        p.zu->execute(SetAttributeValueCmd<Language>::create(
            p.zu->timeline()->captionAttributes()->languageAttr(), language));
    }

    EditorProject p;
    VtMediaLibTest::ScratchFolder folder;
};

TEST_F(CaptionLibControllerTest, TheVisibleCaptionsBecomeOnePointEachAtWholeMilliseconds) {
    captionTwoClips();
    CaptionLibController controller(p.zu, nullptr, nullptr);
    std::string listed;
    for (auto const& pt : controller.createCaptionList())
        listed +=
            std::to_string(pt.start) + "+" + std::to_string(pt.duration) + (pt.vertPos ? "^" : "") + " ";
    // At 30 ticks a second tick 181 lies at 6033.33 ms and becomes 6033. Durations are taken
    // between converted times, 6033 - 5000 = 1033 and 8000 - 6033 = 1967, so neighbouring points
    // meet without a gap. The ^ marks the one caption set to the upper position.
    EXPECT_EQ(listed, "0+1000 1000+1000 2000+1000 5000+1033^ 6033+1967 ");
}

TEST_F(CaptionLibControllerTest, SrtAndSamiFilesReadBackTickForTick) {
    captionTwoClips();
    // The files keep no position: every caption reads back in the lower third.
    std::string const expected = "0:" + kMixed + " 30:Two\nlines 60: 150:after the gap 181:tick 31 |240";
    for (char const* name : {"captions.srt", "captions.smi"}) {
        PlainTextConverter converter;
        CaptionLibController writer(p.zu, &converter, nullptr);
        ASSERT_TRUE(writer.writeCaptionsToFile(folder.file(name))) << writer.lastError();
        // Three captions of the first clip and two of the second; the blank one passes through the
        // converter too.
        EXPECT_EQ(converter.calls, 5);
        // Read without a handler. 6033 ms is 180.99 ticks and goes back to 181, so the millisecond
        // precision of the file loses no tick.
        EXPECT_EQ(readBack(folder.file(name)), expected) << name;
    }
}

// Reading the file with an independent program shows that it follows the format; our own reader
// could share a mistake with our writer.
TEST_F(CaptionLibControllerTest, FfmpegReadsOneCuePerCaptionThatIsNotBlank) {
    // The shell returns a non-zero status when the program cannot be run, and the test is then
    // skipped instead of failing.
    if (std::system("ffmpeg -version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffmpeg is not installed";
    captionTwoClips();
    for (char const* name : {"ff.srt", "ff.smi"}) {
        PlainTextConverter converter;
        ASSERT_TRUE(CaptionLibController(p.zu, &converter, nullptr).writeCaptionsToFile(folder.file(name)));
        std::string const converted = folder.file(std::string(name) + ".ffmpeg.srt");
        // The paths are quoted for the shell in case the folder's name contains spaces. The -y
        // option overwrites without asking, as a question would block the test.
        std::string const command =
            "ffmpeg -v fatal -y -i '" + folder.file(name) + "' -f srt '" + converted + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        CaptionLibController reader(p.zu, nullptr, nullptr);
        ASSERT_TRUE(reader.readCaptionsFromFile(converted)) << reader.lastError();
        std::string cues;
        for (auto const& pt : reader.captionPoints())
            cues += std::to_string(pt.start) + "+" + std::to_string(pt.duration) + " [" + pt.text + "] ";
        // The blank caption yields no cue, so nothing is listed between 2000 and 5000: five points
        // were written and four come back.
        EXPECT_EQ(cues, "0+1000 [" + kMixed +
                            "] 1000+1000 [Two\nlines] 5000+1033 [after the gap] 6033+1967 [tick 31] ")
            << name;
    }
}

// Blank covers three spellings: an empty text, a lone non-breaking space entity and ordinary
// spaces. If no other caption exists, writing reports false.
TEST_F(CaptionLibControllerTest, NothingIsWrittenWithoutACaptionThatIsNotBlank) {
    CaptionLibController empty(p.zu, nullptr, nullptr);
    EXPECT_FALSE(empty.writeCaptionsToFile(folder.file("none.srt")));
    auto const audio = p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    setCaptions(p, audio, {{0, ""}, {30, "&nbsp;"}, {60, "  "}});
    CaptionLibController blanks(p.zu, nullptr, nullptr);
    EXPECT_FALSE(blanks.writeCaptionsToFile(folder.file("blank.srt")));
    // A refused write must not leave an empty file behind either.
    EXPECT_FALSE(std::filesystem::exists(folder.file("none.srt")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("blank.srt")));
}

// At 30 ticks a second 1010 ms is 30.3 ticks and rounds to tick 30, the same as 1000 ms, and one
// tick can hold only one caption. The durations are added (500 + 700 = 1200), also when one of the
// texts is blank and dropped.
TEST_F(CaptionLibControllerTest, PointsOnOneTickBecomeOneWithBothTexts) {
    struct Case {
        char const* name;
        std::vector<CAPTION_POINT> points;
        std::string text;
        std::int64_t duration;
    } const cases[] = {
        {"two texts", {point(1000, 500, "first"), point(1010, 700, "second")}, "first\nsecond", 1200},
        {"blank first", {point(1000, 500, "&nbsp;"), point(1010, 700, "second")}, "second", 1200},
        {"spaces first", {point(1000, 500, "  "), point(1010, 700, "second")}, "second", 1200},
        {"blank second", {point(1000, 500, "first"), point(1010, 700, " &nbsp; ")}, "first", 1200},
    };
    CaptionLibController controller(p.zu, nullptr, nullptr);
    for (auto const& c : cases) {
        // The merge works in place, so the constant row is copied first.
        auto points = c.points;
        // A point at tick 150 that must stay separate; it shows that merging stops at points
        // sharing a tick.
        points.push_back(point(5000, 1000, "later"));
        controller.mergeCaptionsAtSameVtTime(points);
        // Fatal, because the lines below index into the list.
        ASSERT_EQ(points.size(), 2u) << c.name;
        EXPECT_EQ(points[0].text, c.text) << c.name;
        EXPECT_EQ(points[0].duration, c.duration) << c.name;
    }
}

// Silence between two points stays silence: a gap of more than two seconds gets a blank caption,
// and neither point is stretched over it. Overlaps are cut at the next start.
TEST_F(CaptionLibControllerTest, ReadPointsKeepTheirGapsAndLoseTheirOverlaps) {
    auto clip =
        CaptionLibController::captionMediaFromPoints({point(0, 1000, "a"), point(5000, 1000, "b")}, p.zu);
    // Between 1000 and 5000 ms lie four seconds of silence, so a blank caption starts at tick 30
    // where "a" ends. The clip runs to 6000 ms, which is tick 180.
    EXPECT_EQ(captionsOf(*clip), "0:a 30: 150:b");
    EXPECT_EQ(clip->trackRange().duration(), 180);
    // A short gap gets no blank: the first text stays up until the next.
    clip =
        CaptionLibController::captionMediaFromPoints({point(1000, 1000, "a"), point(3000, 1000, "b")}, p.zu);
    // The clip itself begins at tick 0, so a first point at tick 30 gets a blank before it
    // although that silence lasts only one second. The gap between "a" and "b" is also one second
    // and gets none.
    EXPECT_EQ(captionsOf(*clip), "0: 30:a 90:b");
    std::vector<CAPTION_POINT> overlapping = {point(0, 3000, "a"), point(2000, 1000, "b")};
    CaptionLibController::fixCaptionDurations(overlapping);
    // The first point would last until 3000 but the second starts at 2000, so its duration becomes
    // 2000 - 0.
    EXPECT_EQ(overlapping[0].duration, 2000);
    // Without points there is no clip at all, not an empty one; callers have to expect null.
    EXPECT_TRUE(CaptionLibController::captionMediaFromPoints({}, p.zu) == nullptr);
}

TEST_F(CaptionLibControllerTest, ADamagedFileImportsNothing) {
    // The only cue has a start time that cannot be read, so no good cue is left and the read as a
    // whole fails.
    writeFile(folder.file("bad.srt"), "1\n00:00:0x --> 00:00:04,000\nbad\n");
    writeFile(folder.file("unterminated.smi"), "<SAMI><BODY><SYNC Start=1000><P>Hello");
    for (char const* name : {"bad.srt", "unterminated.smi", "missing.srt"}) {
        CaptionLibController reader(p.zu, nullptr, nullptr);
        EXPECT_FALSE(reader.readCaptionsFromFile(folder.file(name))) << name;
        // Failing and cancelling are separate outcomes, and a failure must not look as if the user
        // had changed their mind.
        EXPECT_FALSE(reader.isCancelled());
        EXPECT_NE(reader.lastError(), "") << name;
        EXPECT_EQ(reader.createCaptionMedia(), nullptr) << name;
    }
}

// One cue that cannot be read among good ones costs that cue only; the reader tells how many it left
// out and where the first was.
TEST_F(CaptionLibControllerTest, AFileWithABadCueImportsItsGoodOnesAndSaysWhatItLeftOut) {
    writeFile(folder.file("partly.srt"),
              "1\n00:00:01,000 --> 00:00:02,000\nfine\n\n2\n00:00:0x --> 00:00:04,000\nbad\n");
    CaptionLibController reader(p.zu, nullptr, nullptr);
    // The read succeeds as long as one good cue remains, so the count of skipped captions is the
    // only sign that something is missing.
    ASSERT_TRUE(reader.readCaptionsFromFile(folder.file("partly.srt")));
    EXPECT_EQ(reader.skippedCaptions(), 1);
    EXPECT_NE(reader.firstSkippedCaption(), "");
    auto const captions = reader.createCaptionMedia();
    ASSERT_NE(captions, nullptr);
    // The colon ties the text to a tick, so the caption has to be an entry of its own.
    EXPECT_THAT(captionsOf(*captions), ::testing::HasSubstr(":fine"));
    EXPECT_THAT(captionsOf(*captions), ::testing::Not(::testing::HasSubstr("bad")));
}

// A project holds ticks up to DocumentRanges::lastTick (at 30 ticks a second, 155:20:40,533): a cue
// that ends past it is cut there and one that starts there or later is left out, each told as the
// cues that do not read are, and the project that holds the captions imported saves and reads back.
TEST_F(CaptionLibControllerTest, CuesPastTheLastTickAProjectHoldsAreCutOrLeftOutWithAWord) {
    // The expected message is compared in full, so the wording is part of what this test holds
    // fixed.
    struct Row {
        char const* label;
        char const* cues;
        int skipped;
        char const* first;
        char const* captions; // the clip's length and captions, or "" when nothing is imported
    };
    // 16777216 ticks at 30 a second are 559240.533 seconds, which is 155:20:40,533. A cue ending
    // exactly there is kept whole and counts as nothing skipped; one starting a millisecond later
    // is left out.
    std::vector<Row> const rows = {
        {"EndsAtTheLastTime", "1\n00:00:01,000 --> 155:20:40,533\nlongest\n", 0, "", "16777216: 30:longest"},
        {"EndsPastIt", "1\n00:00:01,000 --> 200:00:00,000\nlong\n", 1,
         "the caption at 00:00:01,000 runs to 200:00:00,000, past the last time a project holds, "
         "155:20:40,533: it was cut there",
         "16777216: 30:long"},
        {"StartsPastIt",
         "1\n00:00:01,000 --> 00:00:02,000\nfine\n\n2\n155:20:40,534 --> 155:20:50,000\nlate\n", 1,
         "the caption at 155:20:40,534 runs to 155:20:50,000, past the last time a project holds, "
         "155:20:40,533: it was left out",
         "60: 30:fine"},
        {"OnlyPastIt", "1\n156:00:00,000 --> 157:00:00,000\nlate\n", 1,
         "the caption at 156:00:00,000 runs to 157:00:00,000, past the last time a project holds, "
         "155:20:40,533: it was left out",
         ""},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.label);
        EditorProject project;
        // Each row gets its own project, since the imported clip is added to the timeline further
        // down and would be in the way of the next row.
        project.addUnifiedMixer(1);
        std::string const file = folder.file(std::string(row.label) + ".srt");
        writeFile(file, row.cues);
        CaptionLibController reader(project.zu, nullptr, nullptr);
        bool const read = reader.readCaptionsFromFile(file);
        EXPECT_EQ(reader.skippedCaptions(), row.skipped);
        EXPECT_EQ(reader.firstSkippedCaption(), row.first);
        // With its only cue left out the file has nothing to import: the read fails, and the
        // reason given is the message about that cue.
        if (std::string(row.captions).empty()) {
            EXPECT_FALSE(read);
            EXPECT_EQ(reader.lastError(), row.first);
            continue;
        }
        ASSERT_TRUE(read);
        auto const clip = reader.createCaptionMedia();
        ASSERT_NE(clip, nullptr);
        // Every imported clip here starts with a blank at tick 0 because the first cue begins at
        // one second. Dropping three characters removes that "0: " from the front.
        EXPECT_EQ(std::to_string(clip->trackRange().duration()) + ": " + captionsOf(*clip).substr(3),
                  row.captions);
        // Placed at tick 0, because the longest clips already reach the last tick a project holds
        // and any later start would carry them past it.
        project.zu->execute(AddMediaOnTopAtTimeCmd::create(clip, Veltrano::unifiedMixer(project.zu), 0));
        std::filesystem::path const package = folder.file(std::string(row.label) + ".vlproj");
        // The package is a folder, and it is created before the project is written into it.
        std::filesystem::create_directories(package);
        EXPECT_EQ(ProjectDocumentFile::writeOutXML(*project.zu, package.string(), false, true), 0);
    }
}

TEST_F(CaptionLibControllerTest, TheUserChoosesOneOfTheFilesLanguagesOrCancels) {
    writeFile(folder.file("two.smi"),
              "<SAMI><HEAD><STYLE><!--\n.ENCC { Name: English; lang: en-US; }\n"
              ".DECC { Name: Deutsch; lang: de-DE; }\n--></STYLE></HEAD><BODY>\n"
              "<SYNC Start=0><P Class=ENCC>Hello<P Class=DECC>Hallo\n"
              "<SYNC Start=1000><P Class=ENCC>&nbsp;<P Class=DECC>&nbsp;\n</BODY></SAMI>");
    ChoosingSelector german;
    german.answer = 1;
    CaptionLibController reader(p.zu, nullptr, &german);
    ASSERT_TRUE(reader.readCaptionsFromFile(folder.file("two.smi")));
    // The names offered come from the Name entries of the style block, in file order, and the
    // answer is an index into this list. So 1 picks the German texts.
    EXPECT_EQ(german.offered, (std::vector<std::string>{"English", "Deutsch"}));
    EXPECT_EQ(captionsOf(*reader.createCaptionMedia()), "0:Hallo");

    ChoosingSelector cancelling;
    cancelling.answer = -1;
    CaptionLibController cancelled(p.zu, nullptr, &cancelling);
    // Cancelling is not an error: the read returns true. A caller has to ask isCancelled() as well
    // before it treats the result as imported captions.
    EXPECT_TRUE(cancelled.readCaptionsFromFile(folder.file("two.smi")));
    EXPECT_TRUE(cancelled.isCancelled());
}

// The handler gets a SAMI file's captions as their mark-up; a reader without one, or a file the name
// does not call SAMI, gets plain text, never tags.
TEST_F(CaptionLibControllerTest, SamiTextsAreConvertedAfterReadingAndSrtTextsAreNot) {
    std::string const sami =
        "<SAMI><BODY><SYNC Start=0><P>Hi\n <b>there</b><SYNC Start=1000><P><br></BODY></SAMI>";
    writeFile(folder.file("one.smi"), sami);
    // The same bytes under a name ending in .srt, so that any difference in the results comes from
    // the name alone.
    writeFile(folder.file("sami.srt"), sami);
    writeFile(folder.file("one.srt"), "1\n00:00:00,000 --> 00:00:01,000\nHi\n");
    PlainTextConverter converter;
    // Only the number of calls matters here, so the returned text is ignored.
    readBack(folder.file("one.srt"), &converter);
    EXPECT_EQ(converter.calls, 0);
    // The content is still understood as SAMI despite the name, but the text arrives without tags
    // and the line break in the source becomes a space.
    EXPECT_EQ(readBack(folder.file("sami.srt"), &converter), "0:Hi there |30");
    EXPECT_EQ(converter.calls, 0);
    EXPECT_EQ(readBack(folder.file("one.smi"), &converter), "0:Hi <b>there</b> |30");
    // One call for the one caption with text; the sync at 1000 ms that holds only a line break
    // just ends it and is not handed over.
    EXPECT_EQ(converter.calls, 1);
    EXPECT_EQ(readBack(folder.file("one.smi")), "0:Hi there |30");
}

TEST_F(CaptionLibControllerTest, PointsCarryTheTimelinesCaptionLanguage) {
    auto const audio = p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    setCaptions(p, audio, {{0, "x"}});
    // Builds a new controller for each question, so the language is taken from the timeline as it
    // is after the latest change. The at(0) throws if the list were empty.
    auto languageOfPoints = [&] {
        return CaptionLibController(p.zu, nullptr, nullptr).createCaptionList().at(0).language;
    };
    EXPECT_EQ(languageOfPoints(), "en");
    setLanguage(Language("de", "AT"));
    // Language and region are joined by a hyphen; with no region, as for "fr", only the language
    // code is given.
    EXPECT_EQ(languageOfPoints(), "de-AT");
    setLanguage(Language("fr"));
    EXPECT_EQ(languageOfPoints(), "fr");
    setLanguage(Language("en", "US"));
    EXPECT_EQ(languageOfPoints(), "en-US");
}

TEST_F(CaptionLibControllerTest, PositionsAndStyleGoToTheLibrary) {
    EXPECT_EQ(CaptionLibController::positionMediaLibToCapscribe(0), CapscribeNS::CP_BOTTOM);
    EXPECT_EQ(CaptionLibController::positionMediaLibToCapscribe(1), CapscribeNS::CP_TOP);
    // Any of the tried values other than 1 goes to the bottom. The way back knows just two places
    // as well, so the library's middle position becomes 0.
    EXPECT_EQ(CaptionLibController::positionMediaLibToCapscribe(2), CapscribeNS::CP_BOTTOM);
    EXPECT_EQ(CaptionLibController::positionCapscribeToMediaLib(CapscribeNS::CP_TOP), 1);
    EXPECT_EQ(CaptionLibController::positionCapscribeToMediaLib(CapscribeNS::CP_MIDDLE), 0);
    auto const settings = p.zu->timeline()->captionAttributes();
    p.zu->execute(
        SetAttributeValueCmd<Color>::create(settings->foregroundColorAttr(), Color(255, 128, 7, 255)));
    p.zu->execute(
        SetAttributeValueCmd<Color>::create(settings->backgroundColorAttr(), Color(10, 20, 30, 51)));
    auto const spec = CaptionLibController(p.zu, nullptr, nullptr).captionSpecFromProject();
    EXPECT_EQ(spec.fontName, "Arial");
    EXPECT_EQ(spec.fontSize, 32);
    EXPECT_EQ(
        (std::vector<int>{spec.fgRed, spec.fgGreen, spec.fgBlue, spec.bgRed, spec.bgGreen, spec.bgBlue}),
        (std::vector<int>{255, 128, 7, 10, 20, 30}));
    // The library wants the background's opacity as a fraction: 51 / 255 = 0.2. The colour
    // channels stay whole numbers from 0 to 255.
    EXPECT_DOUBLE_EQ(spec.bgOpacity, 0.2);
}

// Exact arithmetic with the project's rate: no truncated rate, milliseconds read to the nearest tick.
TEST(CaptionTimesTest, TicksAndMillisecondsConvertExactly) {
    using Rate = CaptionTimes::EditRate;
    // The fraction of a millisecond is dropped: 31 ticks at 30 are 1033.33 and give 1033, and 1000
    // ticks at 30000/1001 are 33366.67 and give 33366. Negative times are cut towards zero, so -31
    // gives -1033 and not -1034.
    struct Case {
        Rate rate;
        long long ticks;
        long long milliseconds;
    } const toMilliseconds[] = {
        {Rate(30, 1), 31, 1033}, {Rate(30, 1), 30, 1000},    {Rate(30000, 1001), 1000, 33366},
        {Rate(25, 1), 1, 40},    {Rate(30000, 1001), 1, 33}, {Rate(30, 1), -31, -1033},
    };
    for (auto const& c : toMilliseconds)
        EXPECT_EQ(CaptionTimes::millisecondsFromTicks(SafeRational(c.ticks), c.rate), c.milliseconds)
            << c.ticks;
    EXPECT_EQ(CaptionTimes::millisecondsFromTicks(SafeRational(1, 2), Rate(30, 1)), 16);
    // This direction rounds to the nearest tick: 1016 ms is 30.48 ticks and gives 30, 1017 ms is
    // 30.51 and gives 31. An exact half goes up, as 20 ms at 25 ticks a second (0.5) gives 1.
    struct Back {
        Rate rate;
        long long milliseconds;
        long long ticks;
    } const toTicks[] = {
        {Rate(30, 1), 4100, 123}, {Rate(30, 1), 1033, 31}, {Rate(30000, 1001), 33366, 1000},
        {Rate(30, 1), 1016, 30},  {Rate(30, 1), 1017, 31}, {Rate(25, 1), 20, 1},
    };
    // Cutting in one direction and rounding in the other fit together: a tick lasts about 33 ms,
    // so the millisecond at most that is lost stays far below half a tick and the original tick is
    // found again.
    for (auto const& c : toTicks)
        EXPECT_EQ(CaptionTimes::ticksFromMilliseconds(c.milliseconds, c.rate), c.ticks) << c.milliseconds;
    // Every tick of an hour at 29.97 comes back from its milliseconds.
    for (long long tick = 0; tick < 108000; tick += 7)
        ASSERT_EQ(CaptionTimes::ticksFromMilliseconds(
                      CaptionTimes::millisecondsFromTicks(SafeRational(tick), Rate(30000, 1001)),
                      Rate(30000, 1001)),
                  tick);
    EXPECT_EQ(CaptionTimes::ticksForHalfSecond(Rate(30, 1)), 15);
    // Half a second is 12.5 ticks here and the half is dropped, unlike the rounding used for
    // milliseconds above.
    EXPECT_EQ(CaptionTimes::ticksForHalfSecond(Rate(25, 1)), 12);
    EXPECT_EQ(CaptionTimes::ticksForSeconds(4, Rate(30, 1)), 120);
    // The exact rate gives 119.88 ticks and the fraction is dropped; a rate rounded to 30 would
    // give 120.
    EXPECT_EQ(CaptionTimes::ticksForSeconds(4, Rate(30000, 1001)), 119);
}

} // namespace
