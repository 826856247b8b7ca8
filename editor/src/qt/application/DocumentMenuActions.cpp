/*
 * Maps the editor's menu action names to code that runs on one document and its window. perform()
 * looks a name up in a table built on first use and calls the entry with the document, its main
 * window and the menu item. Many entries forward to a method of the window or of one of its
 * delegates; others come back to the static methods here for the clipboard, undo, revert and
 * animations. The table keeps no document or window, so one table serves all documents. Steps that
 * need a name of their own in the undo history get it through StepNames.
 */
#include "editor/qt/application/DocumentMenuActions.h"

#include "actionlib/ZuProject.h"
#include "editor/qt/application/EditorMenuValidator.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/documents/PromisedFileHandler.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/util/ClippingPasteboard.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
// The editor window's header reads its marker title editor inline.
#include "editor/core/application/TestMenuUtil.h"
#include "editor/core/operations/CaptionOperations.h"
#include "editor/core/operations/SelectedObjectActionAdder.h"
#include "editor/core/operations/SelectedObjectExtendFrameToPlayhead.h"
#include "editor/core/operations/SelectedObjectSplitter.h"
#include "editor/core/operations/SeparateMediaOperation.h"
#include "editor/core/project/PackageFiles.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/project/VeltranoZuUndoManager.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/viewdata/ViewDelegate.h"
#include "editor/core/widgets/EditDelegate.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/ExtendFrameCmd.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/timeline/VisualMedia.h"
#include "vtlog/Log.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImageReader>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

namespace VtEditor {

namespace {

using Action = std::function<void(EditorDocument&, MainEditorWindow&, QAction*)>;
using VtMediaLib::EffectDef;

// Runs the menu's edit and names the step it made, if it made one, for the item the user chose.
void asNamedStep(MainEditorWindow& root, char const* stepName, std::function<void()> const& edit) {
    // Without a project there is no command history to name a step in, so the edit just runs.
    auto const project = root.project();
    if (!project)
        return edit();
    // The edit may hold references to its caller's locals, as the ones in paste() do with the
    // text, so it has to run before this call returns and must not be kept.
    StepNames::runAsNamedStep(*project->commandHistory(), stepName, edit);
}

// Edit > Cut: the copy is made, then the delete's step is named for what the user chose.
void cutStep(MainEditorWindow& root, bool ripple) {
    asNamedStep(root, ripple ? "Ripple Cut" : "Cut", [&root, ripple] { root.deleteCmd(ripple); });
}

// Only the member pointer is stored in the action; the window comes in at each run. That keeps the
// shared table free of pointers to windows that may have closed.
Action onRoot(void (MainEditorWindow::*operation)()) {
    return [operation](EditorDocument&, MainEditorWindow& root, QAction*) { (root.*operation)(); };
}

// The delegate is asked for at each run, not when the table is built. When the window has none,
// the action does nothing, yet perform() still returns true.
Action onEditDelegate(void (EditDelegate::*operation)()) {
    return [operation](EditorDocument&, MainEditorWindow& root, QAction*) {
        if (EditDelegate* delegate = root.editDelegate())
            (delegate->*operation)();
    };
}

// The counterpart of onEditDelegate for zooming: same late lookup, same silent end without a
// delegate.
Action onViewDelegate(void (ViewDelegate::*operation)()) {
    return [operation](EditorDocument&, MainEditorWindow& root, QAction*) {
        if (ViewDelegate* delegate = root.viewDelegate())
            (delegate->*operation)();
    };
}

// A visitor made with the project and the playhead time read once, applied to the selection.
template <typename Operator> Action asOperator() {
    // Operator must be constructible from a project and a playhead time. All selected objects are
    // visited by the same instance, so a trim brings each of them to the same tick even if the
    // playhead moves meanwhile.
    return [](EditorDocument&, MainEditorWindow& root, QAction*) {
        Operator visitor(root.project(), root.playheadTime());
        root.applyOperatorToSelectedObjects(visitor, {});
    };
}

// The null description is what tells addAnimation to make a custom action; the menu item is not
// looked at.
Action customAction(bool audio) {
    return [audio](EditorDocument& document, MainEditorWindow&, QAction*) {
        DocumentMenuActions::addAnimation(document, nullptr, audio);
    };
}

// An animation or sound action of the menu item's descriptor; an item without one is a broken menu.
Action describedAction(bool audio) {
    return [audio](EditorDocument& document, MainEditorWindow&, QAction* item) {
        // value() yields a null description when the item carries no data or data of another type,
        // so both cases end in the error below. The log names the missing part: "menuItem" without
        // an item, "descriptor" otherwise.
        auto const description = item ? item->data().value<DocumentMenuActions::DescriptionRef>() : nullptr;
        if (!item || !description) {
            VtLog::error("Invalid parameter not satisfying: ", !item ? "menuItem" : "descriptor");
            return;
        }
        DocumentMenuActions::addAnimation(document, description, audio);
    };
}

// A pasted still's length: the preferred image length in ticks, truncated, at least one tick.
// A length past what a project holds (a settings file edited by hand) stays one tick past the last,
// which the placing refuses by name.
long long imageTicks(ZuMediaLib::ZuProject const& project) {
    // The edit rate is a fraction, so it is divided as doubles. At 30000/1001 a preferred length
    // of 5 s gives 149.85 ticks and so 149; at 30/1 it gives 150.
    auto const rate = project.editRate();
    double const perSecond = double(rate.numerator()) / double(rate.denominator());
    double const ticks = perSecond * VeltranoZuPrefs::sharedPrefs().imageDuration();
    double const longest = static_cast<double>(VtMediaLib::DocumentRanges::lastTick + 1);
    // The cap is applied while the value is still a double, because converting a double that does
    // not fit in a long long is undefined. Anything below 1, zero and negative lengths included,
    // gives 1, and so does a NaN, since its comparison is false.
    return ticks >= 1 ? static_cast<long long>(std::min(ticks, longest)) : 1LL;
}

// A warning with one "Close" button, its texts from the string table.
void showErrorAlert(QWidget* parent, char const* name, std::string const& message,
                    std::string const& informative, std::string const& table) {
    // Message and informative text are looked up in the given table, whereas the button's "Close"
    // comes from the table named by the empty string. The parent may be null, as for the copy
    // error, and the alert then belongs to no window.
    QMessageBox box(QMessageBox::Warning, QString(),
                    QString::fromStdString(Localizer::localizeString(message, table)), QMessageBox::NoButton,
                    parent);
    box.setObjectName(name);
    box.setInformativeText(QString::fromStdString(Localizer::localizeString(informative, table)));
    box.addButton(QString::fromStdString(Localizer::localizeString("Close", "")), QMessageBox::AcceptRole);
    // Has to come before exec(), which blocks until the user closes the alert: a mouse still held
    // by a drag would not reach the button.
    prepareAlert(box);
    box.exec();
}

void showPasteImageError(EditorDocument& document) {
    showErrorAlert(document.window(), "PasteImageErrorAlert", "Error Pasting",
                   "The pasted image could not be stored with the project.", "EditorDocument");
}

// A text longer than a document holds in one tag would save a project that no reader opens.
bool refusesLongText(EditorDocument& document, std::string const& richText) {
    // Room for the rest of the text's tag: its name and the other attributes.
    constexpr std::size_t kRestOfTheTag = 64 * 1024;
    // The escaped size is what counts, since that is the form stored in the document and escaping
    // makes a text longer: one "&" becomes the five bytes "&amp;". The reserve of 65536 bytes is
    // added on top, and a sum exactly at the limit is still accepted.
    if (VtMediaLib::xmlEscape(richText).size() + kRestOfTheTag <= VtMediaLib::DocumentRanges::longestRunBytes)
        return false;
    showErrorAlert(document.window(), "PasteTextErrorAlert", "Error Pasting",
                   "The pasted text is longer than a project holds in one text (64 MB).", "EditorDocument");
    // True means that the user has already been told, so the caller only has to drop the paste.
    return true;
}

void showCopyError() {
    showErrorAlert(nullptr, "CopyErrorAlert", "Error Copying",
                   "Unknown error happened while copying, hence we were unable to copy.", "EditorDocument");
}

// The table is built by the lambda on the first call and is constant afterwards. Keys are matched
// exactly, including the trailing colon that nearly all of them have; "addRecordingToDocument" has
// none. A key assigned twice would keep the later action without notice, so a new name must not
// repeat an existing one.
std::map<std::string, Action> const& actions() {
    static std::map<std::string, Action> const table = [] {
        std::map<std::string, Action> a;
        // These window methods return bool, which onRoot's signature does not accept. The result
        // is dropped here, so perform() reports true whatever the method answered.
        auto platform = [](bool (MainEditorWindow::*operation)()) -> Action {
            return [operation](EditorDocument&, MainEditorWindow& root, QAction*) { (root.*operation)(); };
        };
        a["export:"] = platform(&MainEditorWindow::exportWithSimpleDialog);
        a["exportToQuickTime:"] = platform(&MainEditorWindow::exportWithAdvancedDialog);
        a["exportCaptions:"] = platform(&MainEditorWindow::exportCaptions);
        a["exportAudioForCaptioning:"] = platform(&MainEditorWindow::exportAudioForCaptioning);
        a["shareToSharevale:"] = onRoot(&MainEditorWindow::shareToSharevale);
        a["shareToPellux:"] = onRoot(&MainEditorWindow::shareToPellux);
        a["shareToYouTube:"] = onRoot(&MainEditorWindow::shareToYouTube);
        a["exportForITunes:"] = onRoot(&MainEditorWindow::shareToITunes);
        a["saveFrameAs:"] = onRoot(&MainEditorWindow::saveFrameAs);
        a["addRecordingToDocument"] = onRoot(&MainEditorWindow::activateRecorder);
        a["importFile:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            root.importSourcesAskUser();
        };

        a["delete:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) { root.deleteCmd(false); };
        a["rippleDelete:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) { root.deleteCmd(true); };
        a["cut:"] = [](EditorDocument& document, MainEditorWindow& root, QAction*) {
            // Copying has to come before the delete, while the selected media are still in place
            // to be copied.
            DocumentMenuActions::copy(document);
            cutStep(root, false);
        };
        a["rippleCut:"] = [](EditorDocument& document, MainEditorWindow& root, QAction*) {
            DocumentMenuActions::copy(document);
            cutStep(root, true);
        };
        a["revertDocumentToSaved:"] = [](EditorDocument& document, MainEditorWindow&, QAction*) {
            DocumentMenuActions::revertToSaved(document);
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
            // The splitter is given the selection itself in addition to being applied to it, so it
            // does not fit asOperator, which passes only the project and the playhead.
            SelectedObjectSplitter splitter(root.project(), root.playheadTime(), root.selection());
            root.applyOperatorToSelectedObjects(splitter, {});
        };
        a["trimStartToPlayhead:"] = asOperator<SelectedObjectStartTrimmer>();
        a["trimEndToPlayhead:"] = asOperator<SelectedObjectEndTrimmer>();
        a["extendFrameToPlayhead:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            // An operation on the selected media, not a visitor of selected objects, and therefore
            // passed to applyOperationToSelectedMedia and not built by asOperator.
            SelectedObjectExtendFrameToPlayhead operation(root.project(), root.playheadTime());
            root.applyOperationToSelectedMedia(operation);
        };
        a["separateAudioVideo:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            // The operation is built inside the named edit, so everything it does, from its
            // construction on, falls within the step that gets the name.
            asNamedStep(root, "Separate Audio and Video", [&root] {
                SeparateMediaOperation operation(root.project(), root.selection());
                root.applyOperationToSelectedMedia(operation);
            });
        };
        a["addCaptions:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            // The helper decides which operations to run and hands each to the callback, which
            // applies it to this window's selection. Unlike removing captions, adding them is not
            // wrapped in asNamedStep here.
            addCaptionsToSelectedMedia(
                root.project(),
                [&root](SelectedMediaOperation& operation) { root.applyOperationToSelectedMedia(operation); },
                &root);
        };
        a["removeCaptions:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            asNamedStep(root, "Remove Captions", [&root] {
                removeCaptionsFromSelectedMedia(root.project(), root.selection(),
                                                [&root](SelectedMediaOperation& operation) {
                                                    root.applyOperationToSelectedMedia(operation);
                                                });
            });
        };
        a["newTextObject:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            // The empty string starts a text object without content; pasting goes through
            // pasteText instead.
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
        // Two action names lead to the same toggle, so "adjustCanvas:" also leaves canvas mode
        // when it is already on.
        a["adjustCanvas:"] = onRoot(&MainEditorWindow::toggleCanvasMode);
        a["toggleCaptions:"] = onRoot(&MainEditorWindow::toggleCaptions);
        a["toggleRendering:"] = onRoot(&MainEditorWindow::toggleRendering);
        a["increaseTrackHeights:"] = onRoot(&MainEditorWindow::increaseTrackHeights);
        a["decreaseTrackHeights:"] = onRoot(&MainEditorWindow::decreaseTrackHeights);

        // The map is a temporary that ends with the loop, and the bindings only refer into it. The
        // capture "category = category" therefore copies the string into the action, which lives
        // as long as the table.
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
        // Kept out of the loop above because audio effects have a window method of their own and
        // no category string.
        a["showAudioFXAssets:"] = onRoot(&MainEditorWindow::showAudioEffects);

        // Adds one action for each entry of effects(), so a new effect needs a line only in that
        // table. The name is copied into the action, and the edit delegate is looked up when the
        // action runs.
        for (DocumentMenuActions::Effect const& effect : DocumentMenuActions::effects())
            a[effect.action] = [name = effect.name](EditorDocument&, MainEditorWindow& root, QAction*) {
                if (EditDelegate* delegate = root.editDelegate())
                    delegate->addEffectWithName(name);
            };
        // Developer test actions.
        a["testAddArrow:"] = [](EditorDocument& document, MainEditorWindow&, QAction*) {
            // Works on the document's project directly and does not use the window.
            TestMenuUtil::addArrow(document.project());
        };
        a["loadDefaultMedia:"] = onRoot(&MainEditorWindow::loadDefaultMedia);
        a["showXMLOfSelectedMedia:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            VtLog::info("xml = ", root.xmlOfSelectedMedia());
        };
        a["extendEndFrame:"] = [](EditorDocument& document, MainEditorWindow&, QAction*) {
            DocumentMenuActions::extendEndFrame(document);
        };
        a["testClipSpeedDouble:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            // The argument is the inverse of the speed in the action's name: double speed passes
            // 0.5 and half speed passes 2.0.
            root.testClipSpeed(0.5);
        };
        a["testClipSpeedHalf:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            root.testClipSpeed(2.0);
        };
        a["testClipSpeedRandom:"] = [](EditorDocument&, MainEditorWindow& root, QAction*) {
            // Scales rand() to a factor from 0.1 to about 10, given a RAND_MAX of 2147483647: 0
            // gives 0.1, and 1073741824 gives 0.5 * 9.9 + 0.1 = 5.05. The lower bound keeps the
            // factor from being 0.
            float const factor = float(std::rand()) * float(1.0 / 2147483648.0) * 9.9f + 0.1f;
            char text[32];
            std::snprintf(text, sizeof text, "%2.3f", double(factor));
            // The factor is logged before it is applied, so that a run with an odd result can be
            // repeated by hand; the text shows three decimals, whereas the clip gets the unrounded
            // value.
            VtLog::info("Clip Speed Random: ", text);
            root.testClipSpeed(double(factor));
        };
        // These two need the menu item's descriptor and do nothing but log an error without it;
        // the two custom actions after them work with a null item.
        a["addAnimation:"] = describedAction(false);
        a["addAudioFXAction:"] = describedAction(true);
        a["addCustomAction:"] = customAction(false);
        a["addCustomAudioAction:"] = customAction(true);
        a["addAutoframeAction:"] = onRoot(&MainEditorWindow::addAutoframeAction);
        a["applyAutoframe:"] = onRoot(&MainEditorWindow::applyAutoframe);
        return a;
    }();
    return table;
}

} // namespace

// Pairs each effect action with the name handed to the edit delegate. actions() reads this table
// while its own is being built, so the initializer here must not call actions(), which would enter
// a static that is still under construction.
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

bool DocumentMenuActions::isDocumentAction(std::string const& action) {
    // Tells only that the name is known. Whether the action can run also depends on the window and
    // its project, which perform() checks.
    return actions().count(action) != 0;
}

std::vector<std::string> DocumentMenuActions::actionNames() {
    std::vector<std::string> names;
    // The names come out in the map's sorted order, not in the order in which the table or a menu
    // lists them.
    for (auto const& [name, action] : actions())
        names.push_back(name);
    return names;
}

bool DocumentMenuActions::perform(EditorDocument& document, std::string const& action, QAction* sender) {
    // The end iterator is checked below, together with the window and its project, before anything
    // is called. Entries rely on this: they use the window without a check, and several use its
    // project too.
    auto const found = actions().find(action);
    MainEditorWindow* root = document.mainEditorWindow();
    if (found == actions().end() || !root || !root->project())
        return false;
    // The sender may be null; only the actions made by describedAction look at it. True then means
    // that the action was called, not that it changed something.
    found->second(document, *root, sender);
    return true;
}

void DocumentMenuActions::copy(EditorDocument& document) {
    MainEditorWindow* root = document.mainEditorWindow();
    if (!root)
        return;
    std::shared_ptr<VtMediaLib::Clipping> clipping;
    try {
        // Only failures derived from std::exception are turned into an alert here; anything else
        // passes on to the caller.
        clipping = root->copyCmd();
    } catch (std::exception const& exception) {
        VtLog::error("uncaught copy exception: ", exception.what());
        showCopyError();
        // Leaving here skips recordCopy, so a failed copy does not replace what was recorded by an
        // earlier one.
        return;
    }
    // The source project is recorded with the clipping, because a later paste may happen in
    // another project and passes both on to pasteClipping.
    ClippingPasteboard::recordCopy(std::move(clipping), document.project());
}

void DocumentMenuActions::paste(EditorDocument& document) {
    MainEditorWindow* root = document.mainEditorWindow();
    if (!root)
        return;
    QClipboard* clipboard = QApplication::clipboard();
    // The three cases that read data do so without a null check. They count on pasteSource naming
    // them only when there is data on the clipboard.
    QMimeData const* data = clipboard ? clipboard->mimeData() : nullptr;
    switch (ClippingPasteboard::pasteSource(data)) {
    case ClippingPasteboard::PasteSource::Clipping:
        // The clipping stays held, so that it can be pasted again, here or in another project.
        root->pasteClipping(CurrentClipping::globalCurrentClipping,
                            CurrentClipping::globalCurrentClippingSourceProject, false);
        return;
    // A text pasted makes a new text, but the user pasted: the step is named so.
    case ClippingPasteboard::PasteSource::RichText: {
        QByteArray const bytes = data->data(ClippingPasteboard::richTextType);
        // Built from pointer and length, not from a C string, so that a zero byte in the data does
        // not cut the text short.
        std::string const text(bytes.constData(), std::size_t(bytes.size()));
        if (!refusesLongText(document, text))
            asNamedStep(*root, "Paste", [&] { root->pasteText(text); });
        return;
    }
    case ClippingPasteboard::PasteSource::PlainText: {
        std::string const text = plainTextAsRichText(data->text().toStdString(),
                                                     QApplication::font("QMenuBar").family().toStdString());
        if (!refusesLongText(document, text))
            asNamedStep(*root, "Paste", [&] { root->pasteText(text); });
        return;
    }
    case ClippingPasteboard::PasteSource::TiffImage: {
        QByteArray const bytes = data->data(ClippingPasteboard::tiffType);
        // The clipboard's type is not passed on: pasteImage finds the format from the bytes
        // themselves. The path it returns is of no use here, and a failure has already been shown
        // to the user.
        pasteImage(document, std::string(bytes.constData(), std::size_t(bytes.size())));
        return;
    }
    default:
        return;
    }
}

void DocumentMenuActions::revertToSaved(EditorDocument& document) {
    // Nothing is asked when there is nothing to go back to.
    if (!document.validateRevertToSaved())
        return;
    QMessageBox box(QMessageBox::Warning, QString(),
                    QString::fromStdString(
                        Localizer::localizeString("Do you want to revert to the version of \u201c" +
                                                      document.displayName() + "\u201d that was saved last?",
                                                  "EditorDocument")),
                    QMessageBox::NoButton, document.window());
    box.setObjectName("RevertToSavedAlert");
    box.setInformativeText(QString::fromStdString(
        Localizer::localizeString("The changes made since then will be lost.", "EditorDocument")));
    QPushButton* const revert = box.addButton(QString::fromStdString(Localizer::localizeString("Revert", "")),
                                              QMessageBox::AcceptRole);
    QPushButton* const cancel = box.addButton(QString::fromStdString(Localizer::localizeString("Cancel", "")),
                                              QMessageBox::RejectRole);
    // Return reverts, as the user chose the item to; Escape keeps the changes.
    box.setDefaultButton(revert);
    // Set explicitly, so that Escape makes clickedButton() return cancel and the check below
    // leaves the document alone.
    box.setEscapeButton(cancel);
    prepareAlert(box);
    box.exec();
    // The document is validated a second time because exec() runs an event loop, and its state may
    // have changed while the alert was open.
    if (box.clickedButton() != revert || !document.validateRevertToSaved())
        return;
    VeltranoZuDocController* const controller = VeltranoZuDocController::sharedDocumentController();
    DocumentError error;
    // A missing controller is handled like a failed reopening, since it is the controller that
    // supplies the type to open with. The test for it stands first, so that it is not dereferenced
    // when null.
    if (!controller ||
        !document.revertToContentsOfURL(document.currentSavePath, controller->defaultType(), &error)) {
        VtLog::error("The project could not go back to its package ", document.currentSavePath);
        showErrorAlert(document.window(), "RevertErrorAlert", "Error Reverting",
                       "The project could not be opened again from its package.", "EditorDocument");
    }
}

std::string DocumentMenuActions::plainTextAsRichText(std::string const& text, std::string const& fontFamily) {
    // Escapes one UTF-16 unit at a time. Backslash and braces are rich text's own syntax, so "a{b"
    // becomes "a\{b". Other control characters than the line feed, tab and carriage return among
    // them, match no branch and are dropped; "\r\n" therefore gives a single \par.
    auto const escaped = [](QString const& from) {
        std::string out;
        for (QChar const c : from) {
            char16_t const u = c.unicode();
            // This test has to precede the range test for printable characters, which would let
            // the three through unescaped.
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += char(u);
            } else if (u == '\n') {
                // The line feed after \par also ends the control word, so that a letter following
                // it is not read as part of the word.
                out += "\\par\n";
            } else if (u >= 0x20 && u < 0x80) {
                out += char(u);
            } else if (u >= 0x80) {
                // Signed 16 bits, as rich text counts them, with "?" for readers without Unicode.
                out += "\\u" + std::to_string(int(static_cast<std::int16_t>(u))) + "?";
            }
        }
        return out;
    };
    // White text at 15 points (half points in rich text), in the menu bar's font.
    return "{\\rtf1\\ansi\\ansicpg1252\\uc1{\\fonttbl\\f0\\fnil " +
           escaped(QString::fromStdString(fontFamily)) +
           ";}{\\colortbl;\\red255\\green255\\blue255;}\\f0\\fs30\\cf1 " +
           escaped(QString::fromStdString(text)) + "}";
}

std::string DocumentMenuActions::pastedImageExtension(std::string const& imageBytes) {
    // fromRawData does not copy: the array points into imageBytes, which must stay alive and
    // unchanged while the buffer is read. It does so for the whole of this call.
    QByteArray const bytes = QByteArray::fromRawData(imageBytes.data(), qsizetype(imageBytes.size()));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format comes from the content, not from a file name. Bytes that no installed image
    // plugin recognizes give an empty string, which pasteImage treats as a failure.
    std::string const format = QImageReader::imageFormat(&buffer).toLower().toStdString();
    // Maps the short spellings to the long ones, so that a format has one extension whichever name
    // the reader reports; others, such as "png", pass unchanged.
    if (format == "jpg")
        return "jpeg";
    if (format == "tif")
        return "tiff";
    return format;
}

std::string DocumentMenuActions::pasteImage(EditorDocument& document, std::string const& imageBytes) {
    MainEditorWindow* root = document.mainEditorWindow();
    EditorDocument::ProjectPtr const project = document.project();
    std::string const extension = pastedImageExtension(imageBytes);
    std::shared_ptr<VeltranoProject> const owner =
        project ? VeltranoProject::veltranoProjectForProject(project) : nullptr;
    // A folder is only asked for when there is both an owner to hold the file and a known
    // extension. In the other cases it stays empty, and so does the path, which leads to the error
    // branch below.
    std::string const folder = owner && !extension.empty()
                                   ? PromisedFileHandler::tempMediaDirectoryForProject(*owner)
                                   : std::string();
    std::string path;
    // The name is made unique within the folder, so that a second pasted PNG does not overwrite
    // the first "PastedImage.png", which the project may still use.
    if (!folder.empty())
        path = (std::filesystem::path(folder) /
                PromisedFileHandler::uniqueNameForFile("PastedImage." + extension, folder))
                   .string();
    // An empty path stands for every earlier failure: no project, no owner, unknown format or no
    // folder. They share this one exit, its alert and the empty return value.
    if (path.empty() || !PackageFiles::writeFileAtomically(path, imageBytes)) {
        // Without its file the import cannot follow: the paste ends here.
        VtLog::error("The pasted image could not be written into ", folder);
        showPasteImageError(document);
        return std::string();
    }
    // project is not null here, although it is not tested: a path needs a folder, a folder an
    // owner, and an owner a project. Without a window the file is still written and its path
    // returned, but nothing is placed on the timeline.
    if (root)
        root->addFileAtPlayhead(path, imageTicks(*project), false, true);
    return path;
}

void DocumentMenuActions::addAnimation(EditorDocument& document, DescriptionRef const& description,
                                       bool audio) {
    MainEditorWindow* root = document.mainEditorWindow();
    if (!root || !root->project())
        return;
    auto const project = root->project();
    // An action lasts at least one tick, however short the preferred length.
    long long const duration = std::max(EditorMenuValidator::actionTicks(*project), 1LL);
    // Sound actions and visual ones live in separate bins of the project; the same flag picks the
    // step's name further down.
    auto const bin = audio ? project->audioActionBin() : project->actionBin();
    long long const playhead = root->playheadTime();
    // Without a description the visitor makes the empty one of a custom action.
    std::optional<SelectedObjectCustomActionAdder> adder;
    if (description)
        adder.emplace(project, bin, description, playhead, duration);
    else
        adder.emplace(project, bin, playhead, duration);
    auto const history = project->commandHistory();
    // Remembered to learn afterwards whether a step was added. The visitor may find nothing in the
    // selection to act on, and naming the newest step then would rename an earlier edit of the
    // user's.
    auto const top = history->getCurrentUndoStackTop();
    root->applyOperatorToSelectedObjects(*adder, {});
    // The Edit menu names the step when anything was added.
    if (history->getCurrentUndoStackTop() != top)
        StepNames::nameNewestStep(
            *history, Localizer::localizeString(audio ? "Add Audio Action" : "Add Animation", "Undo"));
}

void DocumentMenuActions::importSource(EditorDocument& document, std::string const& path) {
    MainEditorWindow* root = document.mainEditorWindow();
    VtLog::info("Trying to import ", path);
    // importSources wants a place for its count; the number is not used here. Without a window
    // only the log line is produced.
    int imported = 0;
    if (root)
        root->importSources({path}, imported);
}

void DocumentMenuActions::extendEndFrame(EditorDocument& document) {
    MainEditorWindow* root = document.mainEditorWindow();
    // The window and its selection are checked here because this method can also be called
    // directly, without the checks in perform().
    if (!root || !root->selection())
        return;
    EditorDocument::ProjectPtr const project = document.project();
    // Each clip its own undo step; a clip that cannot be extended ends the run with a message, the
    // clips before it keeping their extension.
    for (auto const& clip : root->selection()->selectedVisualMediaList(false)) {
        try {
            auto const range = clip->trackRange();
            // The position is the tick just past the clip's last one: a clip that starts at 100
            // and lasts 50 ticks is extended at 150. The range is read anew for each clip, after
            // the clips before it have been extended.
            project->execute(VtMediaLib::ExtendFrameCmd::create(clip, range.start() + range.duration(),
                                                                kExtendEndFrameTicks));
        } catch (std::exception const& error) {
            VtLog::error("extendEndFrame: ", error.what());
            showErrorAlert(document.window(), "ExtendEndFrameErrorAlert", "Unexpected Error",
                           "Unable to perform operation.", "");
            // Returning here, not continuing, means that one alert is shown at most, however many
            // of the remaining clips would fail as well.
            return;
        }
    }
}

namespace {

// Clips an undo or redo takes off their tracks leave the selection.
void afterUndoRedo(EditorDocument& document) {
    // Must run after the history has moved, since only then is it known which clips are off their
    // tracks. Left in the selection, they would be handed to the next edit.
    if (MainEditorWindow* root = document.mainEditorWindow())
        root->deselectOffTrackMedia();
}

} // namespace

void DocumentMenuActions::undo(EditorDocument& document) {
    VeltranoZuUndoManager* undo = document.undoManager();
    // A document without an undo manager or with an empty history is left alone, its selection
    // included.
    if (!undo || !undo->canUndo())
        return;
    undo->undo();
    afterUndoRedo(document);
}

void DocumentMenuActions::redo(EditorDocument& document) {
    VeltranoZuUndoManager* undo = document.undoManager();
    // Mirrors undo(): a redo can take clips off their tracks too, for example when it repeats a
    // delete, so the selection is cleaned up in the same way.
    if (!undo || !undo->canRedo())
        return;
    undo->redo();
    afterUndoRedo(document);
}

} // namespace VtEditor
