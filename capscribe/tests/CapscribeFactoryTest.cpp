// Caption files written by the library and read back, files written by hand (damaged ones among
// them), FFmpeg reading what the library writes, and writes that fail leaving nothing at the path.
#include "capscribe/CapscribeFactory.h"

#include "CaptionAppRecorder.h"
#include "capscribe/SrtFormat.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace CapscribeNS;
using CapscribeTest::CaptionAppRecorder;
using CapscribeTest::readWhole;
using CapscribeTest::writeWhole;

namespace {

// Gives each test a new folder of its own and removes it with its contents afterwards, so tests
// can reuse file names and count the files they find.
class CapscribeFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "capscribeXXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the
        // real path. dir is set only after that succeeds, so a failure here leaves TearDown no
        // folder to remove.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(std::string const& name) const { return (dir / name).string(); }

    static CAPTION_POINT point(std::int64_t start, std::int64_t duration, std::string text,
                               std::string language = "en-US") {
        CAPTION_POINT p;
        p.start = start;
        p.duration = duration;
        p.text = std::move(text);
        p.language = std::move(language);
        return p;
    }

    // Reads the file with a fresh factory; the recorder holds what it delivered.
    int read(std::string const& file, CaptionAppRecorder& app) {
        CapscribeFactory factory(&app);
        int const result = factory.readFile(file);
        // Copied out because the factory, and the message it holds, ends with this call.
        lastError = factory.lastError();
        return result;
    }

    fs::path dir;
    std::string lastError;
};

// Start, duration and text of each point, one per line.
std::string summary(std::vector<CAPTION_POINT> const& points) {
    // The second number is the duration, not the end: a cue from 1000 to 2500 shows as
    // "1000+1500". The language is left out, so tests that care about it check it separately.
    std::string out;
    for (auto const& p : points)
        out += std::to_string(p.start) + "+" + std::to_string(p.duration) + " [" + p.text + "]\n";
    return out;
}

// Four points without gaps between them: 0 + 1033 = 1033, 1033 + 2967 = 4000, 4000 + 500 = 4500.
// Built once and shared by the tests as const, so a test that needs other texts works on a copy.
std::vector<CAPTION_POINT> const& sample() {
    static std::vector<CAPTION_POINT> const points = [] {
        std::vector<CAPTION_POINT> p(4);
        // The text mixes characters of one, two, three and four UTF-8 bytes.
        p[0].start = 0, p[0].duration = 1033,
        p[0].text = "Caf\xC3\xA9 na\xC3\xAFve \xE2\x80\x94 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80";
        p[1].start = 1033, p[1].duration = 2967, p[1].text = "two\nlines";
        p[2].start = 4000, p[2].duration = 500, p[2].text = "&nbsp;"; // a blank slot: no cue
        // An hour-long caption makes the end time, 3604500 ms, carry into the hours field; its
        // text holds the characters SAMI has to escape.
        p[3].start = 4500, p[3].duration = 3600000, p[3].text = "a < b & c > d";
        for (auto& point : p)
            point.language = "en-US";
        return p;
    }();
    return points;
}

TEST_F(CapscribeFactoryTest, FileTypesFollowTheExtension) {
    CapscribeFactory factory(nullptr);
    // The type comes from the last extension of the last path part, in either letter case: a bare
    // "srt" has no extension, "dir.srt/c" has its dot in the folder, and "x.smi.bak" ends in
    // something else.
    struct Case {
        char const* name;
        int type;
    } const cases[] = {{"a.srt", CS_TYPE_SRT},         {"A.SRT", CS_TYPE_SRT},
                       {"b.smi", CS_TYPE_SAMI},        {"b.SAMI", CS_TYPE_SAMI},
                       {"c.txt", CS_TYPE_UNKNOWN},     {"srt", CS_TYPE_UNKNOWN},
                       {"dir.srt/c", CS_TYPE_UNKNOWN}, {"x.smi.bak", CS_TYPE_UNKNOWN}};
    for (auto const& c : cases)
        EXPECT_EQ(factory.getFileTypeFromName(c.name), c.type) << c.name;
    // An unknown type has to be refused before the target is created, which the check for the file
    // below shows.
    EXPECT_EQ(factory.writeFile(path("c.txt"), sample(), factory.getDefaultSpec()), CS_UNKNOWN_TYPE);
    EXPECT_FALSE(fs::exists(path("c.txt")));
}

TEST_F(CapscribeFactoryTest, BothFormatsReadBackWhatTheyWrite) {
    // Point 2 is blank and is not written, so three captions come back. The gap from 4000 to 4500
    // must survive: caption 1 still lasts 2967 ms and does not run on to the next start.
    std::string const expected = summary({sample()[0], sample()[1], sample()[3]});
    for (char const* name : {"round.srt", "round.smi"}) {
        CapscribeFactory writer(nullptr);
        ASSERT_EQ(writer.writeFile(path(name), sample(), writer.getDefaultSpec()), CS_OK)
            << writer.lastError();
        CaptionAppRecorder app;
        ASSERT_EQ(read(path(name), app), CS_OK) << lastError;
        EXPECT_EQ(app.lists, 1);
        EXPECT_EQ(summary(app.points), expected) << name;
        // With a single language in the file there is nothing to choose, so the program is not
        // asked.
        EXPECT_EQ(app.languageQuestions, 0);
    }
    CaptionAppRecorder sami;
    read(path("round.smi"), sami);
    // The SRT reader sets no language on its points, so only the SAMI file can show that the
    // language survives.
    EXPECT_EQ(sami.points[0].language, "en-US");
    // 42 bytes end on a whole character: 2 for the number line, 30 for the timing line and 10 for
    // the start of the text, in which each accented letter takes two.
    EXPECT_EQ(readWhole(path("round.srt")).substr(0, 42),
              "1\n00:00:00,000 --> 00:00:01,033\nCaf\xC3\xA9 na\xC3\xAF");
}

TEST_F(CapscribeFactoryTest, SrtWithByteOrderMarkAndCrlfReads) {
    // The byte-order mark is a literal of its own because a hex escape takes in every hex digit
    // after it, so the "1" would become part of the last escape.
    writeWhole(path("crlf.srt"), "\xEF\xBB\xBF"
                                 "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\nworld\r\n\r\n"
                                 "2\r\n00:01:00.25 --> 00:01:01,000 X1:10 X2:20\r\nNext\r\n");
    CaptionAppRecorder app;
    ASSERT_EQ(read(path("crlf.srt"), app), CS_OK) << lastError;
    // "00:01:00.25" is 60250 ms, as two digits after the dot mean 250, and 61000 - 60250 = 750.
    // The position hints after the second cue's end time are dropped, and no carriage return is
    // left in the texts.
    EXPECT_EQ(summary(app.points), "1000+1500 [Hello\nworld]\n60250+750 [Next]\n");
    EXPECT_EQ(app.languageCount, 1);
}

TEST_F(CapscribeFactoryTest, DamagedFilesAreRefusedWholeWithAReason) {
    struct Case {
        char const* name;
        std::string bytes;
        char const* reason;
    } const cases[] = {
        {"bad minutes", "1\n00:61:00,000 --> 00:62:00,000\nx\n", "line 1"},
        {"no arrow", "1\n00:00:01,000 00:00:02,000\nx\n", "line 1"},
        {"ends before start", "1\n00:00:03,000 --> 00:00:02,000\nx\n", "ends before"},
        {"huge hours", "1\n99999999:00:00,000 --> 99999999:00:01,000\nx\n", "line 1"},
        {"every cue bad", "1\n00:00:0x,000 --> 00:00:02,000\nx\n\n2\n00:00:05,000 --> 00:00:04,000\ny\n",
         "line 1"},
        {"not UTF-8", "1\n00:00:01,000 --> 00:00:02,000\n\xC3\x28\n", "UTF-8"},
        {"overlong UTF-8", "1\n00:00:01,000 --> 00:00:02,000\n\xC0\xAF\n", "UTF-8"},
        {"empty", "", "no caption"},
        {"blank lines only", "\n\r\n  \n", "no caption"},
        {"SAMI without BODY", "<SAMI><HEAD></HEAD></SAMI>", "no BODY"},
        {"SAMI unterminated", "<SAMI><BODY><SYNC Start=1000><P>Hello", "not closed"},
        {"SAMI without Start", "<SAMI><BODY><SYNC><P>Hello</P></SYNC></BODY></SAMI>", "Start"},
        {"SAMI bad Start", "<SAMI><BODY><SYNC Start=12ab><P>x</BODY></SAMI>", "Start"},
        {"SAMI huge Start", "<SAMI><BODY><SYNC Start=999999999999999><P>x</BODY></SAMI>", "Start"},
        {"SAMI open tag", "<SAMI><BODY><SYNC Start=10><P>x<br</BODY></SAMI>", "not closed"},
        {"SAMI only blanks", "<SAMI><BODY><SYNC Start=10><P>&nbsp;</BODY></SAMI>", "no caption"},
    };
    for (auto const& c : cases) {
        // The SAMI cases go under an .srt name too, and their reasons still come from the SAMI
        // reader, so reading goes by the content and not by the extension.
        writeWhole(path("bad.srt"), c.bytes);
        CaptionAppRecorder app;
        EXPECT_EQ(read(path("bad.srt"), app), CS_BAD_FORMAT) << c.name;
        // A refused file must deliver no list at all, not even an empty one.
        EXPECT_EQ(app.lists, 0) << c.name;
        EXPECT_NE(lastError.find(c.reason), std::string::npos) << c.name << ": " << lastError;
    }
    CaptionAppRecorder app;
    // A file that cannot be opened has its own result, distinct from one that opens but does not
    // read.
    EXPECT_EQ(read(path("missing.srt"), app), CS_CANNOT_OPEN);
}

// Cues that cannot be read are left out and the others delivered: the count of those left out and
// the first one's line tell the program what it missed.
TEST_F(CapscribeFactoryTest, BadSrtCuesAreSkippedAndTheGoodOnesRead) {
    struct Case {
        char const* name;
        std::string bytes;
        char const* read;
        int skipped;
        char const* first;
    } const cases[] = {
        {"second cue bad", "1\n00:00:01,000 --> 00:00:02,000\nok\n\n2\n00:00:0x,000 --> 00:00:04,000\nbad\n",
         "1000+1000 [ok]\n", 1, "line 5"},
        {"one bad among good",
         "1\n00:00:01,000 --> 00:00:02,000\none\n\n2\n00:00:02,000 --> 00:00:01,000\nbackwards\ntwo lines\n\n"
         "3\n00:00:03,000 --> 00:00:04,000\nthree\n",
         "1000+1000 [one]\n3000+1000 [three]\n", 1, "line 6: the cue ends before"},
        {"two bad, CRLF",
         "1\r\nnonsense\r\nmore\r\n\r\n2\r\n00:00:02,000 --> 00:00:03,000\r\ntwo\r\n\r\n"
         "x\r\n00:00:04,000 --> 00:00:05,000\r\nno number\r\n",
         "2000+1000 [two]\n", 2, "line 1: a cue number and time"},
        {"all good", "1\n00:00:01,000 --> 00:00:02,000\nok\n", "1000+1000 [ok]\n", 0, ""},
    };
    for (auto const& c : cases) {
        writeWhole(path("part.srt"), c.bytes);
        CaptionAppRecorder app;
        CapscribeFactory factory(&app);
        // Skipped cues do not change the result: it is CS_OK as long as one cue reads, and only
        // the skip count and first fault show the loss.
        ASSERT_EQ(factory.readFile(path("part.srt")), CS_OK) << c.name << ": " << factory.lastError();
        EXPECT_EQ(summary(app.points), c.read) << c.name;
        EXPECT_EQ(factory.lastSkippedCount(), c.skipped) << c.name;
        // rfind from position 0 can match only at the very front, so this tests that the message
        // starts with the expected text.
        EXPECT_EQ(factory.lastSkippedFirst().rfind(c.first, 0), 0u)
            << c.name << ": " << factory.lastSkippedFirst();
    }
    // A read that skips nothing after one that did reports nothing left out.
    CaptionAppRecorder app;
    // One factory has to serve both reads, since a new one for the second could not show that the
    // count is reset.
    CapscribeFactory factory(&app);
    writeWhole(path("part.srt"), cases[0].bytes);
    ASSERT_EQ(factory.readFile(path("part.srt")), CS_OK);
    writeWhole(path("part.srt"), cases[3].bytes);
    ASSERT_EQ(factory.readFile(path("part.srt")), CS_OK);
    EXPECT_EQ(factory.lastSkippedCount(), 0);
    EXPECT_TRUE(factory.lastSkippedFirst().empty());
}

TEST_F(CapscribeFactoryTest, SamiLanguagesAreChosenByTheProgram) {
    // The P elements and two of the SYNCs are left unclosed: a P ends at the next P, and a SYNC at
    // the next SYNC. The name is split after its hex escape because the "a" that follows is a hex
    // digit too.
    writeWhole(path("two.smi"),
               "<SAMI>\n<HEAD>\n<STYLE TYPE=\"text/css\"><!--\n"
               "P { font-family: DejaVu Sans; font-size: 30pt; color: #FF8000; background-color: #102030; }\n"
               ".ENUSCC { Name: English; lang: en-US; }\n.FRFRCC { Name: Fran\xC3\xA7"
               "ais; lang: fr-FR; }\n"
               "--></STYLE></HEAD>\n<BODY>\n"
               "<SYNC Start=1000><P Class=ENUSCC>One\n  <b>bold</b>&amp;<BR/>two<P Class=FRFRCC>Un</SYNC>\n"
               "<SYNC Start=2500><P Class=ENUSCC>&nbsp;<P Class=FRFRCC>Deux &#233;&#x4E2D;\n"
               "<SYNC Start=4000><P Class=FRFRCC>&nbsp;\n</BODY></SAMI>\n");
    CaptionAppRecorder french;
    // The answer is an index from 0 into the languages in the order they are offered, so 1 picks
    // the French one.
    french.languageAnswer = 1;
    ASSERT_EQ(read(path("two.smi"), french), CS_OK) << lastError;
    EXPECT_EQ(french.languages, (std::vector<std::string>{"English", "Fran\xC3\xA7"
                                                                     "ais"}));
    // "Un" has no blank SYNC of its own and lasts until the next French text, 2500 - 1000 = 1500.
    // The second caption holds one decimal and one hexadecimal character reference, and both are
    // decoded.
    EXPECT_EQ(summary(french.points), "1000+1500 [Un]\n2500+1500 [Deux \xC3\xA9\xE4\xB8\xAD]\n");
    EXPECT_EQ(french.points[0].language, "fr-FR");
    // The count is of the languages in the file, not of the one delivered.
    EXPECT_EQ(french.languageCount, 2);
    EXPECT_EQ(french.spec.fontName, "DejaVu Sans");
    EXPECT_EQ(french.spec.fontSize, 30);
    // The style's colours are split into bytes: #FF8000 gives 255, 128, 0 and #102030 gives 16,
    // 32, 48.
    EXPECT_EQ((std::vector<int>{french.spec.fgRed, french.spec.fgGreen, french.spec.fgBlue, french.spec.bgRed,
                                french.spec.bgGreen, french.spec.bgBlue}),
              (std::vector<int>{255, 128, 0, 16, 32, 48}));

    CaptionAppRecorder english;
    ASSERT_EQ(read(path("two.smi"), english), CS_OK);
    // The line break and indent in the source shrink to one space, while <BR/> becomes the only
    // real line break. The blank English P at 2500 ends the caption, though the French one goes on
    // there.
    EXPECT_EQ(summary(english.points), "1000+1500 [One bold&\ntwo]\n");

    CaptionAppRecorder cancelling;
    // A negative answer cancels the read, which has its own result and delivers nothing.
    cancelling.languageAnswer = -1;
    EXPECT_EQ(read(path("two.smi"), cancelling), CS_CANCELLED);
    EXPECT_EQ(cancelling.lists, 0);
    CaptionAppRecorder outOfRange;
    // With two languages the valid answers are 0 and 1, so 2 is the first one past the end.
    outOfRange.languageAnswer = 2;
    EXPECT_EQ(read(path("two.smi"), outOfRange), CS_BAD_FORMAT);
    EXPECT_EQ(outOfRange.lists, 0);
}

// A program that turns SAMI mark-up into styled text itself gets each caption's mark-up as the file
// writes it; one that shows texts as they come gets plain text. Both get the same captions at the
// same times: a SYNC that holds only a line break, a blank entity or empty tags ends a caption.
TEST_F(CapscribeFactoryTest, SamiMarkupReachesTheProgramAsWrittenWhenItAsksForIt) {
    // Each file is read in both forms, and the times must agree. In the second case the caption at
    // 0 is ended by the next one after 500 ms, and the last, which nothing ends, gets the 2000 ms
    // of kOpenEndMilliseconds. White space beside a <br> goes, and the line break inside the font
    // tag becomes one space. In the mark-up, letter case and entities stay as the file has them.
    struct Case {
        char const* name;
        std::string syncs;
        char const* plain;
        char const* markup;
    } const cases[] = {
        {"styles and entities",
         "<SYNC Start=1000><P Class=ENUSCC>Hello <b>world</b>, <I>again</I> &amp; "
         "<u>&lt;3&#233;</u></P></SYNC>"
         "<SYNC Start=2000><P Class=ENUSCC>&nbsp;</P></SYNC>",
         "1000+1000 [Hello world, again & <3\xC3\xA9]\n",
         "1000+1000 [Hello <b>world</b>, <I>again</I> &amp; <u>&lt;3&#233;</u>]\n"},
        {"the file's line breaks are white space, <br> breaks the line",
         "<SYNC Start=0><P Class=ENUSCC>\n   One\r\n   <BR/>\n   <font color=\"#FF0000\"\n     "
         "size=2>two</font>  \n"
         "<SYNC Start=500><P Class=ENUSCC>three <br> <b>four</b>",
         "0+500 [One\ntwo]\n500+2000 [three\nfour]\n",
         "0+500 [One<BR/><font color=\"#FF0000\" size=2>two</font>]\n500+2000 [three<br><b>four</b>]\n"},
        {"blank SYNCs end captions",
         "<SYNC Start=0><P>a<SYNC Start=1000><P><br><SYNC Start=2000><P>b<SYNC Start=3000><P> &nbsp; "
         "<SYNC Start=4000><P>c<SYNC Start=5000><P><b></b><SYNC Start=6000><P>&#160;",
         "0+1000 [a]\n2000+1000 [b]\n4000+1000 [c]\n", "0+1000 [a]\n2000+1000 [b]\n4000+1000 [c]\n"},
        {"a SYNC without P", "<SYNC Start=10> <i>x</i>  y </SYNC>", "10+2000 [x y]\n",
         "10+2000 [<i>x</i> y]\n"},
    };
    for (auto const& c : cases) {
        writeWhole(path("marked.smi"), "<SAMI><BODY>\n" + c.syncs + "\n</BODY></SAMI>\n");
        for (SamiText const form : {SamiText::Plain, SamiText::Markup}) {
            CaptionAppRecorder app;
            CapscribeFactory factory(&app);
            ASSERT_EQ(factory.readFile(path("marked.smi"), form), CS_OK)
                << c.name << ": " << factory.lastError();
            EXPECT_EQ(summary(app.points), form == SamiText::Plain ? c.plain : c.markup) << c.name;
        }
    }
    // A tag left open refuses the file whole in either form; an SRT file reads the same in both.
    writeWhole(path("open.smi"), "<SAMI><BODY><SYNC Start=10><P>x <b>y</b> <i</BODY></SAMI>");
    // SubRip text is not interpreted, so its tags and entities must come through unchanged even
    // when plain text is asked for.
    writeWhole(path("tagged.srt"), "1\n00:00:01,000 --> 00:00:02,000\n<i>x</i> &amp;\n");
    for (SamiText const form : {SamiText::Plain, SamiText::Markup}) {
        CaptionAppRecorder app;
        CapscribeFactory factory(&app);
        EXPECT_EQ(factory.readFile(path("open.smi"), form), CS_BAD_FORMAT);
        EXPECT_NE(factory.lastError().find("not closed"), std::string::npos) << factory.lastError();
        EXPECT_EQ(app.lists, 0);
        // The same factory and recorder go on after the refused file, so a failed read must leave
        // the factory usable.
        ASSERT_EQ(factory.readFile(path("tagged.srt"), form), CS_OK);
        EXPECT_EQ(summary(app.points), "1000+1000 [<i>x</i> &amp;]\n");
    }
}

// Mark-up the program made for a SAMI file is written as mark-up and reads back as written; what in
// it could end the caption's element is escaped.
TEST_F(CapscribeFactoryTest, SamiMarkupIsWrittenAsMarkupAndReadsBackAsWritten) {
    // The first text mixes tags that are kept with a raw line break, which is written as <br>. The
    // second would close its own element and open a new SYNC if its brackets were not escaped.
    std::vector<CAPTION_POINT> const points = {
        point(0, 1000, "Hello <b>world</b> &amp; <I>you</I>\n<u>next</u> line<br/>"),
        point(1000, 1000, "</P></SYNC></BODY><SYNC Start=5> <script>x</script> a > b")};
    CapscribeFactory writer(nullptr);
    ASSERT_EQ(writer.writeFile(path("marked.smi"), points, writer.getDefaultSpec(), SamiText::Markup), CS_OK);
    struct Case {
        SamiText form;
        char const* read;
    } const cases[] = {
        {SamiText::Markup, "0+1000 [Hello <b>world</b> &amp; <I>you</I><br><u>next</u> line<br/>]\n"
                           "1000+1000 [&lt;/P&gt;&lt;/SYNC&gt;&lt;/BODY&gt;&lt;SYNC Start=5&gt; "
                           "&lt;script&gt;x&lt;/script&gt; a &gt; b]\n"},
        {SamiText::Plain, "0+1000 [Hello world & you\nnext line]\n"
                          "1000+1000 [</P></SYNC></BODY><SYNC Start=5> <script>x</script> a > b]\n"},
    };
    // One written file is read in both forms. "&amp;" is not escaped a second time, and the <br/>
    // at the end stays in the mark-up but leaves no trailing line break in the plain text.
    for (auto const& c : cases) {
        CaptionAppRecorder app;
        CapscribeFactory factory(&app);
        ASSERT_EQ(factory.readFile(path("marked.smi"), c.form), CS_OK) << factory.lastError();
        EXPECT_EQ(summary(app.points), c.read);
    }
}

TEST_F(CapscribeFactoryTest, WritingLeavesOutBlankCaptionsAndEmptyLines) {
    // Three of the four are blank: spaces, nothing, and a lone no-break space. The other loses the
    // empty line and the line of one space from its middle.
    std::vector<CAPTION_POINT> const points = {point(0, 1000, "  "), point(1000, 1000, "top\n\n \nbottom"),
                                               point(2000, 1000, ""), point(3000, 500, "\xC2\xA0")};
    CapscribeFactory factory(nullptr);
    ASSERT_EQ(factory.writeFile(path("blank.srt"), points, factory.getDefaultSpec()), CS_OK);
    // The second point becomes cue 1, since numbers count the cues written and not the points
    // given.
    EXPECT_EQ(readWhole(path("blank.srt")), "1\n00:00:01,000 --> 00:00:02,000\ntop\nbottom\n\n");
    ASSERT_EQ(factory.writeFile(path("blank.smi"), points, factory.getDefaultSpec()), CS_OK);
    CaptionAppRecorder app;
    ASSERT_EQ(read(path("blank.smi"), app), CS_OK);
    // The SAMI file must keep the caption's end as well: its 1000 ms are not the default length of
    // 2000 that a caption without an end would get.
    EXPECT_EQ(summary(app.points), "1000+1000 [top\nbottom]\n");
}

TEST_F(CapscribeFactoryTest, NegativeTimesAreRefusedBeforeAnythingIsWritten) {
    CapscribeFactory factory(nullptr);
    // A negative start and a negative duration are tried apart, as either one alone must be enough
    // to refuse the list.
    EXPECT_EQ(factory.writeFile(path("neg.srt"), {point(-1, 10, "x")}, factory.getDefaultSpec()),
              CS_BAD_POINTS);
    EXPECT_EQ(factory.writeFile(path("neg.srt"), {point(0, -10, "x")}, factory.getDefaultSpec()),
              CS_BAD_POINTS);
    EXPECT_FALSE(fs::exists(path("neg.srt")));
}

TEST_F(CapscribeFactoryTest, SrtTimestampsGrowPastTwoHourDigits) {
    EXPECT_EQ(SrtFormat::timestamp(0), "00:00:00,000");
    EXPECT_EQ(SrtFormat::timestamp(3723004), "01:02:03,004");
    // 360000000 / 3600000 = 100, so the two-digit width is a minimum and the hours are not cut.
    EXPECT_EQ(SrtFormat::timestamp(360000000), "100:00:00,000");
}

// A write cut short by the file size limit leaves the old file in place and no temporary file.
TEST_F(CapscribeFactoryTest, AFailedWriteLeavesTheTargetAsItWas) {
    // 5000 captions of at least 16 characters each come to over 80000 bytes, far beyond the 4096
    // the child may write.
    std::vector<CAPTION_POINT> many;
    for (int i = 0; i < 5000; ++i)
        many.push_back(point(i * 1000, 1000, "caption number " + std::to_string(i)));
    for (char const* name : {"limited.srt", "limited.smi"}) {
        writeWhole(path(name), "old");
        // The limit is set in a child process so that it ends there: once the hard limit is
        // lowered, an ordinary process cannot raise it again, and the later tests would inherit
        // it.
        pid_t const child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // By default this signal kills a process that passes the file size limit. Ignored, it
            // lets the write fail with an error instead, which the library then has to report.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit const limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            CapscribeFactory factory(nullptr);
            // The result travels to the parent as the exit status. _exit skips the exit handlers
            // and buffer flushes inherited from the test program, which would otherwise run twice.
            _exit(factory.writeFile(path(name), many, factory.getDefaultSpec()));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The exit status has a meaning only if the child ended by itself; this also catches one
        // killed by a signal.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), CS_WRITE_FAILED) << name;
        EXPECT_EQ(readWhole(path(name)), "old") << name;
        // The one entry is the target itself, so a temporary file left beside it would make two.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << name;
        // Removed so that the next format starts from an empty folder and the count of one holds
        // again.
        fs::remove(path(name));
    }
    CapscribeFactory factory(nullptr);
    // Missing folders are not created: the write fails with the same result as one cut short.
    EXPECT_EQ(factory.writeFile(path("no/such/folder.srt"), many, factory.getDefaultSpec()), CS_WRITE_FAILED);
}

// FFmpeg's subtitle readers see one cue per non-blank caption at the written times, same texts.
// (They take "<" in an SRT cue for markup, so the last text here has none; the blank SYNCs that end
// SAMI captions decode to nothing, which FFmpeg reports unless it is told to be quiet.)
TEST_F(CapscribeFactoryTest, FfmpegReadsTheWrittenFiles) {
    // The shell returns a non-zero status when it cannot find the program, so the test is skipped
    // there rather than failed.
    if (std::system("ffmpeg -version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffmpeg is not installed";
    std::vector<CAPTION_POINT> points = sample();
    points[3].text = "the end";
    for (char const* name : {"ff.srt", "ff.smi"}) {
        CapscribeFactory factory(nullptr);
        ASSERT_EQ(factory.writeFile(path(name), points, factory.getDefaultSpec()), CS_OK);
        std::string const out = path(std::string(name) + ".out.srt");
        // Both inputs are converted to SRT, so one reader can check them. -y keeps FFmpeg from
        // asking before it overwrites, and the quotes allow for spaces in the temporary path.
        std::string const command = "ffmpeg -v fatal -y -i '" + path(name) + "' -f srt '" + out + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        CaptionAppRecorder app;
        ASSERT_EQ(read(out, app), CS_OK) << lastError;
        // Asserted before the points are indexed. The blank point was never written, so index 2
        // here is the sample's fourth point, at 4500.
        ASSERT_EQ(app.points.size(), 3u) << name;
        EXPECT_EQ(app.points[0].start, 0);
        EXPECT_EQ(app.points[0].duration, 1033);
        EXPECT_EQ(app.points[0].text, sample()[0].text) << name;
        EXPECT_EQ(app.points[1].start, 1033);
        EXPECT_EQ(app.points[1].text, "two\nlines") << name;
        EXPECT_EQ(app.points[2].start, 4500);
        EXPECT_EQ(app.points[2].duration, 3600000);
        EXPECT_EQ(app.points[2].text, "the end") << name;
    }
}

} // namespace
