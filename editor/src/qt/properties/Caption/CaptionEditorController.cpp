/*
 * Runs the floating window in which captions are edited, played, split, merged and retimed, one at
 * a time. The current caption is an index into a list supplied by the range finder;
 * setCaptionIndex saves the text of the old caption, moves the index and lets reconfigureUI load
 * text and slider limits from the model. Edits travel the other way as project commands, text
 * through saveChangesToKeyframe and durations through setDuration, and model changes come back
 * through observerUpdate. Playing uses the shared playhead and play state, with an observer that
 * stops or repeats at the caption's end. The controller frees itself through the event loop once
 * the editor closes or its window is destroyed.
 */
#include "editor/qt/properties/Caption/CaptionEditorController.h"

#include "actionlib/ZuProject.h"
#include "editor/qt/application/DocumentMenuActions.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/application/VeltranoZuMenuBar.h"
#include "editor/qt/dialogs/CaptionSettingsController.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/documents/UndoAdapter.h"
#include "editor/qt/properties/Caption/CaptionEditorView.h"
#include "editor/qt/util/AttributedStrings.h"
#include "editor/qt/util/LocalizedText.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
// The editor window's header reads its marker title editor inline.
#include "editor/core/commands/MergeCaptionCmd.h"
#include "editor/core/commands/SplitCaptionCmd.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Timeline.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QUndoCommand>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace VtEditor {

using VtMediaLib::CaptionData;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;
using CaptionParameter = VtMediaLib::LeftParameter<CaptionData>;

namespace {

constexpr int kWindowWidth = 380;
constexpr int kWindowHeight = 156;
// Used both to convert the stored text and as the font size of the view, so one constant keeps the
// two equal.
constexpr int kFontSize = 18;

// The dark controls of the window.
QString const kControlStyle = QStringLiteral(
    "QToolButton { color: white; background: rgba(64, 64, 64, 230); border: 1px solid rgb(85, 85, 85); "
    "border-radius: 3px; padding: 1px 4px; }"
    "QToolButton:checked, QToolButton:pressed { background: rgba(150, 20, 20, 230); }"
    "QToolButton:disabled { color: rgb(110, 110, 110); }"
    "QLabel { color: white; }");

// One step through the captions: undoing it steps back, redoing steps again. Pushing runs redo,
// which the step itself has done already.
class CaptionStepEntry : public QUndoCommand {
public:
    CaptionStepEntry(std::function<void(int)> step, int delta) : m_step(std::move(step)), m_delta(delta) {}
    void undo() override { m_step(-m_delta); }
    void redo() override {
        // QUndoStack::push calls redo at once. That first call only sets the flag, because step()
        // moves the index itself after pushing; a second move here would skip a caption.
        if (m_pushed)
            m_step(m_delta);
        m_pushed = true;
    }

private:
    std::function<void(int)> m_step;
    int m_delta;
    bool m_pushed = false;
};

QMenu* editMenuOf(QWidget* window) {
    auto* const main = qobject_cast<QMainWindow*>(window);
    if (!main || !main->menuBar())
        return nullptr;
    // The menu is found by object name, not by its visible title. The result is null when no such
    // child exists, as it is for a window that is not a QMainWindow.
    return main->menuBar()->findChild<QMenu*>(QStringLiteral("&Edit"));
}

QToolButton* makeButton(QWidget* parent, QString const& name, QString const& text, QRect const& frame) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setGeometry(frame);
    // Without a focus policy a click leaves the keyboard focus in the caption text, so typing can
    // go on after it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// ----- observers --------------------------------------------------------------------------------------

void CaptionPlayheadObserver::observerUpdate() {
    // The stop time is the first tick after the caption, so the last tick inside it already counts
    // as the end. A caption at 240 with 72 ticks stops at 312, and this acts from 311 on.
    if (m_subject->playheadTime() < m_stopTime - 1)
        return;
    if (m_repeat)
        m_controller->playCurrentCaptionRange();
    else
        m_controller->stopIfPlaying();
}

void CaptionObserver::observerUpdate() {
    m_controller->observerUpdate();
}

void SelectedObjectsObserver::observerUpdate() {
    // Only a selection without a caption key frame closes the editor. Selecting another caption,
    // as step() does, keeps it open.
    if (!m_subject->selectedCaption().keyFrame())
        m_controller->closeEditor();
}

// ----- opening ------------------------------------------------------------------------------------------

CaptionEditorController* CaptionEditorController::initWithProject(
    std::shared_ptr<ZuMediaLib::ZuProject> project, QWidget* editorWindow,
    std::shared_ptr<ZuSelectedObjects> selectedObjects,
    std::shared_ptr<VtRenderLib::SharedPlayState> playState,
    std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> captionRangeFinder, QPoint location,
    std::shared_ptr<SharedValue<bool>> enableVideoPreview, bool playSelection) {
    // Returns null when there is no caption to edit. Otherwise the caller gets a controller that
    // later deletes itself through releaseSelf, so the pointer must not be deleted by hand or
    // trusted after the editor closes.
    if (!project || !selectedObjects || !selectedObjects->selectedCaption().keyFrame())
        return nullptr;
    VeltranoZuDocController* const documents = VeltranoZuDocController::sharedDocumentController();
    EditorDocument* const document = documents ? documents->documentForWindow(editorWindow) : nullptr;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead;
    // Without a document the playhead stays null; the playing code checks for that before it moves
    // the playhead.
    if (document && document->mainEditorWindow())
        playhead = document->mainEditorWindow()->playheadData();
    return new CaptionEditorController(std::move(project), editorWindow, document, std::move(playhead),
                                       std::move(selectedObjects), std::move(playState),
                                       std::move(captionRangeFinder), location, std::move(enableVideoPreview),
                                       playSelection);
}

CaptionEditorController::CaptionEditorController(
    std::shared_ptr<ZuMediaLib::ZuProject> project, QWidget* editorWindow, EditorDocument* document,
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
    std::shared_ptr<ZuSelectedObjects> selectedObjects,
    std::shared_ptr<VtRenderLib::SharedPlayState> playState,
    std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> captionRangeFinder, QPoint location,
    std::shared_ptr<SharedValue<bool>> enableVideoPreview, bool playSelection)
    : m_parentEditorWindow(editorWindow), m_project(std::move(project)),
      m_selectedObjects(std::move(selectedObjects)), m_captionRangeFinder(std::move(captionRangeFinder)),
      m_playheadData(std::move(playhead)), m_playState(std::move(playState)),
      m_enableVideoPreview(std::move(enableVideoPreview)), m_editorDocument(document) {
    // The interface first: setting the index shows the caption in it.
    loadInterface();
    auto const selected = m_selectedObjects->selectedCaption();
    int const index = indexOfKeyframe(selected.keyFrame());
    // The selected key frame must be in the finder's list, since everything after this works by
    // index. A missing finder gives an empty list and ends here too.
    if (index < 0)
        throw std::logic_error("Keyframe not found.");
    setCaptionIndex(index);
    // Made after the first caption is shown, so the initial loading of the text happens before the
    // document is attached to the undo manager.
    m_undoAdapter = std::make_unique<UndoAdapter>(m_project);
    m_undoAdapter->undoManager()->attachTextDocument(m_textView->document());
    m_captionObserver = std::make_unique<CaptionObserver>(selected.parameter(), this);
    m_selectedObjectObserver = std::make_unique<SelectedObjectsObserver>(m_selectedObjects, this);
    awakeFromNib();
    // Centres the window on the given point and puts its lower edge 52 pixels below it. For the
    // point (500, 300) and a window of 380 by 156 the corner is x = 500 - 190 = 310, y = 300 + 52
    // - 156 = 196.
    m_window->move(location.x() - m_window->width() / 2, location.y() + 52 - m_window->height());
    if (playSelection)
        playCurrentCaptionRange();
}

void CaptionEditorController::loadInterface() {
    m_window = new QWidget(m_parentEditorWindow, Qt::Tool | Qt::FramelessWindowHint);
    m_window->setObjectName("CaptionEditor");
    m_window->setWindowTitle(localizedText("Caption Editor", "CaptionEditor"));
    m_window->setAttribute(Qt::WA_TranslucentBackground);
    // Closing must not destroy the widget: the controller still uses it and deletes it in its own
    // destructor.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->resize(kWindowWidth, kWindowHeight);
    m_window->setStyleSheet(kControlStyle);
    auto* const content = new CaptionEditorView(m_window);
    content->setGeometry(0, 0, kWindowWidth, kWindowHeight);
    m_border = new CaptionEditorBorder(content);
    m_border->setGeometry(0, 0, kWindowWidth, kWindowHeight);
    auto* const textArea = new QWidget(m_border);
    textArea->setObjectName("textArea");
    textArea->setGeometry(12, 10, kWindowWidth - 24, 88);
    auto* const controlArea = new QWidget(m_border);
    controlArea->setObjectName("controlArea");
    // 300 wide at x = 40 centres the controls, as (380 - 300) / 2 = 40.
    controlArea->setGeometry(40, 106, 300, 44);
    m_border->setTextAreaView(textArea);
    m_border->setControlAreaView(controlArea);
    m_textView = new CaptionEditorTextView(textArea);
    m_textView->setGeometry(0, 0, textArea->width(), textArea->height());
    m_PreviousCaptionButton = makeButton(controlArea, "previousCaptionButton", "<", QRect(4, 12, 24, 22));
    m_PlayCaptionButton = makeButton(controlArea, "playCaptionButton", localizedText("Play", "CaptionEditor"),
                                     QRect(30, 12, 40, 22));
    // The checked state is the repeat setting, read each time a play range is set. Qt toggles the
    // button before it emits clicked, so playCaption already sees the new state.
    m_PlayCaptionButton->setCheckable(true);
    m_NextCaptionButton = makeButton(controlArea, "nextCaptionButton", ">", QRect(72, 12, 24, 22));
    m_durationSlider = new CaptionSlider(controlArea);
    m_durationSlider->setObjectName("durationSlider");
    m_durationSlider->setGeometry(102, 12, 120, 22);
    m_durationLabel = new QLabel(controlArea);
    m_durationLabel->setObjectName("durationLabel");
    m_durationLabel->setGeometry(226, 12, 40, 22);
    m_gearButton = makeButton(controlArea, "gearButton", "...", QRect(268, 12, 28, 22));
    connect(m_PreviousCaptionButton, &QToolButton::clicked, this, [this] { previousCaption(); });
    connect(m_NextCaptionButton, &QToolButton::clicked, this, [this] { nextCaption(); });
    connect(m_PlayCaptionButton, &QToolButton::clicked, this, [this] { playCaption(); });
    connect(m_gearButton, &QToolButton::clicked, this, [this] { gearClicked(); });
    m_durationSlider->valueMovedByUser = [this](double seconds) { setDuration(seconds); };
    // The window went with the project window: the controller goes too.
    connect(m_window, &QObject::destroyed, this, [this] {
        // Set first, so that a closeEditor or model update arriving before the deferred deletion
        // returns early instead of using widgets that are gone.
        m_closing = true;
        releaseSelf();
    });
}

void CaptionEditorController::awakeFromNib() {
    // Has to exist before the first playCurrentCaptionRange, which hands it the stop time without
    // a null check. The constructor therefore starts playing only after awakeFromNib.
    m_captionPlayheadObserver = std::make_unique<CaptionPlayheadObserver>(m_playheadData, this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow* focused) { focusWindowChanged(focused); });
    auto cell = std::make_unique<DurationSliderCell>();
    m_durationSlider->setCell(std::move(cell));
    m_durationSlider->setDelegate(this);
    m_textView->setDelegate(this);
    QPalette palette = m_textView->palette();
    QColor selected;
    selected.setRgbF(186.0 / 255.0, 0.0, 1.0 / 255.0, 1.0);
    palette.setColor(QPalette::Highlight, selected);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    m_textView->setPalette(palette);
    m_textView->awakeFromNib(editMenuOf(m_parentEditorWindow));
    buildGearMenu();
    m_textView->setProject(m_project);
    m_border->awakeFromNib();
    // Undo and Redo of the window: its own stack.
    auto* const undo = new QAction(m_window);
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] { undoManager()->undo(); });
    auto* const redo = new QAction(m_window);
    redo->setShortcut(QKeySequence::Redo);
    connect(redo, &QAction::triggered, this, [this] { undoManager()->redo(); });
    m_window->addAction(undo);
    m_window->addAction(redo);
    forwardDocumentShortcuts();
    // The first pass, from setCaptionIndex, ran before the slider had its cell and delegate. This
    // one fills in the text, limits and value again with both in place.
    reconfigureUI();
}

// The shortcuts of the project window's menu commands work here too: the editor closes (writing the
// text) and the command runs on the document, when the document allows it now. The editor's own
// shortcuts (undo, redo, the duration steps) stay its own.
void CaptionEditorController::forwardDocumentShortcuts() {
    if (!m_editorDocument)
        return;
    // Guarded pointers, here and for each command below, because the menu bar or an action may be
    // destroyed while the shortcut handlers still exist.
    QPointer<VeltranoZuMenuBar> const menus =
        VeltranoZuMenuBar::of(qobject_cast<QMainWindow*>(m_parentEditorWindow.data()));
    if (!menus)
        return;
    // Two actions with the same shortcut in one window are ambiguous to Qt and neither is
    // triggered, so the editor's own sequences are left out of the forwarding.
    std::vector<QKeySequence> own = {QKeySequence(QKeySequence::Undo), QKeySequence(QKeySequence::Redo)};
    for (QAction* item : {m_textView->extendItem(), m_textView->shortenItem()})
        if (item)
            own.push_back(item->shortcut());
    for (QAction* command : menus->actions()) {
        // The shortcut is copied once, while the window is being built. A later change to the menu
        // command's shortcut does not reach the proxy.
        QKeySequence const shortcut = command->shortcut();
        if (shortcut.isEmpty() || std::find(own.begin(), own.end(), shortcut) != own.end())
            continue;
        auto* const proxy = new QAction(m_window);
        proxy->setShortcut(shortcut);
        QPointer<QAction> const target = command;
        connect(proxy, &QAction::triggered, this, [this, menus, target] {
            // Closing only hides the window and schedules the deletion, so the proxy action and
            // this handler stay alive until the command has been triggered.
            closeEditor();
            if (menus && target)
                menus->trigger(target);
        });
        m_window->addAction(proxy);
    }
}

void CaptionEditorController::buildGearMenu() {
    m_gearMenu = new QMenu(m_window);
    m_gearMenu->setObjectName("gearMenu");
    struct Item {
        char const* title;
        char const* action;
        char const* shortcut;
        void (CaptionEditorController::*run)();
    };
    // A null title stands for a separator. The action string becomes the object name and is also
    // the key that validateMenuItem compares, so both places must change together.
    static Item const items[] = {
        {"Split Current Caption", "splitCaption:", "", &CaptionEditorController::splitCaption},
        {"Merge With Next Caption", "mergeCaptions:", "", &CaptionEditorController::mergeCaptions},
        {nullptr, nullptr, nullptr, nullptr},
        {"Extend Duration", "extendDuration:", "Ctrl+]", &CaptionEditorController::extendDuration},
        {"Shorten Duration", "shortenDuration:", "Ctrl+[", &CaptionEditorController::shortenDuration},
        {nullptr, nullptr, nullptr, nullptr},
        {"Caption Settings...", "captionSettings:", "", &CaptionEditorController::captionSettings},
    };
    for (Item const& item : items) {
        if (!item.title) {
            m_gearMenu->addSeparator();
            continue;
        }
        QAction* const action = m_gearMenu->addAction(localizedText(item.title, "CaptionEditor"));
        action->setObjectName(QString::fromUtf8(item.action));
        if (*item.shortcut)
            action->setShortcut(QKeySequence(QString::fromUtf8(item.shortcut), QKeySequence::PortableText));
        auto const run = item.run;
        std::string const name = item.action;
        // The enabled states are refreshed only when the menu opens, so the handler validates
        // again at the moment of the trigger. The method pointer and the name are captured by
        // value because the loop variables are gone by then.
        connect(action, &QAction::triggered, this, [this, run, name] {
            if (validateMenuItem(name))
                (this->*run)();
        });
    }
    connect(m_gearMenu, &QMenu::aboutToShow, this, [this] {
        for (QAction* action : m_gearMenu->actions())
            if (!action->isSeparator())
                action->setEnabled(validateMenuItem(action->objectName().toStdString()));
    });
}

CaptionEditorController::~CaptionEditorController() {
    // The views may outlive this point for a few steps, so they lose their delegate first and
    // cannot call back into a controller that is being taken apart.
    if (m_textView)
        m_textView->setDelegate(nullptr);
    if (m_durationSlider)
        m_durationSlider->setDelegate(nullptr);
    m_captionPlayheadObserver.reset();
    m_captionObserver.reset();
    m_selectedObjectObserver.reset();
    // Released before the window is deleted, while the text document attached to its undo manager
    // still exists. The step entries hold lambdas on this controller, so the stack must not
    // outlive it either.
    m_undoAdapter.reset();
    if (m_window) {
        // Without this, deleting the window would emit destroyed into the handler from
        // loadInterface and call releaseSelf on an object already in its destructor.
        disconnect(m_window, nullptr, this, nullptr);
        delete m_window.data();
    }
}

void CaptionEditorController::showWindow() {
    m_window->show();
    m_window->raise();
    // Gaining the keyboard leads to focusWindowChanged, which marks the editor as main and turns
    // the video preview off.
    m_window->activateWindow();
    m_textView->setFocus();
}

void CaptionEditorController::close() {
    // Only hides. Saving the text, stopping playback and releasing the controller belong to
    // closeEditor.
    if (m_window)
        m_window->hide();
}

// ----- the caption list ------------------------------------------------------------------------------------

class CaptionEditorController::CaptionListHold {
public:
    // While at least one hold exists, captionList() returns the same cached list instead of asking
    // the finder again. Holds nest: step() takes one, reconfigureUI below it a second, and the
    // cache is dropped when the count returns to 0.
    explicit CaptionListHold(CaptionEditorController& controller) : m_controller(controller) {
        ++m_controller.m_captionListHolds;
    }
    ~CaptionListHold() {
        if (--m_controller.m_captionListHolds == 0)
            m_controller.forgetHeldCaptionList();
    }
    // A copy would lower the count twice for one increase, so copying is ruled out.
    CaptionListHold(CaptionListHold const&) = delete;
    CaptionListHold& operator=(CaptionListHold const&) = delete;

private:
    CaptionEditorController& m_controller;
};

// The result is shared, so a caller's list stays valid even if the cache is forgotten meanwhile;
// it may then be out of date. Outside a hold each call queries the finder.
std::shared_ptr<CaptionEditorController::CaptionList> CaptionEditorController::captionList() const {
    if (m_captionListHolds > 0 && m_heldCaptionList)
        return m_heldCaptionList;
    // No finder means an empty list, so numKeyframes() gives 0 and indexOfKeyframe() gives -1.
    auto list = m_captionRangeFinder ? m_captionRangeFinder->allActiveMediaCaptionKeyFrames()
                                     : std::make_shared<CaptionList>();
    if (m_captionListHolds > 0)
        m_heldCaptionList = list;
    return list;
}

CaptionEditorController::Entry CaptionEditorController::entryAt(int index) const {
    // Returns a copy, because the list may be released as soon as this expression ends. A bad
    // index throws std::out_of_range; -1 turns into a huge unsigned value and throws as well.
    return captionList()->at(std::size_t(index));
}

CaptionEditorController::MediaPtr CaptionEditorController::mediaForIndex(int index) const {
    return entryAt(index).media;
}

CaptionEditorController::KeyFramePtr CaptionEditorController::keyframeForIndex(int index) const {
    return entryAt(index).keyFrame;
}

int CaptionEditorController::numKeyframes() const {
    return int(captionList()->size());
}

int CaptionEditorController::indexOfKeyframe(KeyFramePtr const& keyframe) const {
    auto const list = captionList();
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].keyFrame == keyframe)
            return int(i);
    return -1;
}

double CaptionEditorController::fps() const {
    auto const rate = m_project->editRate();
    // Divides as doubles to keep fractional rates: 30000/1001 gives about 29.97.
    return double(rate.numerator()) / double(rate.denominator());
}

long long CaptionEditorController::duration() const {
    auto const rate = m_project->editRate();
    long long const perSecond = (long long)(rate.numerator() / rate.denominator());
    long long const ticks = VtMediaLib::RationalUtil::toVtTime(entryAt(m_captionIndex).duration);
    // Whole seconds, rounded down: 60 ticks at 24 per second give 2. An edit rate below one per
    // second makes the divisor 0, and the result is then 0 instead of a division by zero.
    return perSecond == 0 ? 0 : ticks / perSecond;
}

UndoAdapterUndoManager* CaptionEditorController::undoManager() const {
    // Null until the constructor has made the adapter, which is why step() checks it.
    return m_undoAdapter ? m_undoAdapter->undoManager() : nullptr;
}

void CaptionEditorController::setCaptionIndex(int index) {
    // Setting the same index again does nothing: no save and no reload of the text.
    if (index == m_captionIndex)
        return;
    if (index < 0)
        throw std::logic_error("Attempt to set catpionIndex less than min");
    if (index >= numKeyframes())
        throw std::logic_error("Attempt to set captionIndex beyond max");
    // saveChangesToKeyframe writes to the caption at m_captionIndex, so it has to run before the
    // index moves, or the text would land in the new caption. An index of -1 means no caption has
    // been shown yet.
    if (m_captionIndex != -1)
        saveChangesToKeyframe();
    m_captionIndex = index;
    reconfigureUI();
}

// ----- showing the caption
// ----------------------------------------------------------------------------------

void CaptionEditorController::reconfigureUI() {
    if (!m_selectedObjects || !m_selectedObjects->selectedCaption().keyFrame() || !m_captionRangeFinder)
        return;
    // The helpers called below read the list as well; the hold lets them work on the same one as
    // the index and entry here. The local shared pointer keeps the entry reference valid even if
    // the cache is dropped.
    CaptionListHold const hold(*this);
    auto const list = captionList();
    int const i = m_captionIndex;
    int const n = int(list->size());
    Entry const& e = list->at(std::size_t(i));
    updateCaptionText(e);
    m_textView->setFontSize(kFontSize);
    m_PreviousCaptionButton->setEnabled(i != 0);
    m_NextCaptionButton->setEnabled(i != n - 1);

    double const rate = fps();
    double const current = e.duration.asDouble() / rate;
    // The slider goes down to 2 seconds, or to the present duration when that is already shorter.
    double const minimum = std::min(2.0, current);
    auto const captions = e.media->captions();
    RationalTime const end =
        e.media->toParameterTime(captions, SafeRational(e.media->trackRange().duration()));
    RationalTime const start = e.media->toParameterTime(captions, e.start);
    double const timeToEnd = (end - start).asDouble() / rate;
    // The upper limit is 8 seconds more than now, but not past the end of the media. At 24 fps a
    // caption of 72 ticks lasts 3.0 s; if it starts at 240 and the media ends at 480, 10.0 s are
    // left and the limit is min(10.0, 11.0) = 10.0.
    double maximum = std::min(timeToEnd, current + 8.0);
    long long const s0 = VtMediaLib::RationalUtil::toVtTime(e.media->fromParametricToGlobalTime(e.start));
    // Lowers the limit to the start of the next caption that belongs to other media. With a limit
    // of 10.0 s, such a caption 216 ticks after the start at 24 fps gives 9.0. Captions of the
    // same media are passed over and set no limit. The early exits rely on the list being in order
    // of start time.
    for (int j = i + 1; j < n; ++j) {
        Entry const& later = (*list)[std::size_t(j)];
        long long const at =
            VtMediaLib::RationalUtil::toVtTime(later.media->fromParametricToGlobalTime(later.start));
        double const d = double(at - s0) / rate;
        if (d >= maximum)
            break;
        if (later.media == e.media)
            continue;
        maximum = d;
        break;
    }
    // Reached with a duration of zero or less, since the minimum is never above the current
    // duration.
    if (!(minimum > 0.0))
        throw std::logic_error("reconfigureUI: minDuration must be > 0");
    m_durationSlider->setMinValue(minimum);
    m_durationSlider->setMaxValue(maximum);
    m_durationSlider->setDoubleValue(current);
    setDurationLabel(current);
    updateDurationSliderEnableState();
    // Cleared last: the view now shows the stored text, so loading it must not count as an edit to
    // save.
    m_dirty = false;
}

void CaptionEditorController::updateTextView() {
    updateCaptionText(entryAt(m_captionIndex));
}

void CaptionEditorController::updateCaptionText(Entry const& entry) {
    // The font name comes from the timeline's caption attributes, shared by its captions, while
    // the text comes from the key frame.
    QString const font =
        QString::fromStdString(m_project->timeline()->captionAttributes()->fontNameAttr()->value());
    std::unique_ptr<QTextDocument> const text =
        captionTextFromStdString(entry.keyFrame->value().text(), kFontSize, font);
    m_textView->loadDocument(*text);
    // With everything selected, typing replaces the whole caption.
    m_textView->selectAll();
}

void CaptionEditorController::updateDurationSliderEnableState() {
    auto const list = captionList();
    std::size_t const i = std::size_t(m_captionIndex);
    // The duration can change only when the next caption in the list belongs to the same media, so
    // the last caption of each media has the slider disabled. The test for a negative index comes
    // first and keeps the wrapped unsigned value from being used.
    bool const enabled =
        m_captionIndex >= 0 && i + 1 < list->size() && (*list)[i + 1].media == (*list)[i].media;
    m_durationSlider->setEnabled(enabled);
    m_textView->validateDurationItems();
}

void CaptionEditorController::setDurationLabel(double seconds) {
    char text[32];
    // One decimal and a unit, so 3 shows as 3.0s. snprintf cuts the text to the buffer whatever
    // the value.
    std::snprintf(text, sizeof text, "%3.1lfs", seconds);
    m_durationLabel->setText(QString::fromUtf8(text));
}

void CaptionEditorController::updateInsertionPointColor() {
    if (!m_textView)
        return;
    QBrush const foreground = m_textView->currentCharFormat().foreground();
    // No brush means the format sets no colour of its own; the palette then stays as it is.
    if (foreground.style() == Qt::NoBrush)
        return;
    QPalette palette = m_textView->palette();
    // Setting an equal palette would only cause needless change events and repainting.
    if (palette.color(QPalette::Text) == foreground.color())
        return;
    palette.setColor(QPalette::Text, foreground.color());
    m_textView->setPalette(palette);
}

// ----- saving the text -------------------------------------------------------------------------------------

void CaptionEditorController::saveChangesToKeyframe() {
    // An untouched caption issues no command, so callers can save freely before other work without
    // adding steps to the project.
    if (!m_dirty)
        return;
    auto const list = captionList();
    if (m_captionIndex < 0 || m_captionIndex >= int(list->size()))
        throw std::logic_error("captionIndex out of range.");
    Entry const& e = (*list)[std::size_t(m_captionIndex)];
    std::string const rtf = stdStringWithRTF(*m_textView->document());
    // Only the text changes here; the position is carried over from the present key frame.
    CaptionData const value(rtf, static_cast<CaptionData::Position>(e.keyFrame->value().position()));
    auto const captions = e.media->captions();
    // The key frame stores its time in the terms of the captions parameter, while the command is
    // given the time converted back to that of the media.
    SafeRational const time = e.media->fromParameterTime(captions, e.keyFrame->time());
    // Applies to the next command, so nothing else may be executed between this call and the one
    // below.
    m_undoAdapter->skipNextCommand();
    m_project->execute(VtMediaLib::ChangeParameterKeyFrameCmd<CaptionParameter>::create(
        VtMediaLib::ParametricHolder(e.media), captions, time, value));
    // The held list was read before the command and may no longer match the model. Dropping it
    // makes the next captionList() ask the finder again, even inside a hold.
    forgetHeldCaptionList();
    // Cleared only after the command has run, so an exception from it leaves the text marked as
    // unsaved.
    m_dirty = false;
}

// ----- stepping --------------------------------------------------------------------------------------------

void CaptionEditorController::nextCaption() {
    // The button state is the limit for the Tab key too, because textDidEndEditing comes through
    // here.
    if (!m_NextCaptionButton->isEnabled()) {
        QApplication::beep();
        return;
    }
    step(1, true);
}

void CaptionEditorController::previousCaption() {
    if (!m_PreviousCaptionButton->isEnabled()) {
        QApplication::beep();
        return;
    }
    step(-1, true);
}

void CaptionEditorController::step(int delta, bool registerUndo) {
    CaptionListHold const hold(*this);
    int const target = m_captionIndex + delta;
    // Undo and redo arrive here without the button check, and the list may have shrunk since the
    // step was recorded. They then beep rather than hit the exception in setCaptionIndex.
    if (target < 0 || target >= numKeyframes()) {
        QApplication::beep();
        return;
    }
    if (registerUndo && undoManager()) {
        // Closes the group of pending edits first, so that undoing the step does not take typed
        // text with it.
        undoManager()->commitPendingCommandsAndCloseGroup();
        // The entry calls step with registerUndo false, since undo and redo must not push new
        // entries on the stack they are walking. After a step from 2 to 3, undo calls step(-1,
        // false) and returns to 2.
        undoManager()->stack().push(new CaptionStepEntry([this](int by) { step(by, false); }, delta));
    }
    setCaptionIndex(target);
    // Read after setCaptionIndex, which may have saved text and dropped the held list, so the
    // selection gets the entry as the list has it now.
    Entry const e = entryAt(m_captionIndex);
    m_selectedObjects->selectCaption(e.keyFrame, e.media);
    playCurrentCaptionRange();
}

void CaptionEditorController::textDidEndEditing(int movement) {
    QToolButton* button = nullptr;
    switch (movement) {
    case ReturnTextMovement:
        button = m_PlayCaptionButton;
        playCurrentCaptionRange();
        break;
    case TabTextMovement:
        button = m_NextCaptionButton;
        nextCaption();
        break;
    case BacktabTextMovement:
        button = m_PreviousCaptionButton;
        previousCaption();
        break;
    default:
        // Editing that ends in another way, such as by losing focus, neither steps nor takes the
        // focus back.
        return;
    }
    // Playing or stepping notifies observers, and one of them may have closed the editor; a
    // closing window must not grab the focus again.
    if (m_closing)
        return;
    flashButton(button);
    m_textView->setFocus();
}

void CaptionEditorController::flashButton(QToolButton* button) {
    if (!button)
        return;
    button->setDown(true);
    // The button is the timer's context object, so the call is dropped if the button is destroyed
    // within the 250 ms.
    QTimer::singleShot(250, button, [button] { button->setDown(false); });
}

// ----- playing ---------------------------------------------------------------------------------------------

VtMediaLib::Range<long long> CaptionEditorController::calculateGlobalCaptionTimeRange() const {
    Entry const e = entryAt(m_captionIndex);
    long long const start = VtMediaLib::RationalUtil::toVtTime(e.media->fromParametricToGlobalTime(e.start));
    // The second value of the range is the duration, not the end;
    // setPlayRangeToSelectedCaptionRange adds the two to get the stop time.
    return VtMediaLib::Range<long long>(start, VtMediaLib::RationalUtil::toVtTime(e.duration));
}

void CaptionEditorController::setPlayRangeToSelectedCaptionRange() {
    auto const range = calculateGlobalCaptionTimeRange();
    if (m_playheadData)
        m_playheadData->setPlayheadTime(range.start());
    m_captionPlayheadObserver->setStopTime(range.start() + range.duration());
    m_captionPlayheadObserver->setRepeat(m_PlayCaptionButton->isChecked());
}

// A repeat asked for while the play range is being set (a caption of one tick: moving the playhead to
// its start reaches its end) waits for the next playhead change instead of recursing.
void CaptionEditorController::playCurrentCaptionRange() {
    if (m_settingPlayRange)
        return;
    QScopedValueRollback<bool> const guard(m_settingPlayRange, true);
    // Playback stops first and starts last. A playhead notification sent while the range is being
    // set then finds nothing playing, and stopIfPlaying returns without moving the playhead again.
    stopIfPlaying();
    setPlayRangeToSelectedCaptionRange();
    if (m_playState)
        m_playState->setIsPlaying(true);
}

void CaptionEditorController::playCaption() {
    playCurrentCaptionRange();
}

void CaptionEditorController::stopIfPlaying() {
    if (!m_playState || !m_playState->isPlaying())
        return;
    // Turned off before the playhead moves back to the start, so a notification from that move
    // cannot come through this method a second time.
    m_playState->setIsPlaying(false);
    if (m_playheadData)
        m_playheadData->setPlayheadTime(calculateGlobalCaptionTimeRange().start());
}

// ----- split, merge and duration ------------------------------------------------------------------------

void CaptionEditorController::splitCaption() {
    MediaPtr const clip = media();
    KeyFramePtr const key = keyframe();
    if (!clip)
        throw std::logic_error("Can not split caption for Nil media.");
    if (!key)
        throw std::logic_error("Can not split caption for media with Nil caption keyframe.");
    // The typed text goes into the model before the command is made. Model changes that reach
    // reconfigureUI reload the view from the model, so unsaved text would be lost.
    saveChangesToKeyframe();
    m_project->execute(SplitCaptionCmd::create(clip, key));
}

void CaptionEditorController::mergeCaptions() {
    MediaPtr const clip = media();
    KeyFramePtr const key = keyframe();
    if (!clip)
        throw std::logic_error("Can not merge caption for Nil media.");
    if (!key)
        throw std::logic_error("Can not merge caption for media with Nil caption keyframe.");
    saveChangesToKeyframe();
    m_project->execute(MergeCaptionCmd::create(clip, key));
    // The index stays the same, but the caption under it now has other text, so the view is
    // reloaded.
    updateTextView();
}

void CaptionEditorController::executeFirstNullCmd() {
    // Placed ahead of the first duration change of a gesture, so that combineLastCommands has a
    // neutral command to join with and does not draw in the edit made before it.
    m_project->execute(VtMediaLib::NullCmd::create());
}

void CaptionEditorController::setDuration(double seconds) {
    // Keeps observerUpdate from rebuilding the interface on each command, which would reload the
    // text and shift the slider's limits in the middle of a drag.
    m_skipUpdates = true;
    setDurationLabel(seconds);
    auto const list = captionList();
    int const n = int(list->size());
    if (m_captionIndex < 0) {
        m_skipUpdates = false;
        throw std::logic_error("setDuration: indexOfKeyframe out of range.");
    }
    if (m_captionIndex <= n - 1) {
        // Cut to whole ticks: 2.52 s at 24 fps is 60.48 and becomes 60. Small slider moves that
        // give the present duration issue no command.
        SafeRational const ticks((long long)(seconds * fps()));
        if (!(ticks == (*list)[std::size_t(m_captionIndex)].duration)) {
            if (m_firstDurationChange) {
                m_firstDurationChange = false;
                executeFirstNullCmd();
            }
            auto const command =
                ChangeMediaCaptionDurationCmd::create(list, m_captionIndex, ticks, m_mergedCaptions);
            m_project->execute(command);
            // Folds each change into the ones before it in the same gesture, so a long drag does
            // not leave a command for each movement.
            m_project->combineLastCommands();
            // The text is reloaded only when the command reports that it altered caption data,
            // which keeps the selection in the view undisturbed during a plain change of length.
            if (command->captionDataChanged())
                updateTextView();
        }
    }
    m_skipUpdates = false;
    m_textView->validateDurationItems();
}

void CaptionEditorController::didBeginMovingSlider(CaptionSlider*) {
    m_mergedCaptions.clear();
    m_firstDurationChange = true;
    // Saved before the first duration command, so the text edit stays outside the combined drag
    // and is not lost if the drag reloads the view.
    saveChangesToKeyframe();
}

void CaptionEditorController::didEndMovingSlider(CaptionSlider*) {
    // setDuration leaves the slider's enabled state alone; it is worked out again here, once the
    // drag is over, from the list as it now stands.
    updateDurationSliderEnableState();
}

void CaptionEditorController::extendDuration() {
    saveChangesToKeyframe();
    // There is no drag around a menu step, so it marks its own beginning and is kept apart from
    // the previous one.
    m_firstDurationChange = true;
    // Half a second more, held at the limit: from 9.8 with a maximum of 10.0 the result is 10.0.
    double const seconds = std::min(m_durationSlider->doubleValue() + 0.5, m_durationSlider->maxValue());
    m_durationSlider->setDoubleValue(seconds);
    setDuration(seconds);
}

void CaptionEditorController::shortenDuration() {
    saveChangesToKeyframe();
    m_firstDurationChange = true;
    // Half a second less, held at the limit: from 2.3 with a minimum of 2.0 the result is 2.0.
    double const seconds = std::max(m_durationSlider->doubleValue() - 0.5, m_durationSlider->minValue());
    m_durationSlider->setDoubleValue(seconds);
    setDuration(seconds);
}

// ----- menus
// -------------------------------------------------------------------------------------------------

void CaptionEditorController::gearClicked() {
    if (!m_gearMenu || !m_gearButton)
        return;
    m_gearMenu->popup(m_gearButton->mapToGlobal(QPoint(0, m_gearButton->height())));
}

void CaptionEditorController::captionSettings() {
    CaptionSettingsController::displaySheetForProject(m_project, m_parentEditorWindow);
}

void CaptionEditorController::showTutorials() {
    UserAssistanceManager::showHelpWithTag(UserAssistanceManager::captionsTag());
}

bool CaptionEditorController::validateDurationItem(bool extend) {
    // The text view's duration items follow the same rules as the gear menu.
    return validateMenuItem(extend ? "extendDuration:" : "shortenDuration:");
}

bool CaptionEditorController::validateMenuItem(std::string const& action) const {
    if (action == "splitCaption:")
        return m_captionIndex >= 0 && SplitCaptionCmd::canSplit(media(), keyframe());
    if (action == "mergeCaptions:")
        return m_captionIndex >= 0 &&
               MergeCaptionCmd::canMergeCaptions(media(), keyframe(), m_captionRangeFinder);
    if (action == "captionSettings:")
        return true;
    // The comparison is strict, so the item turns off once the slider stands at its limit.
    if (action == "extendDuration:")
        return m_durationSlider->isEnabled() &&
               m_durationSlider->maxValue() > m_durationSlider->doubleValue();
    if (action == "shortenDuration:")
        return m_durationSlider->isEnabled() &&
               m_durationSlider->minValue() < m_durationSlider->doubleValue();
    // Names the editor does not know itself are passed to the menu bar of the project window;
    // without a document or window they count as unavailable.
    if (!m_editorDocument || !m_parentEditorWindow)
        return false;
    auto* const main = qobject_cast<QMainWindow*>(m_parentEditorWindow.data());
    VeltranoZuMenuBar* const menus = VeltranoZuMenuBar::of(main);
    QAction* const item = menus ? menus->action(action) : nullptr;
    return item && menus->validate(item);
}

// ----- model changes and window changes
// ----------------------------------------------------------------------

void CaptionEditorController::observerUpdate() {
    // Done even when the update is skipped below, because the model has changed and a held list
    // may be out of date.
    forgetHeldCaptionList();
    if (m_skipUpdates || m_closing)
        return;
    // The list can shrink, for instance by a merge. With index 4 and four captions left the index
    // becomes 3; with an empty list it becomes -1 and the interface is left alone.
    if (m_captionIndex >= numKeyframes())
        m_captionIndex = numKeyframes() - 1;
    if (m_captionIndex >= 0)
        reconfigureUI();
}

void CaptionEditorController::windowDidBecomeMain() {
    if (!m_enableVideoPreview)
        return;
    m_enableVideoPreview->value = false;
    m_enableVideoPreview->notify();
}

void CaptionEditorController::windowDidResignMain() {
    // Only schedules the deletion, so the members used below are still valid.
    closeEditor();
    if (!m_enableVideoPreview)
        return;
    m_enableVideoPreview->value = true;
    m_enableVideoPreview->notify();
}

// A tool window counts as active with its parent, so Qt tells it of no activation of its own: the
// window that has the keyboard says which window is main. Popups (the gear menu) and leaving the
// application change nothing.
void CaptionEditorController::focusWindowChanged(QWindow* focused) {
    // Qt reports a null focus window when the application loses the focus, and the editor stays
    // open then.
    if (!m_window || m_closing || !focused)
        return;
    if (focused == m_window->windowHandle()) {
        if (!m_isMain) {
            m_isMain = true;
            windowDidBecomeMain();
        }
        return;
    }
    if (focused->type() == Qt::Popup || focused->type() == Qt::ToolTip)
        return;
    // Another window of the application has the keyboard. The flag lets the editor close only if
    // it had the focus before, so windows focused while it is still opening do not end it.
    if (m_isMain) {
        m_isMain = false;
        windowDidResignMain();
    }
}

void CaptionEditorController::closeEditor() {
    if (m_closing)
        return;
    // Set before the steps below, since stopping and saving notify observers that can call
    // closeEditor or observerUpdate again.
    m_closing = true;
    stopIfPlaying();
    // Needs the index and the text view intact, so it comes before the window is hidden and the
    // release is scheduled.
    saveChangesToKeyframe();
    close();
    releaseSelf();
    if (m_textView)
        m_textView->cleanupMenus();
}

void CaptionEditorController::releaseSelf() {
    // Both closeEditor and the destruction of the window lead here; the flag makes the second call
    // do nothing.
    if (m_released)
        return;
    m_released = true;
    // Deferred, because the callers are often observers, signal handlers or closeEditor itself,
    // which still use the object after this returns.
    deleteLater();
}

} // namespace VtEditor
