/*
 * Decides whether a menu command can run at the moment and enables or disables its item to match.
 * validateMenuItem looks up the item's object name in a table of rules keyed by action name; the
 * rule reads project, document, editor root and focus through the validator and leaves its answer
 * in the shared result field. Rules that run a selection tester go through
 * testSelectedObjectsWith, which also answers no while a text field of the window has the focus.
 * Some rules change the item itself too, setting its check mark or its visibility. The enabled
 * state is set last, after the rule has returned or failed with a standard exception.
 */
#include "editor/qt/application/EditorMenuValidator.h"

#include "actionlib/ZuProject.h"
#include "editor/core/operations/CaptionOperations.h"
#include "editor/core/operations/SelectedObjectActionAdder.h"
#include "editor/core/operations/SelectedObjectCopier.h"
#include "editor/core/operations/SelectedObjectDeletor.h"
#include "editor/core/operations/SelectedObjectExtendFrameToPlayhead.h"
#include "editor/core/operations/SelectedObjectSplitter.h"
#include "editor/core/operations/SeparateMediaOperation.h"
#include "editor/core/project/VeltranoZuUndoManager.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/EditDelegate.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/qt/application/DocumentMenuActions.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/util/ClippingPasteboard.h"
#include "export/Exporter.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "vtlog/Log.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <exception>
#include <map>

namespace VtEditor {

namespace {

using Rule = std::function<void(EditorMenuValidator&, QAction*)>;

// The rule that asks the selection through a tester made for the project.
template <typename MakeTester> Rule viaTest(MakeTester make) {
    // The maker runs only once project and root are known to exist, so the makers in the table use
    // v.project() without a check of their own. A new tester is made at each validation, so it
    // sees the playhead and action length of that moment.
    return [make](EditorMenuValidator& v, QAction*) {
        if (!v.project() || !v.root()) {
            v.result = false;
            return;
        }
        // Held in a named variable because testSelectedObjectsWith takes the tester by non-const
        // reference, which a temporary could not bind to.
        auto tester = make(v);
        v.result = v.testSelectedObjectsWith(tester);
    };
}

// A document with no project or no timeline gives the same answer here as a timeline of zero
// length: off.
Rule ifTimelineNotEmpty() {
    return [](EditorMenuValidator& v, QAction*) { v.result = v.timelineNotEmpty(); };
}

// The rule that asks the editor root one question.
Rule askRoot(std::function<bool(MainEditorWindow&)> question) {
    // The root is tested before it is dereferenced, so the questions passed in may assume a live
    // window. The question is moved into the rule and lives as long as the table does.
    return [question = std::move(question)](EditorMenuValidator& v, QAction*) {
        v.result = v.root() && question(*v.root());
    };
}

// Two things can be absent here, the root and its edit delegate; either one turns the command off
// before the question is asked.
Rule askEditDelegate(std::function<bool(EditDelegate&)> question) {
    return [question = std::move(question)](EditorMenuValidator& v, QAction*) {
        EditDelegate* delegate = v.root() ? v.root()->editDelegate() : nullptr;
        v.result = delegate && question(*delegate);
    };
}

// Always enabled; the check mark shows the state.
Rule checkMark(std::function<bool(EditorMenuValidator&)> state) {
    // Without a root the states passed in come out false, so the item stays enabled but unchecked.
    // If reading the state throws, the check mark keeps its previous value and validateMenuItem
    // turns the item off.
    return [state = std::move(state)](EditorMenuValidator& v, QAction* item) {
        v.result = true;
        EditorMenuValidator::setItemForValue(item, state(v));
    };
}

// Walks each mixer, track and clip of the timeline and stops at the first clip whose captions hold
// a key frame. Clips of a kind that cannot carry captions fail the cast and are passed over.
bool timelineHasCaptionKeyFrames(ZuMediaLib::ZuProject const& project) {
    auto const timeline = project.timeline();
    if (!timeline)
        return false;
    for (std::string const& name : timeline->mixerNames()) {
        auto const mixer = timeline->mixer(name);
        // The mixer test sits in the loop condition, so a name that yields no mixer skips its
        // tracks and the search goes on with the next name.
        for (int t = 0; mixer && t < mixer->numTracks(); ++t) {
            auto const track = mixer->trackAtIndex(unsigned(t));
            if (!track)
                continue;
            for (auto const& [start, clip] : track->medias()) {
                auto const captionable = std::dynamic_pointer_cast<VtMediaLib::CaptionableMedia const>(clip);
                if (!captionable || !captionable->hasCaptions())
                    continue;
                // Having captions is not enough: a clip whose caption object has an empty key
                // frame map does not count, and the search continues with the next clip.
                auto const captions = captionable->captions();
                if (captions && !captions->keyFrameMap().empty())
                    return true;
            }
        }
    }
    return false;
}

// Cutting is a copy followed by a removal, so the selection has to pass both testers. The copy
// test is not run when the delete test has already failed.
Rule cutRule() {
    return [](EditorMenuValidator& v, QAction*) {
        if (!v.project() || !v.root()) {
            v.result = false;
            return;
        }
        SelectedObjectDeletableTester deletable(v.project(), false);
        SelectedObjectCopiableTester copiable(v.project());
        v.result = v.testSelectedObjectsWith(deletable) && v.testSelectedObjectsWith(copiable);
    };
}

// An animation item needs the action descriptor it carries; without one it is broken.
Rule animationRule(bool audio) {
    // The descriptor check comes before the project check, so a broken item is logged even when no
    // project is open, and again at each validation. Only the presence of the item's data is
    // checked; the tester does not receive the descriptor itself.
    return [audio](EditorMenuValidator& v, QAction* item) {
        if (!item->data().isValid()) {
            VtLog::error(audio ? "MenuItem for adding " : "MenuItem for adding ", item->text().toStdString(),
                         audio ? " audio action is broken. (No ActionDescriptor)"
                               : " animation is broken. (No ActionDescriptor)");
            v.result = false;
            return;
        }
        if (!v.project() || !v.root()) {
            v.result = false;
            return;
        }
        // The audio flag picks the bin the tester works with: the audio action bin for sound
        // actions, the ordinary action bin otherwise. Playhead and length are the current ones, so
        // moving the playhead can change the answer for an unchanged selection.
        SelectedObjectCustomActionAdderTester tester(
            v.project(), audio ? v.project()->audioActionBin() : v.project()->actionBin(), v.playheadTime(),
            v.actionDurationTicks());
        v.result = v.testSelectedObjectsWith(tester);
    };
}

// Asks the same question as animationRule but without needing data on the item, since a custom
// action has no description to carry.
Rule customActionRule(bool audio) {
    return viaTest([audio](EditorMenuValidator& v) {
        return SelectedObjectCustomActionAdderTester(
            v.project(), audio ? v.project()->audioActionBin() : v.project()->actionBin(), v.playheadTime(),
            v.actionDurationTicks());
    });
}

// Built on the first call and shared by all validators afterwards, so a rule must take its state
// from the validator passed in and keep none of its own. Assigning a name a second time replaces
// the earlier rule.
std::map<std::string, Rule> const& rules() {
    static std::map<std::string, Rule> const table = [] {
        std::map<std::string, Rule> r;
        for (char const* name : {"export:", "exportToQuickTime:", "exportForITunes:", "shareToSharevale:",
                                 "shareToYouTube:", "saveFrameAs:", "selectAll:", "timelineZoomToFit:"})
            r[name] = ifTimelineNotEmpty();
        // Hides the item as well as disabling it when sharing is not set up, and shows it again
        // once it is. A visible item can still be disabled, when the timeline is empty.
        r["shareToPellux:"] = [](EditorMenuValidator& v, QAction* item) {
            bool const offered = v.sharingSetupAvailable();
            item->setVisible(offered);
            v.result = offered && v.timelineNotEmpty();
        };
        r["exportCaptions:"] = [](EditorMenuValidator& v, QAction*) {
            v.result = v.project() && timelineHasCaptionKeyFrames(*v.project());
        };
        r["exportAudioForCaptioning:"] = [](EditorMenuValidator& v, QAction*) {
            v.result = v.project() && VtRenderLib::Exporter::projectHasAudio(v.project());
        };
        // A read-only document turns off Save but not Save As, whose rule asks only for a
        // document.
        r["saveDocument:"] = [](EditorMenuValidator& v, QAction*) {
            v.result = v.document() && !v.document()->isDocumentReadOnly;
        };
        r["saveDocumentAs:"] = [](EditorMenuValidator& v, QAction*) { v.result = v.document() != nullptr; };
        // The tester's second argument is the only difference between the two delete rules: false
        // for the plain delete, true for the ripple delete.
        r["delete:"] =
            viaTest([](EditorMenuValidator& v) { return SelectedObjectDeletableTester(v.project(), false); });
        r["rippleDelete:"] =
            viaTest([](EditorMenuValidator& v) { return SelectedObjectDeletableTester(v.project(), true); });
        r["cut:"] = cutRule();
        r["rippleCut:"] = cutRule();
        r["copy:"] =
            viaTest([](EditorMenuValidator& v) { return SelectedObjectCopiableTester(v.project()); });
        // Not affected by text editing: a text view answers its own paste.
        r["paste:"] = [](EditorMenuValidator& v, QAction*) {
            QClipboard* clipboard = QApplication::clipboard();
            QMimeData const* data = clipboard ? clipboard->mimeData() : nullptr;
            v.result = ClippingPasteboard::canPaste(data, v.project().get());
        };
        // The cheap question comes first: with no copied filters the selection is not examined at
        // all.
        r["pasteFilters:"] = [](EditorMenuValidator& v, QAction*) {
            if (!v.root() || !v.project() || !v.root()->hasCopiedFilters()) {
                v.result = false;
                return;
            }
            SelectedObjectIsMediaTester tester(v.project());
            // The selected clips must also take the copied effects (effects copied in another
            // project, or one a clip holds already, cannot be pasted): the paste would fail.
            TimelineController* const timeline = v.root()->timelineController();
            v.result = v.testSelectedObjectsWith(tester) && timeline && timeline->mediaController() &&
                       timeline->mediaController()->canPasteFilters();
        };
        // The question goes to the edit delegate and not through testSelectedObjectsWith, so the
        // text focus check has to be made here explicitly.
        r["splitAllMediaAtPlayhead:"] = [](EditorMenuValidator& v, QAction*) {
            EditDelegate* delegate = v.root() ? v.root()->editDelegate() : nullptr;
            v.result = !v.editingText() && delegate && delegate->splittableMediaAtPlayhead();
        };
        // Splitting and both trims share one condition: the selection must be splittable at the
        // current playhead time.
        for (char const* name :
             {"splitSelectedMediaAtPlayhead:", "trimStartToPlayhead:", "trimEndToPlayhead:"})
            r[name] = viaTest([](EditorMenuValidator& v) {
                return SelectedObjectSplitableTester(v.project(), v.playheadTime());
            });
        // canApplyOperationToSelectedMedia is called on the root directly, bypassing
        // testSelectedObjectsWith, hence the separate editingText check.
        r["extendFrameToPlayhead:"] = [](EditorMenuValidator& v, QAction*) {
            v.result = !v.editingText() && v.root() && v.project() &&
                       v.root()->canApplyOperationToSelectedMedia(
                           SelectedObjectExtendFrameToPlayhead(v.project(), v.playheadTime()));
        };
        // One clip that the operation can handle is enough to enable the command. The operation is
        // built once with the whole selection and then asked about the clips one at a time.
        r["separateAudioVideo:"] = [](EditorMenuValidator& v, QAction*) {
            if (!v.root() || !v.project()) {
                v.result = false;
                return;
            }
            SeparateMediaOperation const operation(v.project(), v.root()->selection());
            v.result = v.root()->doAnySelectedMediaPassTest(
                [&operation](std::shared_ptr<VtMediaLib::Media const> const& clip) {
                    return operation.canApply(clip);
                });
        };
        // Unlike the rules built on testers, the two caption rules do not ask about text focus, so
        // typing in a field does not by itself turn them off.
        r["addCaptions:"] = [](EditorMenuValidator& v, QAction*) {
            v.result = v.root() && v.project() &&
                       v.root()->canApplyOperationToSelectedMedia(AddCaptionsOperation(v.project()));
        };
        r["removeCaptions:"] = [](EditorMenuValidator& v, QAction*) {
            v.result = v.root() && v.project() &&
                       v.root()->canApplyOperationToSelectedMedia(
                           RemoveCaptionsOperation(v.project(), v.root()->selection()));
        };
        r["addTOCEntry:"] = askRoot([](MainEditorWindow& root) { return root.canAddTOCEntry(); });
        r["addTOCEntryToMedia:"] =
            askRoot([](MainEditorWindow& root) { return root.canAddTOCEntryToMedia(); });
        r["deselectAll:"] = askEditDelegate([](EditDelegate& d) { return d.numSelectedObjects() > 0; });
        r["selectPrecedingMedia:"] =
            askEditDelegate([](EditDelegate& d) { return d.selectablePrecedingMedia(); });
        r["selectSucceedingMedia:"] =
            askEditDelegate([](EditDelegate& d) { return d.selectableSucceedingMedia(); });
        r["selectToEndOfMedias:"] =
            askEditDelegate([](EditDelegate& d) { return d.canSelectToEndOfMedias(); });
        r["selectToBeginningOfMedias:"] =
            askEditDelegate([](EditDelegate& d) { return d.canSelectToBeginningOfMedias(); });
        r["removeVideoAllActions:"] =
            askEditDelegate([](EditDelegate& d) { return d.canRemoveVideoAllActions(); });
        r["removeAudioAllActions:"] =
            askEditDelegate([](EditDelegate& d) { return d.canRemoveAudioAllActions(); });
        r["removeRecordingAllActions:"] =
            askEditDelegate([](EditDelegate& d) { return d.canRemoveRecordingAllActions(); });
        r["removeVideoAllFilters:"] =
            askEditDelegate([](EditDelegate& d) { return d.canRemoveVideoAllFilters(); });
        r["removeAudioAllFilters:"] =
            askEditDelegate([](EditDelegate& d) { return d.canRemoveAudioAllFilters(); });
        r["removeVideoAllTransitions:"] =
            askEditDelegate([](EditDelegate& d) { return d.canRemoveVideoAllTransitions(); });
        r["removeAudioAllTransitions:"] =
            askEditDelegate([](EditDelegate& d) { return d.canRemoveAudioAllTransitions(); });
        r["removeAllCursorFX:"] = askEditDelegate([](EditDelegate& d) { return d.canRemoveAllCursorFX(); });
        // The comparison is strict, so the command is off when the playhead already stands at 0.
        // Without a root playheadTime() is 0 as well, which gives the same answer.
        r["jumpToBeginning:"] = [](EditorMenuValidator& v, QAction*) {
            v.result = v.timelineNotEmpty() && v.playheadTime() > 0;
        };
        // timelineNotEmpty has to come first, because it proves that the project and timeline
        // dereferenced after it exist. With an end time of 900, a playhead at 899 leaves the
        // command on and one at 900 turns it off.
        r["jumpToEnd:"] = [](EditorMenuValidator& v, QAction*) {
            v.result = v.timelineNotEmpty() && v.playheadTime() < v.project()->timeline()->endTime();
        };
        r["jumpToNextEdit:"] = [](EditorMenuValidator& v, QAction*) {
            v.result = v.project() && v.root() && v.playheadTime() < v.project()->timeline()->endTime();
        };
        r["jumpToPreviousEdit:"] = [](EditorMenuValidator& v, QAction*) {
            v.result = v.root() && v.playheadTime() > 0;
        };
        r["jumpToNextKeyframe:"] =
            askRoot([](MainEditorWindow& root) { return root.canJumpToNextKeyFrame(); });
        r["jumpToPreviousKeyframe:"] =
            askRoot([](MainEditorWindow& root) { return root.canJumpToPreviousKeyFrame(); });
        r["jumpToFirstTOCEntry:"] =
            askRoot([](MainEditorWindow& root) { return root.canJumpToFirstTOCEntry(); });
        r["jumpToLastTOCEntry:"] =
            askRoot([](MainEditorWindow& root) { return root.canJumpToLastTOCEntry(); });
        r["jumpToNextTOCEntry:"] =
            askRoot([](MainEditorWindow& root) { return root.canJumpToNextTOCEntry(); });
        r["jumpToPreviousTOCEntry:"] =
            askRoot([](MainEditorWindow& root) { return root.canJumpToPreviousTOCEntry(); });
        r["increaseTrackHeights:"] =
            askRoot([](MainEditorWindow& root) { return root.canIncreaseTrackHeights(); });
        r["decreaseTrackHeights:"] =
            askRoot([](MainEditorWindow& root) { return root.canDecreaseTrackHeights(); });
        // Off while canvas mode is on; toggleCanvasMode: below stays enabled in both states and
        // shows the mode by its check mark.
        r["adjustCanvas:"] = askRoot([](MainEditorWindow& root) { return !root.canvasMode(); });
        r["toggleCanvasMode:"] =
            checkMark([](EditorMenuValidator& v) { return v.root() && v.root()->canvasMode(); });
        r["toggleCaptions:"] =
            checkMark([](EditorMenuValidator& v) { return v.root() && v.root()->captionsEnabled(); });
        r["toggleRendering:"] =
            checkMark([](EditorMenuValidator& v) { return v.root() && v.root()->renderingEnabled(); });
        r["toggleProperties:"] = checkMark(
            [](EditorMenuValidator& v) { return v.root() && v.root()->isPropertiesPanelVisible(); });
        r["toggleAssetBin:"] =
            checkMark([](EditorMenuValidator& v) { return v.root() && v.root()->isAssetBinVisible(); });
        r["toggleTOC:"] = checkMark([](EditorMenuValidator& v) { return v.root() && v.root()->isTOCOpen(); });
        r["toggleCaptionEditor:"] =
            checkMark([](EditorMenuValidator& v) { return v.root() && v.root()->isCaptionEditorOpen(); });
        // Takes its actions from the same list that DocumentMenuActions publishes, so an effect
        // added there gets its rule without a change here. The effect name is copied into the
        // rule, which therefore does not depend on the list's storage.
        for (DocumentMenuActions::Effect const& effect : DocumentMenuActions::effects())
            r[effect.action] = askEditDelegate(
                [name = effect.name](EditDelegate& d) { return d.canAddEffectWithName(name); });
        r["addAnimation:"] = animationRule(false);
        r["addAudioFXAction:"] = animationRule(true);
        r["addCustomAction:"] = customActionRule(false);
        r["addCustomAudioAction:"] = customActionRule(true);
        // Adding an autoframe action depends on the playhead and the action length, while
        // applyAutoframe: below depends on the project and the selection alone.
        r["addAutoframeAction:"] = viaTest([](EditorMenuValidator& v) {
            return SelectedObjectAutoframeActionAdderTester(v.project(), v.playheadTime(),
                                                            v.actionDurationTicks());
        });
        r["applyAutoframe:"] =
            viaTest([](EditorMenuValidator& v) { return SelectedObjectAutoframeAdderTester(v.project()); });
        // The window's Undo and Redo: its undo manager, over the project's command history.
        r["undo:"] = [](EditorMenuValidator& v, QAction*) {
            // While a text field has the focus the project history is not offered, whatever it
            // holds. A document without an undo manager also leaves the item off.
            VeltranoZuUndoManager const* undo = v.document() ? v.document()->undoManager() : nullptr;
            v.result = !v.editingText() && undo && undo->canUndo();
        };
        r["redo:"] = [](EditorMenuValidator& v, QAction*) {
            VeltranoZuUndoManager const* undo = v.document() ? v.document()->undoManager() : nullptr;
            v.result = !v.editingText() && undo && undo->canRedo();
        };
        return r;
    }();
    return table;
}

} // namespace

// Tells a name with no rule from one whose rule says no; validateMenuItem alone does not show the
// difference, since an item without a rule is simply enabled.
bool EditorMenuValidator::hasRule(std::string const& action) {
    return rules().count(action) != 0;
}

// The names come out sorted, because the table is an ordered map.
std::vector<std::string> EditorMenuValidator::ruleNames() {
    std::vector<std::string> names;
    for (auto const& [name, rule] : rules())
        names.push_back(name);
    return names;
}

// The object name of the item must equal the action name exactly, colon included, for its rule to
// be found. Rules receive the item unchecked, and some dereference it, so the null test here is
// what protects them.
bool EditorMenuValidator::validateMenuItem(QAction* item) {
    if (!item)
        return false;
    // The field still holds the answer for the previous item, so it is reset before the lookup.
    // Starting from true means an item without a rule is enabled.
    result = true;
    auto const found = rules().find(item->objectName().toStdString());
    if (found != rules().end()) {
        // A question the model cannot answer (the parts of a selected group clip) leaves the item
        // off: the menu opens, and the command cannot run on what it could not judge.
        try {
            found->second(*this, item);
        } catch (std::exception const& error) {
            // The rule may have set result to true before it threw, so it is forced to false here.
            // Only exceptions derived from std::exception are caught; others pass on to the
            // caller.
            VtLog::warn("EditorMenuValidator: ", found->first, " is off: ", error.what());
            result = false;
        }
    }
    item->setEnabled(result);
    return result;
}

// Asks the window for its own focus widget and not the application for the active one, so the
// answer concerns this window even when another has the keyboard. No window, or no focus widget in
// it, counts as not editing.
bool EditorMenuValidator::editingText() const {
    QWidget* focused = m_window ? m_window->focusWidget() : nullptr;
    if (!focused)
        return false;
    // Judged by widget type alone, so a read-only text view counts as text editing too.
    if (qobject_cast<QLineEdit*>(focused) || qobject_cast<QTextEdit*>(focused) ||
        qobject_cast<QPlainTextEdit*>(focused))
        return true;
    // A spin box edits its text in a line edit of its own.
    return qobject_cast<QAbstractSpinBox*>(focused) != nullptr;
}

// The single place where text focus switches off the tester-based commands such as cut, copy and
// delete. A rule that reaches the root by another way must ask editingText() itself if it is to
// behave the same.
bool EditorMenuValidator::testSelectedObjectsWith(SelectedObjectTester& tester) const {
    if (editingText() || !m_root)
        return false;
    return m_root->testSelectedObjects(tester);
}

// Only a checkable action shows a check mark, so that is set first. A change of state emits the
// action's toggled signal but not triggered, so a command connected to triggered does not run
// during validation.
void EditorMenuValidator::setItemForValue(QAction* item, bool value) {
    item->setCheckable(true);
    item->setChecked(value);
}

// Converts the preferred action length to timeline ticks at the project's edit rate, cutting off
// any fraction. At 30000/1001 a length of 5 gives 149.85, so 149 ticks.
long long EditorMenuValidator::actionTicks(ZuMediaLib::ZuProject const& project) {
    auto const rate = project.editRate();
    // Both parts become double before the division; dividing them as integers would turn
    // 30000/1001 into 29 and shorten long actions.
    double const perSecond = double(rate.numerator()) / double(rate.denominator());
    return static_cast<long long>(perSecond * VeltranoZuPrefs::sharedPrefs().actionDuration());
}

// The 0 without a project is a fallback; the rules that pass this length to a tester have already
// made sure there is a project.
long long EditorMenuValidator::actionDurationTicks() const {
    return m_project ? actionTicks(*m_project) : 0;
}

// A true answer also guarantees that project and timeline exist, which jumpToEnd: relies on.
bool EditorMenuValidator::timelineNotEmpty() const {
    return m_project && m_project->timeline() && m_project->timeline()->endTime() > 0;
}

// The 0 returned without a root cannot be told from a playhead at the start, so a rule that needs
// that difference has to test the root itself.
long long EditorMenuValidator::playheadTime() const {
    return m_root ? m_root->playheadTime() : 0;
}

} // namespace VtEditor
