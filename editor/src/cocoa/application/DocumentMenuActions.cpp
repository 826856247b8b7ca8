/*
 * Maps action names to closures and runs them against a document's main editor window. One table,
 * built on first use, decides whether a name is handled, which names exist and what runs. perform
 * finds the entry, checks that the window and its project exist, and calls the closure with the
 * document, the window and the sending QAction. The closures forward to the window, to its edit or
 * view delegate, or to a visitor or operation over the selection. Copy, paste, undo and redo can
 * also be called directly, so they check for their window or undo manager themselves.
 */
#include "editor/cocoa/application/DocumentMenuActions.h"

#include "actionlib/ZuProject.h"
#include "editor/cocoa/application/EditorMenuValidator.h"
#include "editor/cocoa/application/VeltranoZuMainEditorWindow.h"
#include "editor/cocoa/dialogs/AlertSupport.h"
#include "editor/cocoa/documents/EditorDocument.h"
#include "editor/cocoa/util/ClippingPasteboard.h"
#include "editor/cocoa/widgets/CocoaMainEditorWindow.h"
// The editor window's header reads its marker title editor inline.
#include "editor/cocoa/widgets/TOCEntryEditor.h"
#include "editor/core/operations/SelectedObjectActionAdder.h"
#include "editor/core/operations/SelectedObjectExtendFrameToPlayhead.h"
#include "editor/core/operations/SelectedObjectSplitter.h"
#include "editor/core/operations/SeparateMediaOperation.h"
#include "editor/core/project/VeltranoZuUndoManager.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/viewdata/ViewDelegate.h"
#include "editor/core/widgets/EditDelegate.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/effects/EffectDef.h"
#include "vtlog/Log.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <algorithm>
#include <functional>
#include <map>

namespace VtEditor {

namespace {

using Action = std::function<void(EditorDocument&, MainEditorWindow&, QAction*)>;
using VtMediaLib::EffectDef;

// The member pointer is captured by value and the window arrives with each call, so an entry is
// tied to no window and one table serves every document. perform has already rejected a null
// window before it hands out this reference.
Action onRoot(void (MainEditorWindow::*operation)()) {
    return [operation](EditorDocument&, MainEditorWindow& root, QAction*) { (root.*operation)(); };
}

// The delegate is fetched when the action is triggered, not when the table is built. A window
// without one turns the action into a silent no-op, and perform still returns true.
Action onEditDelegate(void (EditDelegate::*operation)()) {
    return [operation](EditorDocument&, MainEditorWindow& root, QAction*) {
        if (EditDelegate* delegate = root.editDelegate())
            (delegate->*operation)();
    };
}

// Same null rule as for the edit delegate: without a view delegate the zoom entries do nothing.
Action onViewDelegate(void (ViewDelegate::*operation)()) {
    return [operation](EditorDocument&, MainEditorWindow& root, QAction*) {
        if (ViewDelegate* delegate = root.viewDelegate())
            (delegate->*operation)();
    };
}

// A visitor made with the project and the playhead time read once, applied to the selection.
template <typename Operator> Action asOperator() {
    return [](EditorDocument&, MainEditorWindow& root, QAction*) {
        // A new visitor is built for each trigger, so it never carries a stale playhead. Operator
        // must be constructible from exactly these two arguments; operations that need more, such
        // as the splitter, are written out in the table.
        Operator visitor(root.project(), root.playheadTime());
        root.applyOperatorToSelectedObjects(visitor, {});
    };
}

// The flag is fixed when the table is built, so this one function yields two entries: false takes
// the project's action bin, true its audio action bin.
Action customAction(bool audio) {
    return [audio](EditorDocument&, MainEditorWindow& root, QAction*) {
        // The project is dereferenced straight away, which relies on perform refusing a window
        // whose project is null.
        auto const project = root.project();
        // An action lasts at least one tick, however short the preferred length.
        long long const duration = std::max(EditorMenuValidator::actionTicks(*project), 1LL);
        // A preferred length of 0 ticks reaches the adder as 1, while 30 stays 30.
        SelectedObjectCustomActionAdder adder(project,
                                              audio ? project->audioActionBin() : project->actionBin(),
                                              nullptr, root.playheadTime(), duration);
        root.applyOperatorToSelectedObjects(adder, {});
    };
}

// Runs a modal box, so copy does not return to its caller until the user has dismissed it.
void showCopyError() {
    QMessageBox box(QMessageBox::Warning, QString(),
                    QString::fromStdString(Localizer::localizeString("Error Copying", "EditorDocument")));
    // The object name stays the same in every language, unlike the localized texts around it.
    box.setObjectName("CopyErrorAlert");
    box.setInformativeText(QString::fromStdString(Localizer::localizeString(
        "Unknown error happened while copying, hence we were unable to copy.", "EditorDocument")));
    box.addButton(QString::fromStdString(Localizer::localizeString("Close", "")), QMessageBox::AcceptRole);
    prepareAlert(box);
    box.exec();
}

// The builder lambda runs once, on the first call, and the language guards that initialization
// against concurrent callers; afterwards the map is const. Keys are matched as exact strings, so
// "export:" is found and "export" is not.
std::map<std::string, Action> const& actions() {
    static std::map<std::string, Action> const table = [] {
        std::map<std::string, Action> a;
        // onRoot accepts only methods returning void, so the export methods, which return bool,
        // need their own wrapper. Their result is dropped here, and a caller of perform cannot
        // learn it.
        auto platform = [](bool (MainEditorWindow::*operation)()) -> Action {
            return [operation](EditorDocument&, MainEditorWindow& root, QAction*) { (root.*operation)(); };
        };
        a["export:"] = platform(&MainEditorWindow::exportWithSimpleDialog);
        a["exportToQuickTime:"] = platform(&MainEditorWindow::exportWithAdvancedDialog);
        a["exportCaptions:"] = platform(&MainEditorWindow::exportCaptions);
        a["exportAudioForCaptioning:"] = platform(&MainEditorWindow::exportAudioForCaptioning);
        a["exportForITunes:"] = onRoot(&MainEditorWindow::shareToITunes);
        a["shareToSharevale:"] = onRoot(&MainEditorWindow::shareToSharevale);
        a["shareToPellux:"] = onRoot(&MainEditorWindow::shareToPellux);
        a["shareToYouTube:"] = onRoot(&MainEditorWindow::shareToYouTube);
        a["saveFrameAs:"] = onRoot(&MainEditorWindow::saveFrameAs);
        // This key has no trailing colon. Since lookup compares the whole string, callers must
        // pass it in just this form.
        a["addRecordingToDocument"] = onRoot(&MainEditorWindow::activateRecorder);
        a["importFile:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            root.importSourcesAskUser();
        };

        // The argument of deleteCmd selects the variant: false for the plain delete, true for the
        // ripple one. The two cut entries use it the same way.
        a["delete:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) { root.deleteCmd(false); };
        a["rippleDelete:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) { root.deleteCmd(true); };
        // The copy has to run before the deletion, because copyCmd takes its clipping from what
        // the window holds at that moment.
        a["cut:"] = [](EditorDocument& document, MainEditorWindow& root, QAction*) {
            DocumentMenuActions::copy(document);
            root.deleteCmd(false);
        };
        a["rippleCut:"] = [](EditorDocument& document, MainEditorWindow& root, QAction*) {
            DocumentMenuActions::copy(document);
            root.deleteCmd(true);
        };
        a["copy:"] = [](EditorDocument& document, MainEditorWindow&, QAction*) {
            DocumentMenuActions::copy(document);
        };
        a["paste:"] = [](EditorDocument& document, MainEditorWindow&, QAction*) {
            DocumentMenuActions::paste(document);
        };
        a["pasteFilters:"] = onRoot(&MainEditorWindow::pasteFilters);
        a["undo:"] = [](EditorDocument& document, MainEditorWindow&, QAction*) {
            DocumentMenuActions::undo(document);
        };
        a["redo:"] = [](EditorDocument& document, MainEditorWindow&, QAction*) {
            DocumentMenuActions::redo(document);
        };

        a["splitAllMediaAtPlayhead:"] = onEditDelegate(&EditDelegate::splitAllMediaAtPlayhead);
        a["splitSelectedMediaAtPlayhead:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            // The splitter also wants the selection in its constructor, so asOperator, which
            // passes only project and playhead time, cannot build it.
            SelectedObjectSplitter splitter(root.project(), root.playheadTime(), root.selection());
            root.applyOperatorToSelectedObjects(splitter, {});
        };
        a["trimStartToPlayhead:"] = asOperator<SelectedObjectStartTrimmer>();
        a["trimEndToPlayhead:"] = asOperator<SelectedObjectEndTrimmer>();
        // The constructor arguments would suit asOperator, but this object is an operation for
        // applyOperationToSelectedMedia, not a visitor for applyOperatorToSelectedObjects.
        a["extendFrameToPlayhead:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            SelectedObjectExtendFrameToPlayhead operation(root.project(), root.playheadTime());
            root.applyOperationToSelectedMedia(operation);
        };
        // Takes the selection in place of a playhead time, and is applied to media as an operation
        // like the entry above.
        a["separateAudioVideo:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            SeparateMediaOperation operation(root.project(), root.selection());
            root.applyOperationToSelectedMedia(operation);
        };
        // Captions as operations of the selection wait for the caption editing; the validator keeps
        // their items off.
        a["addCaptions:"] = [](EditorDocument&, MainEditorWindow&, QAction*) {};
        // An empty entry still makes the name known: isDocumentAction answers true and perform
        // returns true without doing anything.
        a["removeCaptions:"] = [](EditorDocument&, MainEditorWindow&, QAction*) {};
        a["newTextObject:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            root.newTextCallout(std::string());
        };
        a["addTOCEntry:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) { root.addTOCEntry(); };
        a["addTOCEntryToMedia:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            root.addTOCEntryToMedia();
        };

        a["removeVideoAllActions:"] = onEditDelegate(&EditDelegate::removeVideoAllActions);
        a["removeAudioAllActions:"] = onEditDelegate(&EditDelegate::removeAudioAllActions);
        a["removeRecordingAllActions:"] = onEditDelegate(&EditDelegate::removeRecordingAllActions);
        a["removeVideoAllFilters:"] = onEditDelegate(&EditDelegate::removeVideoAllFilters);
        a["removeAudioAllFilters:"] = onEditDelegate(&EditDelegate::removeAudioAllFilters);
        a["removeVideoAllTransitions:"] = onEditDelegate(&EditDelegate::removeVideoAllTransitions);
        a["removeAudioAllTransitions:"] = onEditDelegate(&EditDelegate::removeAudioAllTransitions);
        a["removeAllCursorFX:"] = onEditDelegate(&EditDelegate::removeAllCursorFX);

        a["selectAll:"] = onEditDelegate(&EditDelegate::selectAllMedia);
        a["deselectAll:"] = onEditDelegate(&EditDelegate::deselectAllMedia);
        a["selectSucceedingMedia:"] = onEditDelegate(&EditDelegate::selectSucceedingMedia);
        a["selectPrecedingMedia:"] = onEditDelegate(&EditDelegate::selectPrecedingMedia);
        a["selectToEndOfMedias:"] = onEditDelegate(&EditDelegate::selectToEndOfMedias);
        a["selectToBeginningOfMedias:"] = onEditDelegate(&EditDelegate::selectToBeginningOfMedias);

        a["jumpToBeginning:"] = onRoot(&MainEditorWindow::rewind);
        a["jumpToEnd:"] = onRoot(&MainEditorWindow::fastForward);
        a["jumpToFirstTOCEntry:"] = onRoot(&MainEditorWindow::jumpToFirstTOCEntry);
        a["jumpToLastTOCEntry:"] = onRoot(&MainEditorWindow::jumpToLastTOCEntry);
        a["jumpToNextTOCEntry:"] = onRoot(&MainEditorWindow::jumpToNextTOCEntry);
        a["jumpToPreviousTOCEntry:"] = onRoot(&MainEditorWindow::jumpToPreviousTOCEntry);
        a["jumpToNextEdit:"] = onRoot(&MainEditorWindow::jumpToNextEdit);
        a["jumpToPreviousEdit:"] = onRoot(&MainEditorWindow::jumpToPreviousEdit);
        a["jumpToNextKeyframe:"] = onRoot(&MainEditorWindow::jumpToNextKeyFrame);
        a["jumpToPreviousKeyframe:"] = onRoot(&MainEditorWindow::jumpToPreviousKeyFrame);

        a["previewZoomIn:"] = onViewDelegate(&ViewDelegate::previewZoomIn);
        a["previewZoomOut:"] = onViewDelegate(&ViewDelegate::previewZoomOut);
        a["previewZoomTo100Percent:"] = onViewDelegate(&ViewDelegate::previewZoomTo100Percent);
        a["previewZoomToFitPreview:"] = onViewDelegate(&ViewDelegate::previewZoomToFitPreview);
        a["timelineZoomIn:"] = onViewDelegate(&ViewDelegate::timelineZoomIn);
        a["timelineZoomOut:"] = onViewDelegate(&ViewDelegate::timelineZoomOut);
        a["timelineZoomToFit:"] = onViewDelegate(&ViewDelegate::timelineZoomToFit);
        a["toggleAssetBin:"] = onRoot(&MainEditorWindow::showHideAssetBin);
        a["toggleProperties:"] = onRoot(&MainEditorWindow::showHidePropertiesPanel);
        a["toggleTOC:"] = onRoot(&MainEditorWindow::toggleTOC);
        a["toggleCaptionEditor:"] = onRoot(&MainEditorWindow::toggleCaptionEditor);
        a["toggleCanvasMode:"] = onRoot(&MainEditorWindow::toggleCanvasMode);
        // A second name for the same toggle as the entry above, so a change to toggleCanvasMode
        // affects both actions.
        a["adjustCanvas:"] = onRoot(&MainEditorWindow::toggleCanvasMode);
        a["toggleCaptions:"] = onRoot(&MainEditorWindow::toggleCaptions);
        a["toggleRendering:"] = onRoot(&MainEditorWindow::toggleRendering);
        a["increaseTrackHeights:"] = onRoot(&MainEditorWindow::increaseTrackHeights);
        a["decreaseTrackHeights:"] = onRoot(&MainEditorWindow::decreaseTrackHeights);

        // Each closure needs its own copy of the category, because this temporary map is gone
        // after the loop while the table lives on. The init capture makes that copy, and it also
        // avoids capturing a structured binding by its plain name, which C++17 does not allow. As
        // an example, "showMediaAssets:" ends in showAssetCategory("media").
        for (auto const& [action, category] :
             std::map<std::string, std::string>{{"showActionAssets:", "actions"},
                                                {"showAnnotationAssets:", "annotations"},
                                                {"showCursorFXAssets:", "cursorFX"},
                                                {"showMediaAssets:", "media"},
                                                {"showTransitionAssets:", "transitions"},
                                                {"showVideoFXAssets:", "videoFX"}})
            a[action] = [category = category](EditorDocument&, MainEditorWindow& root, QAction*) {
                root.showAssetCategory(category);
            };
        a["showAudioFXAssets:"] = onRoot(&MainEditorWindow::showAudioEffects);

        // Turns every row of effects() into an entry, so a new effect needs only a row there.
        // "addFXSepia:", for instance, becomes a call of addEffectWithName with
        // EffectDef::sepiaEffectName. Assignment through operator[] replaces an existing key
        // silently, so an action name in that list must not repeat one used above.
        for (DocumentMenuActions::Effect const& effect : DocumentMenuActions::effects())
            a[effect.action] = [name = effect.name](EditorDocument&, MainEditorWindow& root, QAction*) {
                if (EditDelegate* delegate = root.editDelegate())
                    delegate->addEffectWithName(name);
            };
        a["addCustomAction:"] = customAction(false);
        a["addCustomAudioAction:"] = customAction(true);
        a["addAutoframeAction:"] = onRoot(&MainEditorWindow::addAutoframeAction);
        a["applyAutoframe:"] = onRoot(&MainEditorWindow::applyAutoframe);
        return a;
    }();
    return table;
}

} // namespace

// Links each effect action to the effect name that the edit delegate receives. The names are read
// on the first call, not during program start-up. Rows keep the order written here, unlike
// actionNames, which is sorted. Action names must be unique, or the later row wins when the table
// is built.
std::vector<DocumentMenuActions::Effect> const& DocumentMenuActions::effects() {
    static std::vector<Effect> const table = {
        {"addFXClipSpeed:", ClipSpeedUtil::clipSpeedEffectName},
        {"addFXChromaKey:", EffectDef::chromaKeyEffectName},
        {"addFXColorAdjustment:", EffectDef::colorAdjustmentEffectName},
        {"addFXColorize:", EffectDef::colorizeEffectName},
        {"addFXDeviceFrame:", EffectDef::frameEffectName},
        {"addFXDropShadow:", EffectDef::dropShadowEffectName},
        {"addFXGlow:", EffectDef::glowEffectName},
        {"addFXReflection:", EffectDef::reflectionEffectName},
        {"addFXSepia:", EffectDef::sepiaEffectName},
        {"addFXWindowSpotlight:", EffectDef::windowSpotlightEffectName},
        {"addFXClickingReduction:", EffectDef::declickerEffectName},
        {"addFXDynamicsProcessor:", EffectDef::dynamicsProcessorEffectName},
        {"addFXNoiseReduction:", EffectDef::noiseReductionEffectName},
        {"addFXClippingReduction:", EffectDef::declipperEffectName},
        {"addFXPitch:", EffectDef::pitchEffectName},
        {"addFXCursorHighlight:", EffectDef::cursorHilightEffectName},
        {"addFXCursorMagnify:", EffectDef::cursorMagnifyEffectName},
        {"addFXCursorSpotlight:", EffectDef::cursorSpotlightEffectName},
        {"addFXCursorLeftClickRings:", EffectDef::leftClickRingsEffectName},
        {"addFXCursorLeftClickRipple:", EffectDef::leftClickRippleEffectName},
        {"addFXCursorLeftClickScope:", EffectDef::leftClickScopeEffectName},
        {"addFXCursorLeftClickTarget:", EffectDef::leftClickTargetEffectName},
        {"addFXCursorLeftClickWarp:", EffectDef::leftClickWarpEffectName},
        {"addFXCursorRightClickRings:", EffectDef::rightClickRingsEffectName},
        {"addFXCursorRightClickRipple:", EffectDef::rightClickRippleEffectName},
        {"addFXCursorRightClickScope:", EffectDef::rightClickScopeEffectName},
        {"addFXCursorRightClickTarget:", EffectDef::rightClickTargetEffectName},
        {"addFXCursorRightClickWarp:", EffectDef::rightClickWarpEffectName},
    };
    return table;
}

// Tells only that the name has an entry. It looks at no document, so perform can still refuse a
// name that is known here, for example when the document has no window.
bool DocumentMenuActions::isDocumentAction(std::string const& action) {
    return actions().count(action) != 0;
}

// The names come out in the map's sorted order, "copy:" before "cut:", whatever the order of
// registration. The vector is a copy that the caller may change freely.
std::vector<std::string> DocumentMenuActions::actionNames() {
    std::vector<std::string> names;
    for (auto const& [name, action] : actions())
        names.push_back(name);
    return names;
}

// False means that nothing ran: the name is unknown, or the document has no window or no project.
// True means only that the closure was called; an undo with nothing to undo also ends in true. The
// project check is a precondition for the entries that dereference root.project(). Exceptions
// thrown by a closure pass through to the caller.
bool DocumentMenuActions::perform(EditorDocument& document, std::string const& action, QAction* sender) {
    // The iterator may be compared with the end of a second actions() call because both calls
    // return the same static map.
    auto const found = actions().find(action);
    MainEditorWindow* root = document.mainEditorWindow();
    if (found == actions().end() || !root || !root->project())
        return false;
    found->second(document, *root, sender);
    return true;
}

// Hands the window's clipping to the pasteboard together with the project it came from. A document
// without a window is ignored without a message.
void DocumentMenuActions::copy(EditorDocument& document) {
    MainEditorWindow* root = document.mainEditorWindow();
    if (!root)
        return;
    // Declared outside the try block so that only copyCmd is guarded; an exception from recordCopy
    // is not shown as a copy error but goes on to the caller.
    std::shared_ptr<VtMediaLib::Clipping> clipping;
    try {
        clipping = root->copyCmd();
    } catch (std::exception const& exception) {
        // The exception text goes only to the log, while the user sees a general message. The
        // return that follows skips recordCopy, so a failed copy records nothing.
        VtLog::error("uncaught copy exception: ", exception.what());
        showCopyError();
        return;
    }
    ClippingPasteboard::recordCopy(std::move(clipping), document.project());
}

// Tries its sources in a fixed order and stops at the first that applies: the clipping held in
// this process, then rich text on the system clipboard. With neither present, the document stays
// as it is.
void DocumentMenuActions::paste(EditorDocument& document) {
    MainEditorWindow* root = document.mainEditorWindow();
    if (!root)
        return;
    // The current clipping is global, not kept per document, so it can come from a different
    // project than the one pasted into. The source project is therefore passed along with it.
    if (CurrentClipping::globalCurrentClipping) {
        root->pasteClipping(CurrentClipping::globalCurrentClipping,
                            CurrentClipping::globalCurrentClippingSourceProject, false);
        return;
    }
    QClipboard* clipboard = QApplication::clipboard();
    // Qt keeps ownership of the mime data, and the pointer may be null. It must not be stored,
    // since it can become invalid when the clipboard changes.
    QMimeData const* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data && data->hasFormat(ClippingPasteboard::richTextType)) {
        QByteArray const bytes = data->data(ClippingPasteboard::richTextType);
        // Passing the size explicitly copies all the bytes, even past an embedded zero, where a
        // plain C string would end.
        root->pasteText(std::string(bytes.constData(), std::size_t(bytes.size())));
        return;
    }
    // Plain text becomes rich text and an image a still clip once the editor writes rich text and
    // keeps pasted images in the project's temporary media.
}

namespace {

// Clips an undo or redo takes off their tracks leave the selection.
void afterUndoRedo(EditorDocument& document) {
    // Must run after the history has moved, because only then is it settled which clips are off
    // their tracks. Otherwise the selection could still hold clips that later actions would work
    // on.
    if (MainEditorWindow* root = document.mainEditorWindow())
        root->deselectOffTrackMedia();
}

} // namespace

// With no manager or nothing to undo it returns early, so the selection is adjusted only after a
// step has been undone.
void DocumentMenuActions::undo(EditorDocument& document) {
    VeltranoZuUndoManager* undo = document.undoManager();
    if (!undo || !undo->canUndo())
        return;
    // The local variable hides the function of the same name, so this calls the manager's undo and
    // does not recurse.
    undo->undo();
    afterUndoRedo(document);
}

// Mirrors undo with canRedo as its condition. The selection needs the same care here, since
// redoing a deletion takes clips off their tracks again.
void DocumentMenuActions::redo(EditorDocument& document) {
    VeltranoZuUndoManager* undo = document.undoManager();
    if (!undo || !undo->canRedo())
        return;
    undo->redo();
    afterUndoRedo(document);
}

} // namespace VtEditor
