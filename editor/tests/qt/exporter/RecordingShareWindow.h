// The common share window with its service steps recorded instead of done: the sharing windows' own
// subclasses talk to servers, and these tests are about what the common window does around them.
// Main thread only.
#pragma once

#include "editor/qt/exporter/ShareWindowController.h"

#include <string>
#include <vector>

namespace VtEditorExportTest {

class RecordingShareWindow : public VtEditor::ShareWindowController {
public:
    RecordingShareWindow() : ShareWindowController("RecordingLogin") {}

    void signin() override { calls.push_back("signin"); }
    void signout() override { calls.push_back("signout"); }
    void share() override { calls.push_back("share"); }
    void sheetFinished() override { calls.push_back("sheetFinished"); }
    void shareSheetFinished() override { calls.push_back("shareSheetFinished"); }
    void useKeychain(bool checked) override {
        calls.push_back(checked ? "useKeychain on" : "useKeychain off");
    }

    std::vector<std::string> calls;
};

} // namespace VtEditorExportTest
