// The caption export on a project with a real caption: the save panel's format pop-up sets the
// extension, the file is written in the editor's process through the caption library (SRT as plain
// text, SAMI with its mark-up, which the import reads back as styled text), the outcome sheet ends
// the flow, and no usage is counted. A project
// without captions ends with the failure sheet and leaves no file.
#include "editor/core/captions/CaptionLibController.h"
#include "editor/qt/application/CocoaRTFHandler.h"
#include "editor/qt/application/CocoaRtfToSamiHandler.h"
#include "editor/qt/application/CocoaSamiToRtfHandler.h"
#include "editor/qt/exporter/CaptionExporter.h"
#include "editor/qt/exporter/ExportEndedController.h"
#include "editor/qt/exporter/ExportSavePanel.h"
#include "qt/exporter/ExportFlowSupport.h"
#include "rendering/text/RtfReader.h"
#include "support/FileText.h"

#include <QComboBox>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace VtEditor;
using namespace VtEditorExportTest;

namespace {

class CaptionExportTest : public ::testing::Test, public ExportFlowFixture {};

TEST_F(CaptionExportTest, SamiNamesInAnyCaseGetTheSamiConverter) {
    for (char const* path : {"a.smi", "a.SMI", "b.Sami"})
        EXPECT_NE(dynamic_cast<CocoaRtfToSamiHandler*>(CaptionExporter::handlerForPath(path).get()), nullptr)
            << path;
    for (char const* path : {"a.srt", "a.smi.txt", "smi"})
        EXPECT_NE(dynamic_cast<CocoaRTFHandler*>(CaptionExporter::handlerForPath(path).get()), nullptr)
            << path;
}

TEST_F(CaptionExportTest, TheCaptionsGoIntoAnSrtAsPlainTextAndIntoASamiFile) {
    buildProject();
    long long const exportsBefore = usage("export");
    for (int format : {0, 1}) {
        end = {};
        auto exporter = std::make_shared<CaptionExporter>(zu, &producer, &window);
        exporter->beginExport(progress, endFunction());
        ASSERT_TRUE(waitFor([&] { return exporter->savePanel() && exporter->savePanel()->isVisible(); }));
        auto* popUp = exporter->savePanel()->findChild<QComboBox*>("ibFormatPopUp");
        popUp->setCurrentIndex(format);
        emit popUp->activated(format);
        confirmSavePanel(scratch.file("Talk"));
        ASSERT_TRUE(exportSucceeds());
        clickButton(*visibleAlert(ExportEndedController::successSheetName), "Close");
        ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
        EXPECT_TRUE(end.succeeded);
    }
    std::string const srt = VtEditorTest::readFile(scratch.file("Talk.srt"));
    EXPECT_NE(srt.find("00:00:00,300 --> 00:00:01,000"), std::string::npos) << srt;
    EXPECT_NE(srt.find("Hello world"), std::string::npos) << srt;
    std::string const sami = VtEditorTest::readFile(scratch.file("Talk.smi"));
    EXPECT_NE(sami.find("<SYNC Start=300>"), std::string::npos) << sami;
    EXPECT_NE(sami.find(">Hello <b>world</b></P>"), std::string::npos) << sami;
    EXPECT_NE(sami.find("<SYNC Start=1000>"), std::string::npos) << sami;
    EXPECT_EQ(usage("export"), exportsBefore) << "a caption file counts no usage";

    // The SAMI file reads back as the import reads it: "world" bold again.
    CocoaSamiToRtfHandler toRtf;
    CaptionLibController reader(zu, &toRtf, nullptr);
    ASSERT_TRUE(reader.readCaptionsFromFile(scratch.file("Talk.smi"))) << reader.lastError();
    ASSERT_EQ(reader.captionPoints().size(), 1u);
    auto const document = VtRenderLib::RtfReader::read(reader.captionPoints()[0].text);
    ASSERT_TRUE(document) << reader.captionPoints()[0].text;
    EXPECT_EQ(document->text, "Hello world");
    for (auto const& run : document->runs)
        EXPECT_EQ(run.bold, document->text.substr(run.begin, run.end - run.begin) == "world")
            << document->text.substr(run.begin, run.end - run.begin);
}

TEST_F(CaptionExportTest, TheChosenFormatSetsTheExtensionAndAProjectWithoutCaptionsFails) {
    buildProjectWithoutCaptions();
    long long const exportsBefore = usage("export");
    auto exporter = std::make_shared<CaptionExporter>(zu, &producer, &window);
    exporter->beginExport(progress, endFunction());
    ASSERT_TRUE(waitFor([&] { return exporter->savePanel() && exporter->savePanel()->isVisible(); }));
    ExportSavePanel* panel = exporter->savePanel();
    EXPECT_EQ(panel->requiredFileType().toStdString(), "srt");
    auto* popUp = panel->findChild<QComboBox*>("ibFormatPopUp");
    ASSERT_NE(popUp, nullptr);
    ASSERT_EQ(popUp->count(), 2);
    EXPECT_EQ(popUp->itemText(1).toStdString(), "SAMI");
    popUp->setCurrentIndex(1);
    emit popUp->activated(1);
    EXPECT_EQ(panel->requiredFileType().toStdString(), "smi");
    // The project has no caption: nothing to write.
    confirmSavePanel(scratch.file("Empty"));
    ASSERT_TRUE(waitFor([] { return visibleAlert(ExportEndedController::failureSheetName) != nullptr; }));
    EXPECT_EQ(exporter->saveLocation(), scratch.file("Empty.smi"));
    EXPECT_FALSE(fs::exists(scratch.file("Empty.smi")));
    clickButton(*visibleAlert(ExportEndedController::failureSheetName), "Close");
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_FALSE(end.succeeded);
    EXPECT_EQ(usage("export"), exportsBefore);
}

} // namespace
