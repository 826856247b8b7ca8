/*
 * Builds a project window's menus from two static tables and keeps each item's enabled state true
 * to the document and the application delegate. The constructor turns the tables into menus and
 * actions, and the action name stored as an item's object name is the key by which it is later
 * looked up, validated and performed. Every path to a command, whether an opening menu, a pressed
 * shortcut or a trigger from code, goes through validate(), and perform() then routes the name to
 * the document's commands or to the delegate. The recent projects are the exception: they go
 * straight to the delegate.
 */
#include "editor/qt/application/VeltranoZuMenuBar.h"

#include "editor/qt/application/CanvasResizingModeMenuValidator.h"
#include "editor/qt/application/DocumentMenuActions.h"
#include "editor/qt/application/RecentProjects.h"
#include "editor/qt/application/VeltranoZuAppDelegate.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/assetBin/ActionDescriptor.h"
#include "editor/qt/assetBin/AssetBinController.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/plugins/AssetProviderProtocol.h"
#include "editor/qt/plugins/PluginLoader.h"
#include "editor/qt/util/ClippingPasteboard.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
// The editor window's header reads its marker title editor inline.
#include "editor/core/project/VeltranoZuUndoManager.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "vtlog/Log.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <functional>

namespace VtEditor {

// The table is built once, on the first call, and its order is the menu order: a menu is made when
// its path is first met, so the first item of a new menu also decides where that menu stands in
// the bar. The entries are plain char pointers, so whatever they point to has to live as long as
// the table.
std::vector<VeltranoZuMenuBar::Item> const& VeltranoZuMenuBar::items() {
    static std::vector<Item> const table = [] {
        std::vector<Item> t = {
            {"&File", "&New Project", "newDocument:", "Ctrl+N"},
            {"&File", "&Open Project...", "openDocument:", "Ctrl+O"},
            {"&File", nullptr, nullptr, nullptr},
            {"&File", "New Recording...", "addRecording:", "Ctrl+Shift+N"},
            {"&File", "&Import Media...", "importFile:", "Ctrl+I"},
            {"&File", nullptr, nullptr, nullptr},
            {"&File", "&Close", "performClose:", "Ctrl+W"},
            {"&File", "&Save", "saveDocument:", "Ctrl+S"},
            {"&File", "Save &As...", "saveDocumentAs:", "Ctrl+Shift+S"},
            {"&File", "Re&vert to Saved", "revertDocumentToSaved:", ""},
            {"&File", nullptr, nullptr, nullptr},
            {"&File", "&Export...", "export:", "Ctrl+E"},
            {"&File", "Export with Advanced Settings...", "exportToQuickTime:", "Ctrl+Shift+E"},
            {"&File", "Export Captions...", "exportCaptions:", ""},
            {"&File", "Export Audio for Captioning...", "exportAudioForCaptioning:", ""},
            {"&File", "Save &Frame As...", "saveFrameAs:", ""},
            {"&File/S&hare", "Sharevale...", "shareToSharevale:", ""},
            {"&File/S&hare", "YouTube...", "shareToYouTube:", ""},
            {"&File/S&hare", "Lecture Server...", "shareToPellux:", ""},
            {"&File", nullptr, nullptr, nullptr},
            {"&File", "&Quit", "terminate:", "Ctrl+Q"},

            {"&Edit", "&Undo", "undo:", "Ctrl+Z"},
            {"&Edit", "&Redo", "redo:", "Ctrl+Shift+Z"},
            {"&Edit", nullptr, nullptr, nullptr},
            {"&Edit", "Cu&t", "cut:", "Ctrl+X"},
            {"&Edit", "&Copy", "copy:", "Ctrl+C"},
            {"&Edit", "&Paste", "paste:", "Ctrl+V"},
            {"&Edit", "Paste &Effects", "pasteFilters:", "Ctrl+Alt+V"},
            // The Delete key itself belongs to the editor's own key handling (the canvas, the markers).
            {"&Edit", "&Delete", "delete:", ""},
            {"&Edit", "R&ipple Delete", "rippleDelete:", "Ctrl+Backspace"},
            {"&Edit", "Ripple Cut", "rippleCut:", "Ctrl+Shift+X"},
            {"&Edit", nullptr, nullptr, nullptr},
            {"&Edit", "Select &All", "selectAll:", "Ctrl+A"},
            {"&Edit", "Dese&lect All", "deselectAll:", "Ctrl+Shift+A"},
            {"&Edit", "Select Preceding Clip", "selectPrecedingMedia:", ""},
            {"&Edit", "Select Succeeding Clip", "selectSucceedingMedia:", ""},
            {"&Edit", "Select to End", "selectToEndOfMedias:", ""},
            {"&Edit", "Select to Beginning", "selectToBeginningOfMedias:", ""},
            {"&Edit", nullptr, nullptr, nullptr},
            {"&Edit", "&Split Selected Clips at Playhead", "splitSelectedMediaAtPlayhead:", "Ctrl+T"},
            {"&Edit", "Split All Clips at Playhead", "splitAllMediaAtPlayhead:", "Ctrl+Shift+T"},
            {"&Edit", "Trim Start to Playhead", "trimStartToPlayhead:", "Ctrl+["},
            {"&Edit", "Trim End to Playhead", "trimEndToPlayhead:", "Ctrl+]"},
            {"&Edit", "Extend Frame to Playhead", "extendFrameToPlayhead:", ""},
            {"&Edit", "Separate Audio and Video", "separateAudioVideo:", ""},
            {"&Edit", nullptr, nullptr, nullptr},
            {"&Edit", "Add Te&xt", "newTextObject:", "Ctrl+Shift+K"},
            {"&Edit", "Add &Marker", "addTOCEntry:", "Ctrl+M"},
            {"&Edit", "Add Marker to Clip", "addTOCEntryToMedia:", "Ctrl+Shift+M"},
            {"&Edit", "Add Captions", "addCaptions:", ""},
            {"&Edit", "Remove Captions", "removeCaptions:", ""},
            {"&Edit", nullptr, nullptr, nullptr},
            {"&Edit", "Pre&ferences...", "showPrefs:", "Ctrl+,"},
        };
        // "addFXCursorLeftClickRings:" is shown as "Cursor Left Click Rings".
        static std::vector<std::string> effectTitles;
        // The title is cut from the action name: substr(5, size - 6) drops the five letters
        // "addFX" and the closing colon, leaving "CursorLeftClickRings", and a space goes before
        // each capital but the first. An effect's action therefore has to keep the "addFX...:"
        // form. Capitals in a row would each be set apart, "HDR" becoming "H D R".
        for (DocumentMenuActions::Effect const& effect : DocumentMenuActions::effects()) {
            std::string title;
            for (char c : effect.action.substr(5, effect.action.size() - 6)) {
                if (std::isupper(static_cast<unsigned char>(c)) && !title.empty())
                    title += ' ';
                title += c;
            }
            effectTitles.push_back(title);
        }
        // A second loop, because the items keep c_str() pointers into effectTitles: a push_back
        // that grows the vector may move its strings and leave earlier pointers dangling. The
        // pointers are taken once the last title is in, and the vector is static so that they
        // outlast this lambda. The action pointers lead into the strings of effects(), which must
        // stay in place too.
        for (std::size_t i = 0; i < DocumentMenuActions::effects().size(); ++i)
            t.push_back({"Effe&cts/Add Effect", effectTitles[i].c_str(),
                         DocumentMenuActions::effects()[i].action.c_str(), ""});
        // Kept apart from the first list so that the effect items land between the Edit menu and
        // the rest. "Effe&cts" is thereby first met right after "&Edit" and takes its place there
        // in the bar.
        std::vector<Item> const rest = {
            // The two menus go on with an item per animation or sound action descriptor.
            {"Effe&cts/Add &Animation", "Custom Animation", "addCustomAction:", ""},
            {"Effe&cts/Add &Animation", nullptr, nullptr, nullptr},
            {"Effe&cts/Add A&udio Action", "Custom Audio Action", "addCustomAudioAction:", ""},
            {"Effe&cts/Add A&udio Action", nullptr, nullptr, nullptr},
            {"Effe&cts", "Add Zoom and Pan", "addAutoframeAction:", ""},
            {"Effe&cts", "Apply Automatic Zoom and Pan", "applyAutoframe:", ""},
            {"Effe&cts/Remove", "All Animations", "removeVideoAllActions:", ""},
            {"Effe&cts/Remove", "All Audio Actions", "removeAudioAllActions:", ""},
            {"Effe&cts/Remove", "All Zoom and Pan", "removeRecordingAllActions:", ""},
            {"Effe&cts/Remove", "All Video Effects", "removeVideoAllFilters:", ""},
            {"Effe&cts/Remove", "All Audio Effects", "removeAudioAllFilters:", ""},
            {"Effe&cts/Remove", "All Video Transitions", "removeVideoAllTransitions:", ""},
            {"Effe&cts/Remove", "All Audio Transitions", "removeAudioAllTransitions:", ""},
            {"Effe&cts/Remove", "All Cursor Effects", "removeAllCursorFX:", ""},

            {"&View", "Zoom &In Timeline", "timelineZoomIn:", "Ctrl+="},
            {"&View", "Zoom &Out Timeline", "timelineZoomOut:", "Ctrl+-"},
            {"&View", "Zoom Timeline to &Fit", "timelineZoomToFit:", "Ctrl+0"},
            {"&View", nullptr, nullptr, nullptr},
            {"&View", "Zoom In Canvas", "previewZoomIn:", "Ctrl+Shift+="},
            {"&View", "Zoom Out Canvas", "previewZoomOut:", "Ctrl+Shift+-"},
            {"&View", "Canvas at 100%", "previewZoomTo100Percent:", "Ctrl+1"},
            {"&View", "Fit Canvas in Preview", "previewZoomToFitPreview:", "Ctrl+Shift+0"},
            {"&View", nullptr, nullptr, nullptr},
            {"&View", "Media &Bin", "toggleAssetBin:", "Ctrl+Shift+B"},
            {"&View", "&Properties", "toggleProperties:", "Ctrl+Alt+I"},
            {"&View", "&Markers", "toggleTOC:", ""},
            {"&View", "Caption &Editor", "toggleCaptionEditor:", ""},
            {"&View", "&Captions", "toggleCaptions:", ""},
            {"&View", "Live &Rendering", "toggleRendering:", ""},
            {"&View", "Canvas Resizing", "toggleCanvasMode:", ""},
            {"&View", "Adjust Canvas...", "adjustCanvas:", ""},
            {"&View", nullptr, nullptr, nullptr},
            {"&View", "Increase Track Heights", "increaseTrackHeights:", ""},
            {"&View", "Decrease Track Heights", "decreaseTrackHeights:", ""},
            {"&View/Show", "Media", "showMediaAssets:", ""},
            {"&View/Show", "Animations", "showActionAssets:", ""},
            {"&View/Show", "Annotations", "showAnnotationAssets:", ""},
            {"&View/Show", "Transitions", "showTransitionAssets:", ""},
            {"&View/Show", "Video Effects", "showVideoFXAssets:", ""},
            {"&View/Show", "Audio Effects", "showAudioFXAssets:", ""},
            {"&View/Show", "Cursor Effects", "showCursorFXAssets:", ""},

            {"&Navigate", "Jump to &Beginning", "jumpToBeginning:", "Ctrl+Home"},
            {"&Navigate", "Jump to &End", "jumpToEnd:", "Ctrl+End"},
            {"&Navigate", "&Next Edit", "jumpToNextEdit:", "Ctrl+Right"},
            {"&Navigate", "&Previous Edit", "jumpToPreviousEdit:", "Ctrl+Left"},
            {"&Navigate", "Next &Keyframe", "jumpToNextKeyframe:", "Ctrl+Alt+Right"},
            {"&Navigate", "Previous Ke&yframe", "jumpToPreviousKeyframe:", "Ctrl+Alt+Left"},
            {"&Navigate", nullptr, nullptr, nullptr},
            {"&Navigate", "First Marker", "jumpToFirstTOCEntry:", ""},
            {"&Navigate", "Last Marker", "jumpToLastTOCEntry:", ""},
            {"&Navigate", "Next Marker", "jumpToNextTOCEntry:", "Ctrl+Shift+Right"},
            {"&Navigate", "Previous Marker", "jumpToPreviousTOCEntry:", "Ctrl+Shift+Left"},

            {"&Help", "&Keyboard Shortcuts", "showKeyboardShortcuts:", ""},
            {"&Help", "&Getting Started", "showGettingStarted:", ""},
            {"&Help", "&Video Tutorials", "showVideoTutorials:", ""},
            {"&Help", "&Welcome", "showWelcomeWindow:", ""},
            {"&Help", nullptr, nullptr, nullptr},
            {"&Help", "Product &Support", "showProductSupport:", ""},
            {"&Help", "Send &Feedback", "sendFeedback:", ""},
            {"&Help", "Check for &Updates...", "checkForUpdates:", ""},
            {"&Help", nullptr, nullptr, nullptr},
            {"&Help", "Veltrano &Help", "showHelp:", "F1"},
            {"&Help", "&About Veltrano", "showZuAboutBox:", ""},
        };
        t.insert(t.end(), rest.begin(), rest.end());
        return t;
    }();
    return table;
}

// The last number is an index into the provider's action list or, when the flag is true, its audio
// effect list. The separator's -1 is not used as an index, since addDescribedItems() tests for the
// null action first. Changing the order of either provider list means changing these numbers.
std::vector<VeltranoZuMenuBar::DescribedItem> const& VeltranoZuMenuBar::describedItems() {
    // After the custom item and its separator: Fade In, Fade Out, Restore, Zoom In and Zoom Out, then
    // Spin, Center and Dim (the order of "actions.plist" and the built-in actions in the list); Lower
    // Volume and Raise Volume come after the audio effects and "Blank".
    static std::vector<DescribedItem> const table = {
        {kAnimationMenu, "addAnimation:", false, 6},      {kAnimationMenu, "addAnimation:", false, 7},
        {kAnimationMenu, "addAnimation:", false, 5},      {kAnimationMenu, "addAnimation:", false, 0},
        {kAnimationMenu, "addAnimation:", false, 1},      {kAnimationMenu, nullptr, false, -1},
        {kAnimationMenu, "addAnimation:", false, 2},      {kAnimationMenu, "addAnimation:", false, 3},
        {kAnimationMenu, "addAnimation:", false, 4},      {kAudioActionMenu, "addAudioFXAction:", true, 8},
        {kAudioActionMenu, "addAudioFXAction:", true, 9},
    };
    return table;
}

// The window becomes the QObject parent, which gives it ownership and is also how of() finds the
// menus again. The document and the delegate are kept as plain pointers: the delegate has to
// outlive this object, and documentClosed() must be called before the document goes.
VeltranoZuMenuBar::VeltranoZuMenuBar(QMainWindow& window, EditorDocument* document,
                                     VeltranoZuAppDelegate* delegate)
    : QObject(&window), m_window(&window), m_document(document), m_delegate(delegate) {
    setObjectName("VeltranoZuMenuBar");
    // The menus take over the window's own commands of the same shortcuts (save, undo): two
    // actions on one shortcut would leave it to neither.
    std::vector<QKeySequence> taken;
    // Separators have a null shortcut and items without a key an empty one, so the pointer is
    // tested before its first character.
    for (Item const& item : items())
        if (item.shortcut && *item.shortcut)
            taken.emplace_back(QString::fromUtf8(item.shortcut), QKeySequence::PortableText);
    // QWidget::actions() returns a list by value, so taking actions off the window does not
    // disturb this loop.
    for (QAction* own : window.actions())
        for (QKeySequence const& shortcut : own->shortcuts())
            if (std::find(taken.begin(), taken.end(), shortcut) != taken.end()) {
                // The whole action leaves the window even if just one of its shortcuts clashes,
                // and one clash is enough, hence the break. removeAction() does not delete it; it
                // stays with its owner.
                window.removeAction(own);
                break;
            }
    QMenuBar* bar = window.menuBar();
    bar->setObjectName("MainMenuBar");
    // A menu's path names its parents: "Effe&cts/Add Effect" is made inside "Effe&cts".
    std::function<QMenu*(QString const&)> menuFor = [&](QString const& path) {
        // This makes a null entry for a new path and keeps a reference to it. The recursive call
        // below may add the parent's entry meanwhile, which is allowed because std::map does not
        // move its elements on insertion.
        QMenu*& menu = m_menus[path.toStdString()];
        if (menu)
            return menu;
        // The last slash splits off the menu's own title: "Effe&cts/Add Effect" gives the parent
        // path "Effe&cts", made first if it is not there yet, and the title "Add Effect". The path
        // is the key with its ampersands, so a table entry that spells it differently would get a
        // second menu.
        int const slash = path.lastIndexOf('/');
        QMenu* made =
            slash < 0 ? bar->addMenu(path) : menuFor(path.left(slash))->addMenu(path.mid(slash + 1));
        made->setObjectName(path);
        // Validates just before the menu shows, so its items reflect the present selection and
        // state. Entries that open a submenu are passed over, as the submenu has its own
        // connection and validates its items when it opens itself.
        connect(made, &QMenu::aboutToShow, this, [this, made] {
            for (QAction* action : made->actions())
                if (!action->isSeparator() && !action->menu())
                    validate(action);
        });
        m_menus[path.toStdString()] = made;
        return made;
    };
    for (Item const& item : items()) {
        QMenu* menu = menuFor(QString::fromUtf8(item.menu));
        // Has to come before the lines below: a separator's action and shortcut are null as well,
        // and they would be dereferenced there.
        if (!item.title) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.title));
        // validate() and perform() read the command back from the object name, so renaming the
        // action object would cut the item off from its rule and its command.
        action->setObjectName(QString::fromUtf8(item.action));
        if (*item.shortcut)
            action->setShortcut(QKeySequence(QString::fromUtf8(item.shortcut), QKeySequence::PortableText));
        connect(action, &QAction::triggered, this, [this, action] { perform(action); });
        // One action per name: a name used twice in items() would leave the first item in its menu
        // but out of reach of action(), validateAll() and the shortcut check.
        m_actions[item.action] = action;
    }
    // This and the next call come after the loop because they look up the menus, and the Open
    // action, that it has made.
    buildRecentMenu();
    // Without a delegate or its plug-in loader the default asset provider supplies the
    // descriptors.
    addDescribedItems(m_delegate && m_delegate->pluginLoader() ? m_delegate->pluginLoader()
                                                               : AssetBinController::defaultAssetProvider());
    m_validator.setNativeWindow(&window);
    m_validator.setClipping(&CurrentClipping::globalCurrentClipping);
    m_validator.setClippingProject(&CurrentClipping::globalCurrentClippingSourceProject);
    // The callback captures the plain delegate pointer, one more reason why the delegate must
    // outlive these menus.
    if (m_delegate)
        m_validator.setSharingSetupAvailable([delegate] { return delegate->sharingSetupAvailable(); });
    // Shortcuts are validated before Qt takes them.
    qApp->installEventFilter(this);
    // Gives each item its state before any menu has been opened, so code that reads an action's
    // enabled state or title right after construction finds a proper answer.
    validateAll();
}

void VeltranoZuMenuBar::addDescribedItems(AssetProviderProtocol const* provider) {
    // Without a provider the two menus keep just their custom item and the separator after it.
    if (!provider)
        return;
    for (DescribedItem const& item : describedItems()) {
        // The qualifier is needed: the local variable is already in scope in its own initializer
        // and would hide the method of the same name.
        QMenu* menu = this->menu(item.menu);
        if (!menu)
            continue;
        if (!item.action) {
            menu->addSeparator();
            continue;
        }
        auto const& list = item.audio ? provider->audioEffectDescriptors() : provider->actionDescriptors();
        // An index past the end of the list and a descriptor of another class both end up as null
        // here, and are handled by the one test below.
        auto const descriptor =
            item.descriptor < int(list.size())
                ? std::dynamic_pointer_cast<ActionDescriptor>(list[std::size_t(item.descriptor)])
                : nullptr;
        // An animation's item takes only a picture's action, a sound item only a sound action; a list
        // without one there (a shorter "actions.plist") leaves its item out.
        if (!descriptor ||
            descriptor->type() != (item.audio ? AssetType::audioAction : AssetType::videoAction)) {
            VtLog::warn("No ", item.audio ? "audio action" : "animation", " descriptor at ", item.descriptor,
                        " for the menu");
            continue;
        }
        QAction* action = menu->addAction(descriptor->name());
        action->setObjectName(QString::fromUtf8(item.action));
        action->setToolTip(descriptor->toolTip());
        // The description travels with the action as its data. perform() hands the whole action on
        // to DocumentMenuActions::perform(), since the name alone is the same for all animation
        // items and could not tell them apart.
        action->setData(
            QVariant::fromValue(DocumentMenuActions::DescriptionRef(descriptor->actionDescription())));
        connect(action, &QAction::triggered, this, [this, action] { perform(action); });
        // Kept in a list and not in m_actions, where eight items named "addAnimation:" would
        // overwrite one another. validateAll() therefore walks this list separately.
        m_describedActions.push_back(action);
    }
}

VeltranoZuMenuBar::~VeltranoZuMenuBar() {
    // qApp is null once the application object is gone, and then there is no filter left to
    // remove.
    if (qApp)
        qApp->removeEventFilter(this);
}

VeltranoZuMenuBar* VeltranoZuMenuBar::of(QMainWindow const* window) {
    if (!window)
        return nullptr;
    // Looks at direct children only, which suffices as the constructor makes the window the
    // parent. The class declares no Q_OBJECT, so qobject_cast could not be used to recognize it.
    for (QObject* child : window->children())
        if (auto* menus = dynamic_cast<VeltranoZuMenuBar*>(child))
            return menus;
    return nullptr;
}

QMenuBar* VeltranoZuMenuBar::menuBar() const {
    // The window is held by a QPointer, which turns null when the window is destroyed.
    return m_window ? m_window->menuBar() : nullptr;
}

QAction* VeltranoZuMenuBar::action(std::string const& name) const {
    // The name includes its colon, as in "undo:". A name that is not in the map gives null rather
    // than a new entry, which operator[] would have made.
    auto const found = m_actions.find(name);
    return found == m_actions.end() ? nullptr : found->second;
}

QMenu* VeltranoZuMenuBar::menu(std::string const& title) const {
    // The key is the full path as the table writes it, "Effe&cts/Remove" and not "Remove".
    auto const found = m_menus.find(title);
    return found == m_menus.end() ? nullptr : found->second;
}

std::vector<QAction*> VeltranoZuMenuBar::actions() const {
    // The order is that of the map, alphabetical by action name, not the menu order.
    // "clearRecentDocuments:" is included although items() does not list it; the recent projects
    // themselves are not.
    std::vector<QAction*> all;
    for (auto const& [name, action] : m_actions)
        all.push_back(action);
    return all;
}

void VeltranoZuMenuBar::validateAll() {
    for (auto const& [name, action] : m_actions)
        validate(action);
    for (QAction* action : m_describedActions)
        validate(action);
}

// Decides the state in steps: the delegate first, for commands that are not the document's, then
// the document's rules, and last the revert command, whose own rule replaces the earlier result.
// Besides enabling the item it may change its text and shortcut, so callers should expect more
// than a query. Without a delegate every application command is off.
bool VeltranoZuMenuBar::validate(QAction* action) {
    std::string const name = action->objectName().toStdString();
    bool const documentCommand = DocumentMenuActions::isDocumentAction(name);
    // The application's commands are the delegate's to allow; saving is also the document's rule.
    bool enabled =
        documentCommand || (m_delegate && m_delegate->canPerformApplicationAction(name, m_document));
    // An application command that also has a validator rule must pass both: the delegate's consent
    // above and the rule here, which needs an open document with a window and a project.
    if (enabled && (documentCommand || EditorMenuValidator::hasRule(name))) {
        if (!m_document || !m_document->mainEditorWindow() || !m_document->project()) {
            enabled = false;
        } else if (m_document->mainEditorWindow()->canvasMode()) {
            // While the canvas is resized only saving is on.
            enabled = CanvasResizingModeMenuValidator::validateMenuItem(name, m_document);
        } else {
            // Handed over at each call, so that the rule judges the document's present window and
            // project and not those of an earlier look.
            m_validator.setDocument(m_document);
            m_validator.setMainWindow(m_document->mainEditorWindow());
            m_validator.setProject(m_document->project());
            enabled = m_validator.validateMenuItem(action);
        }
    }
    // Going back to the saved package is the document's own rule, also while the canvas is resized.
    if (name == "revertDocumentToSaved:")
        enabled = m_document && m_document->project() && m_document->validateRevertToSaved();
    // The recording command becomes the stop while the recorder records.
    if (name == "addRecording:" && m_delegate) {
        // Title and shortcut are set at every validation, so the item also changes back once the
        // recorder has stopped.
        VeltranoZuAppDelegate::RecordingItemLook const look = m_delegate->addRecordingItemLook();
        action->setText(QString::fromStdString(look.title));
        action->setShortcut(QKeySequence(QString::fromStdString(look.shortcut), QKeySequence::PortableText));
    }
    // Undo and Redo name the step they would take back or make again.
    if (name == "undo:" || name == "redo:") {
        bool const isUndo = name == "undo:";
        // Without a document or an undo manager the general titles are used, so the item does not
        // go on naming a step of a document that has closed.
        VeltranoZuUndoManager const* undo = m_document ? m_document->undoManager() : nullptr;
        std::string title =
            isUndo ? VeltranoZuUndoManager::undoMenuItemTitle() : VeltranoZuUndoManager::redoMenuItemTitle();
        if (undo)
            title = isUndo ? undo->undoTitle() : undo->redoTitle();
        // The ampersand makes the first letter the item's mnemonic, as in the table's "&Undo".
        action->setText("&" + QString::fromStdString(title));
    }
    action->setEnabled(enabled);
    return enabled;
}

void VeltranoZuMenuBar::buildRecentMenu() {
    QMenu* file = menu("&File");
    QAction* open = action("openDocument:");
    if (!file || !open)
        return;
    QList<QAction*> const fileItems = file->actions();
    // The new menu goes right after Open: with New at 0 and Open at 1 it is inserted before entry
    // 2, the separator. If nothing followed Open, the null position would make insertMenu() append
    // it.
    qsizetype const at = fileItems.indexOf(open);
    QAction* before = at >= 0 && at + 1 < fileItems.size() ? fileItems[at + 1] : nullptr;
    auto* recent =
        new QMenu(QString::fromStdString(Localizer::localizeString("Open &Recent", "filemenu")), file);
    recent->setObjectName("&File/Open &Recent");
    file->insertMenu(before, recent);
    // Registered by hand because this menu is not made by menuFor(). It also lacks that function's
    // validation on opening, which the fill step below makes up for.
    m_menus[recent->objectName().toStdString()] = recent;
    QAction* separator = recent->addSeparator();
    QAction* clear =
        recent->addAction(QString::fromStdString(Localizer::localizeString("Clear Menu", "filemenu")));
    clear->setObjectName("clearRecentDocuments:");
    connect(clear, &QAction::triggered, this, [this, clear] { perform(clear); });
    m_actions["clearRecentDocuments:"] = clear;
    // Rebuilds the entries above the fixed separator and Clear Menu. The lambda copies the
    // pointers it needs, as it lives on in the connection after this method has returned.
    auto const fill = [this, recent, separator, clear] {
        for (QAction* old : recent->actions())
            if (old != separator && old != clear) {
                recent->removeAction(old);
                // Deleted by the event loop later, so that an old item is not destroyed while one
                // of its signals is still being delivered.
                old->deleteLater();
            }
        std::vector<std::string> const projects = m_delegate && m_delegate->recentProjects()
                                                      ? m_delegate->recentProjects()->projects()
                                                      : std::vector<std::string>();
        for (std::string const& project : projects) {
            QString const path = QString::fromStdString(project);
            QFileInfo const info(path);
            QString title = info.completeBaseName();
            // Two projects of one name are told apart by their folders.
            for (std::string const& other : projects)
                if (other != project &&
                    QFileInfo(QString::fromStdString(other)).completeBaseName() == title) {
                    // For example /a/Demo.x and /b/Demo.x become "Demo — /a" and "Demo — /b". The
                    // break is needed: the title now differs from the plain name, and the
                    // comparison is meant for the plain name.
                    title += QStringLiteral(" \u2014 ") + QDir::toNativeSeparators(info.absolutePath());
                    break;
                }
            // Doubled ampersands show as themselves, "Cut & Trim" being passed as "Cut && Trim"; a
            // single one would be taken as a mnemonic mark. It is done last so that the folder
            // added above is covered and the comparison sees the real name.
            auto* item = new QAction(title.replace('&', QStringLiteral("&&")), recent);
            item->setObjectName("openRecentProject:");
            item->setData(path);
            item->setToolTip(path);
            item->setStatusTip(path);
            // Calls the delegate directly, without perform() and its validation, because these
            // items are in no table. The path is captured by value, as the list it comes from ends
            // with this call.
            connect(item, &QAction::triggered, this, [this, project] {
                if (m_delegate)
                    m_delegate->openRecentProject(project);
            });
            // Inserting each item before the separator keeps the order of the recent projects
            // list.
            recent->insertAction(separator, item);
        }
        separator->setVisible(!projects.empty());
        validate(clear);
    };
    // Filled once now, so the menu has its entries before it is first opened.
    fill();
    connect(recent, &QMenu::aboutToShow, this, fill);
}

void VeltranoZuMenuBar::trigger(QAction* action) {
    // The fired action reaches perform() through its triggered signal and is validated there a
    // second time. A null action is ignored, so the result of action() can be passed in unchecked.
    if (action && validate(action))
        action->trigger();
}

void VeltranoZuMenuBar::perform(QAction* action) {
    // Whatever fired the item (its menu, its key, a toolbar or a script's trigger), the rule decides
    // now, on the window as it stands: an item left enabled by an earlier look (the key pressed again
    // before the first press's edit showed) must not run what its menu would grey.
    if (!validate(action)) {
        VtLog::info("VeltranoZuMenuBar: ", action->objectName().toStdString(), " refused: not possible now");
        QApplication::beep();
        return;
    }
    std::string const name = action->objectName().toStdString();
    // The name alone decides who runs the command. validate() has already refused a document
    // command without a document, so the test for one below is a second guard.
    if (DocumentMenuActions::isDocumentAction(name)) {
        if (m_document)
            DocumentMenuActions::perform(*m_document, name, action);
    } else if (m_delegate) {
        // The document may be null here, since commands such as "newDocument:" can be allowed
        // without one.
        m_delegate->performApplicationAction(name, m_document);
    }
}

bool VeltranoZuMenuBar::eventFilter(QObject* watched, QEvent* event) {
    // Before Qt takes a shortcut, the items it would run are validated: only those, as a key press
    // must not wait for every rule.
    // With no widget holding the keyboard (the canvas's text editor just gave it up) the window's own
    // platform window is asked.
    auto const ours = [&] {
        // The filter sits on the application and sees the events of all its objects, so those of
        // other project windows are sorted out here. isWidgetType() has to be asked before the
        // cast.
        return (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_window.data()) ||
               (watched->isWindowType() && m_window->windowHandle() == watched);
    };
    // The cheap type test comes first because every event passes through here, and m_window is
    // tested before ours(), which dereferences it.
    if (event->type() == QEvent::ShortcutOverride && m_window && ours()) {
        QKeyCombination const combination = static_cast<QKeyEvent*>(event)->keyCombination();
        QKeySequence const pressed(combination);
        // A key held with Shift reaches us as the character it types (")" for Ctrl+Shift+0, "_" for
        // Ctrl+Shift+-), which Qt still matches to the item's shortcut: every item whose shortcut
        // holds the same modifiers is validated then.
        bool const shifted = combination.keyboardModifiers().testFlag(Qt::ShiftModifier);
        // Ctrl+Shift+0 may arrive as Ctrl+Shift+")": no shortcut equals it, but
        // "previewZoomToFitPreview:" has the same modifiers and is validated, along with the other
        // Ctrl+Shift items such as "saveDocumentAs:". The count test guards shortcut[0], as an
        // item without a key has an empty sequence. The described items have no shortcuts and need
        // no look.
        for (auto const& [name, action] : m_actions) {
            QKeySequence const shortcut = action->shortcut();
            if (shortcut == pressed || (shifted && shortcut.count() == 1 &&
                                        shortcut[0].keyboardModifiers() == combination.keyboardModifiers()))
                validate(action);
        }
    }
    // The base class returns false, so the event goes on to its receiver; the filter updates the
    // items and does not consume the key.
    return QObject::eventFilter(watched, event);
}

} // namespace VtEditor
