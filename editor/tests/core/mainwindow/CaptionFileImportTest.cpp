// Importing caption files through the project window with the real caption file reader: an SRT
// file becomes a caption clip on top of the timeline in the import's undo step, cues of it that
// cannot be read are left out and told, a damaged file (no cue reads) is reported with nothing
// added, and the user chooses among a SAMI file's languages or cancels.
#include "editor/core/application/Veltrano.h"
#include "editor/core/project/EditedHistory.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/CaptionClips.h"
#include "support/EditorProject.h"
#include "support/HeadlessMainEditorWindow.h"

#include <gtest/gtest.h>

using VtEditor::Rect;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessMainEditorWindow;

namespace {

class CaptionFileImportTest : public ::testing::Test {
protected:
    CaptionFileImportTest() {
        p.addUnifiedMixer(3);
        window.reset(new HeadlessMainEditorWindow(&services.factory(), Rect(0, 0, 1280, 800)));
        window->configure(p.zu);
    }

    std::shared_ptr<VtMediaLib::Media const> topClip() const {
        auto const track = p.unifiedMixer()->trackAtIndex(0);
        return track->numMedias() == 1 ? track->mediaBegin()->second : nullptr;
    }

    // Imports an SRT file of the text through the window and checks that it imported as one caption
    // clip on the top track, in one undo step, holding the captions ("tick:text ..."); the clip.
    std::shared_ptr<VtMediaLib::Media const> importedCaptionClip(std::string const& text,
                                                                 std::string const& captions) {
        std::string const file = folder.file("talk.srt");
        VtMediaLibTest::writeText(file, text);
        window->updateTimeline();
        auto const before = p.snapshot();
        int count = 0;
        EXPECT_TRUE(window->importSources({file}, count));
        EXPECT_TRUE(window->reportedImports.empty()) << "the file imported";
        auto const clip = topClip();
        if (!clip) {
            ADD_FAILURE() << "no caption clip on the top track";
            return nullptr;
        }
        EXPECT_NE(std::dynamic_pointer_cast<VtMediaLib::Caption const>(clip), nullptr);
        EXPECT_EQ(VtEditorTest::captionsOf(*clip), captions);
        p.expectOneUndoStep(before);
        return clip;
    }

    VtEditorTest::InstalledWindowFactory services;
    EditorProject p;
    VtMediaLibTest::ScratchFolder folder;
    std::unique_ptr<HeadlessMainEditorWindow, HeadlessMainEditorWindow::GiveUp> window;
};

TEST_F(CaptionFileImportTest, AnSrtFileBecomesACaptionClipInOneUndoStep) {
    auto const clip = importedCaptionClip("\xEF\xBB\xBF"
                                          "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello,\r\nworld\r\n\r\n"
                                          "2\r\n00:00:06,000 --> 00:00:07,000\r\nLater\r\n",
                                          "0: 30:Hello,\nworld 75: 180:Later");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->trackRange().duration(), 210);
    EXPECT_TRUE(window->partlyReadCaptionReports.empty());
}

TEST_F(CaptionFileImportTest, ADamagedCaptionFileIsReportedAndAddsNothing) {
    std::string const file = folder.file("broken.srt");
    VtMediaLibTest::writeText(file, "1\nnot a time\nbad\n\n2\n00:00:03,000 --> 00:00:02,000\nbackwards\n");
    auto const before = p.snapshot();
    auto const saved = p.zu->commandHistory()->state();
    int count = 0;
    EXPECT_FALSE(window->importSources({file}, count));
    ASSERT_EQ(window->reportedImports.size(), 1u);
    EXPECT_EQ(window->reportedImports[0], std::vector<std::string>{file});
    EXPECT_TRUE(window->partlyReadCaptionReports.empty());
    EXPECT_EQ(topClip(), nullptr);
    EXPECT_EQ(p.document(), before.document);
    EXPECT_TRUE(VtEditor::EditedHistory::sameEditsAsState(*p.zu->commandHistory(), saved))
        << "a failed import is no edit of the document";
}

// Cues that cannot be read among good ones are left out: the good ones become the caption clip, and
// the user is told how many were left out and where the first is.
TEST_F(CaptionFileImportTest, ACueThatCannotBeReadIsLeftOutAndTheUserToldWhereItIs) {
    ASSERT_NE(importedCaptionClip("1\n00:00:00,000 --> 00:00:01,000\nWelcome\n\n"
                                  "2\n00:00:0x,000 --> 00:00:02,000\nNevermind\n\n"
                                  "3\n00:00:02,000 --> 00:00:03,000\nGoodbye\n",
                                  "0:Welcome 60:Goodbye"),
              nullptr);

    ASSERT_EQ(window->partlyReadCaptionReports.size(), 1u);
    std::string const& report = window->partlyReadCaptionReports[0];
    EXPECT_NE(report.find("talk.srt: 1 caption left out"), std::string::npos) << report;
    EXPECT_NE(report.find("The first: line 5"), std::string::npos) << report;
}

TEST_F(CaptionFileImportTest, TheUserChoosesASamiLanguageOrCancels) {
    std::string const file = folder.file("two.smi");
    VtMediaLibTest::writeText(file,
                              "<SAMI><HEAD><STYLE><!--\n.ENCC { Name: English; lang: en-US; }\n"
                              ".FRCC { Name: Fran\xC3\xA7"
                              "ais; lang: fr-FR; }\n--></STYLE></HEAD><BODY>\n"
                              "<SYNC Start=0><P Class=ENCC>Hello<P Class=FRCC>Bonjour\n"
                              "<SYNC Start=1000><P Class=ENCC>&nbsp;<P Class=FRCC>&nbsp;\n</BODY></SAMI>");
    window->chosenLanguage = -1;
    int count = 0;
    EXPECT_TRUE(window->importSources({file}, count));
    EXPECT_TRUE(window->reportedImports.empty());
    EXPECT_EQ(topClip(), nullptr);
    ASSERT_EQ(window->offeredLanguages.size(), 1u);
    EXPECT_EQ(window->offeredLanguages[0], (std::vector<std::string>{"English", "Fran\xC3\xA7"
                                                                                "ais"}));

    window->chosenLanguage = 1;
    EXPECT_TRUE(window->importSources({file}, count));
    ASSERT_NE(topClip(), nullptr);
    EXPECT_EQ(VtEditorTest::captionsOf(*topClip()), "0:Bonjour");
}

} // namespace
