// Decides, for every menu item whose action the document of a project window answers, whether the item
// is enabled; for the view toggles it also sets the item's check mark, and it hides the lecture-server
// share item when that service offers nothing to set up. Each rule is named exactly like the action it
// decides (the item's object name, "selectAll:") and asks the editor core one question about the
// selection, the playhead or the timeline; an action without a rule is enabled. A rule never changes
// the project or the selection. Made per document; the editor root is not owned. Main thread only.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;

namespace VtMediaLib {
class Clipping;
}
namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class EditorDocument;
class MainEditorWindow;
class SelectedObjectTester;

class EditorMenuValidator {
public:
    EditorMenuValidator() = default;
    EditorMenuValidator(EditorMenuValidator const&) = delete;
    EditorMenuValidator& operator=(EditorMenuValidator const&) = delete;

    void setMainWindow(MainEditorWindow* root) { m_root = root; }
    void setProject(std::shared_ptr<ZuMediaLib::ZuProject> project) { m_project = std::move(project); }
    // The holders of the process-wide current clipping and of the project it came from: the validator
    // reads them anew each time.
    void setClipping(std::shared_ptr<VtMediaLib::Clipping> const* clipping) { m_clipping = clipping; }
    void setClippingProject(std::shared_ptr<ZuMediaLib::ZuProject> const* project) {
        m_clippingProject = project;
    }
    // The document of the window (for the save items); null: the window has none.
    void setDocument(EditorDocument* document) { m_document = document; }
    // The native window whose focused widget tells whether the user types text.
    void setNativeWindow(QWidget* window) { m_window = window; }
    // Whether the lecture-server sharing manager offers a preferences view; unset: it offers none.
    void setSharingSetupAvailable(std::function<bool()> available) {
        m_sharingSetupAvailable = std::move(available);
    }

    // Runs the rule named like the item's action (its object name) and answers it; the item's enabled
    // state is set to the answer.
    bool validateMenuItem(QAction* item);
    static bool hasRule(std::string const& action);
    // The actions that have a rule, in no particular order.
    static std::vector<std::string> ruleNames();

    // True while the focused widget of the window is a text field or a text view.
    bool editingText() const;
    // False while the user types text; otherwise whether the selection passes the tester.
    bool testSelectedObjectsWith(SelectedObjectTester& tester) const;
    static void setItemForValue(QAction* item, bool value);

    // The preferred action length in whole ticks of the project, truncated toward zero: it may be 0.
    static long long actionTicks(ZuMediaLib::ZuProject const& project);
    long long actionDurationTicks() const;
    bool timelineNotEmpty() const;
    long long playheadTime() const;

    MainEditorWindow* root() const { return m_root; }
    std::shared_ptr<ZuMediaLib::ZuProject> const& project() const { return m_project; }
    EditorDocument* document() const { return m_document; }
    std::shared_ptr<VtMediaLib::Clipping> currentClipping() const {
        return m_clipping ? *m_clipping : nullptr;
    }
    std::shared_ptr<ZuMediaLib::ZuProject> currentClippingProject() const {
        return m_clippingProject ? *m_clippingProject : nullptr;
    }
    bool sharingSetupAvailable() const { return m_sharingSetupAvailable && m_sharingSetupAvailable(); }

    // The answer of the rule that runs.
    bool result = true;

private:
    MainEditorWindow* m_root = nullptr;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<VtMediaLib::Clipping> const* m_clipping = nullptr;
    std::shared_ptr<ZuMediaLib::ZuProject> const* m_clippingProject = nullptr;
    EditorDocument* m_document = nullptr;
    QPointer<QWidget> m_window;
    std::function<bool()> m_sharingSetupAvailable;
};

} // namespace VtEditor
