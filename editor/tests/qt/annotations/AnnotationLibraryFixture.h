// The annotation library over folders of the test's own: the user's data folder and the machine's
// local data folder point into a scratch folder, the built-in defaults are the ones the build drew.
// Each test seeds and reloads the one library of the process anew. Main thread.
#pragma once

#include "editor/qt/annotations/SharedAnnotationProvider.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/vector/VectorNode.h"
#include "qt/support/QtTestApplication.h"

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace VtEditorCocoaTest {

// Hears the library's notices in order: "added <file>", "deleted <file>", "refresh".
struct AnnotationNotices : VtEditor::AnnotationProviderListenerProtocol {
    void annotationAdded(VtEditor::AnnotationDescriptorPtr const& annotation) override {
        heard.push_back("added " + std::filesystem::path(annotation->filePath()).filename().string());
    }
    void annotationDeleted(VtEditor::AnnotationDescriptorPtr const& annotation) override {
        heard.push_back("deleted " + std::filesystem::path(annotation->filePath()).filename().string());
    }
    void refreshAnnotations() override { heard.push_back("refresh"); }
    std::vector<std::string> heard;
};

class AnnotationLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApplication();
        ::setenv("XDG_DATA_HOME", (m_scratch.path() / "home" / "data").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (m_scratch.path() / "machine").c_str(), 1);
        VtEditor::SharedAnnotationProvider::beeper() = [this] { ++beeps; };
        notices = std::make_shared<AnnotationNotices>();
    }
    void TearDown() override {
        library().removeListener(notices.get());
        VtEditor::SharedAnnotationProvider::beeper() = [] {};
        ::unsetenv("XDG_DATA_DIRS");
        ::unsetenv("XDG_DATA_HOME");
    }

    static VtEditor::SharedAnnotationProvider& library() {
        return VtEditor::SharedAnnotationProvider::sharedAnnotationProvider();
    }
    // A first start: the library seeds its folder and reads it, with the notices heard from then on.
    VtEditor::SharedAnnotationProvider& start() {
        library().validateAnnotationsBinPath();
        library().loadAnnotations();
        library().addListener(notices);
        return library();
    }
    std::filesystem::path userFolder(std::string const& type = {}) const {
        std::filesystem::path const folder(
            VtEditor::SharedAnnotationProvider::pathForAnnotationsBinInUserDomain());
        return type.empty() ? folder : folder / type;
    }
    static std::filesystem::path builtIn(std::string const& type = {}) {
        std::filesystem::path const folder(
            VtEditor::SharedAnnotationProvider::pathForAnnotationsBinInBundle());
        return type.empty() ? folder : folder / type;
    }
    static void writeText(std::filesystem::path const& path, std::string const& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // The names of the files of a folder, sorted.
    static std::vector<std::string> filesIn(std::filesystem::path const& folder) {
        std::vector<std::string> names;
        std::error_code error;
        for (auto const& entry : std::filesystem::directory_iterator(folder, error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The listed annotations of a type by file name, sorted.
    static std::vector<std::string> listed(int type) {
        std::vector<std::string> names;
        for (auto const& annotation : library().annotations())
            if (annotation->type() == type)
                names.push_back(std::filesystem::path(annotation->filePath()).filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A copy of the first built-in shape whose object node has the number parameter at the value.
    static VtEditor::VectorNodeAnnotationDescriptor::NodePtr changedDefaultShape(std::string const& parameter,
                                                                                 double value) {
        VtEditor::VectorNodeAnnotationDescriptor source(
            16, (builtIn("Shape") / filesIn(builtIn("Shape")).front()).string());
        EXPECT_TRUE(source.loadMedia());
        VtEditor::VectorNodeAnnotationDescriptor::NodePtr const drawing(source.vectorNode()->clone());
        auto const number = drawing->children().front()->parameter<double>(parameter);
        EXPECT_TRUE(number) << parameter;
        if (number)
            number->changeKeyFrame(0, value);
        return drawing;
    }

    VtMediaLibTest::ScratchFolder m_scratch;
    std::shared_ptr<AnnotationNotices> notices;
    int beeps = 0;
};

} // namespace VtEditorCocoaTest
