// The caption editor: a small frameless, translucent tool window over the project window in which the
// user types and times one caption at a time. The captions are the keyframes of the caption parameter
// of every captionable clip, as the caption range finder lists them; the editor keeps no copy and
// names the edited caption by its index in that list. It shows the caption's text fully selected,
// steps to the previous or next caption (Tab, Shift-Tab, its buttons), splits and merges captions,
// changes the duration (slider, gear menu, Edit menu) and plays the caption's stretch of the project;
// every model change is an undoable command on the project, and the window's own undo stack mixes the
// typing with them. It owns itself from opening until it closes (Escape, another window activated,
// the caption deselected, the project window gone). Main thread only.
#pragma once

#include "editor/core/commands/ChangeMediaCaptionDurationCmd.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/qt/properties/Caption/CaptionEditorTextView.h"
#include "editor/qt/properties/Caption/CaptionEditorView.h"
#include "editor/qt/properties/Caption/DurationSliderCell.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Range.h"

#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QToolButton>
#include <memory>
#include <string>

class QWindow;

namespace VtMediaLib {
class CaptionableMedia;
class CaptionData;
template <class T> class KeyFrame;
} // namespace VtMediaLib

namespace VtRenderLib {
class SharedPlayheadData;
class SharedPlayState;
} // namespace VtRenderLib

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class CaptionEditorController;
class EditorDocument;
class UndoAdapter;
class UndoAdapterUndoManager;
class ZuSelectedObjects;
template <typename T> class SharedValue;

// What the widget factory hands back for an opened caption editor.
class CaptionEditorWindow {
public:
    virtual ~CaptionEditorWindow() = default;
};

// An observer of one subject that tells the caption editor: attached while it lives.
template <class Subject> class CaptionEditorObserver : public VtMediaLib::Observer {
public:
    ~CaptionEditorObserver() override {
        if (m_subject)
            m_subject->detach(this);
    }
    CaptionEditorObserver(CaptionEditorObserver const&) = delete;
    CaptionEditorObserver& operator=(CaptionEditorObserver const&) = delete;

protected:
    CaptionEditorObserver(std::shared_ptr<Subject> subject, CaptionEditorController* controller)
        : m_subject(std::move(subject)), m_controller(controller) {
        if (m_subject)
            m_subject->attach(this);
    }

    std::shared_ptr<Subject> m_subject;
    CaptionEditorController* m_controller;
};

// Stops or repeats caption playback when the playhead reaches the caption's last tick.
class CaptionPlayheadObserver : public CaptionEditorObserver<VtRenderLib::SharedPlayheadData> {
public:
    CaptionPlayheadObserver(std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                            CaptionEditorController* controller)
        : CaptionEditorObserver(std::move(playhead), controller) {}
    void setStopTime(long long time) { m_stopTime = time; }
    long long stopTime() const { return m_stopTime; }
    void setRepeat(bool repeat) { m_repeat = repeat; }
    bool repeat() const { return m_repeat; }
    void observerUpdate() override;

private:
    long long m_stopTime = 0;
    bool m_repeat = false;
};

// Reconfigures the editor when the observed clip's captions change.
class CaptionObserver : public CaptionEditorObserver<VtMediaLib::Observable const> {
public:
    CaptionObserver(std::shared_ptr<VtMediaLib::Observable const> captions,
                    CaptionEditorController* controller)
        : CaptionEditorObserver(std::move(captions), controller) {}
    void observerUpdate() override;
};

// Closes the editor when the selection no longer holds a caption.
class SelectedObjectsObserver : public CaptionEditorObserver<ZuSelectedObjects> {
public:
    SelectedObjectsObserver(std::shared_ptr<ZuSelectedObjects> selection, CaptionEditorController* controller)
        : CaptionEditorObserver(std::move(selection), controller) {}
    void observerUpdate() override;
};

class CaptionEditorController : public QObject,
                                public CaptionEditorWindow,
                                public CaptionEditorTextViewDelegate,
                                public CaptionSliderDelegate {
public:
    using CaptionList = VtMediaLib::ActiveMediaCaptionRangeFinder::KeyFrameList;
    using Entry = VtMediaLib::ActiveMediaCaptionRangeFinder::MediaCaptionKeyFrame;
    using KeyFramePtr = std::shared_ptr<VtMediaLib::KeyFrame<VtMediaLib::CaptionData> const>;
    using MediaPtr = std::shared_ptr<VtMediaLib::CaptionableMedia const>;

    // What the widget factory calls: the document and its playhead are those of the editor window.
    // Null without a caption selected.
    static CaptionEditorController*
    initWithProject(std::shared_ptr<ZuMediaLib::ZuProject> project, QWidget* editorWindow,
                    std::shared_ptr<ZuSelectedObjects> selectedObjects,
                    std::shared_ptr<VtRenderLib::SharedPlayState> playState,
                    std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> captionRangeFinder,
                    QPoint location, std::shared_ptr<SharedValue<bool>> enableVideoPreview,
                    bool playSelection);

    // Opens on the selected caption; the window is placed centred on the location (global
    // coordinates) with its bottom edge 52 pixels below it. The document may be null (then no menu
    // command of the document is offered).
    CaptionEditorController(std::shared_ptr<ZuMediaLib::ZuProject> project, QWidget* editorWindow,
                            EditorDocument* document,
                            std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                            std::shared_ptr<ZuSelectedObjects> selectedObjects,
                            std::shared_ptr<VtRenderLib::SharedPlayState> playState,
                            std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> captionRangeFinder,
                            QPoint location, std::shared_ptr<SharedValue<bool>> enableVideoPreview,
                            bool playSelection);
    ~CaptionEditorController() override;
    CaptionEditorController(CaptionEditorController const&) = delete;
    CaptionEditorController& operator=(CaptionEditorController const&) = delete;

    // Shows the window above the editor window and gives it the keyboard.
    void showWindow();
    void close();
    QWidget* window() const { return m_window; }

    // --- accessors ---------------------------------------------------------------------------------
    std::shared_ptr<ZuMediaLib::ZuProject> project() const { return m_project; }
    std::shared_ptr<ZuSelectedObjects> selectedObjects() const { return m_selectedObjects; }
    std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> captionRangeFinder() const {
        return m_captionRangeFinder;
    }
    int captionIndex() const { return m_captionIndex; }
    void setCaptionIndex(int index);
    MediaPtr media() const { return mediaForIndex(m_captionIndex); }
    KeyFramePtr keyframe() const { return keyframeForIndex(m_captionIndex); }
    MediaPtr mediaForIndex(int index) const;
    KeyFramePtr keyframeForIndex(int index) const;
    int numKeyframes() const;
    // -1 when the keyframe is not in the list.
    int indexOfKeyframe(KeyFramePtr const& keyframe) const;
    bool dirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }
    QMenu* gearMenu() const { return m_gearMenu; }
    UndoAdapterUndoManager* undoManager() const;
    QWidget* parentEditorWindow() const { return m_parentEditorWindow; }
    // Whole seconds.
    long long duration() const;

    // --- user actions --------------------------------------------------------------------------------
    void nextCaption();
    void previousCaption();
    void playCaption();
    void splitCaption();
    void mergeCaptions();
    void extendDuration() override;
    void shortenDuration() override;
    void gearClicked();
    void captionSettings();
    void showTutorials();
    void setDuration(double seconds);
    void setDurationLabel(double seconds);

    // --- internal steps, also sent by the observers -------------------------------------------------
    void reconfigureUI();
    void updateTextView();
    void updateCaptionText(Entry const& entry);
    void updateDurationSliderEnableState();
    void saveChangesToKeyframe();
    void executeFirstNullCmd();
    VtMediaLib::Range<long long> calculateGlobalCaptionTimeRange() const;
    void stopIfPlaying();
    void setPlayRangeToSelectedCaptionRange();
    void playCurrentCaptionRange();
    void observerUpdate();
    void closeEditor() override;
    void updateInsertionPointColor();

    // --- delegates -----------------------------------------------------------------------------------
    void textDidChange() override { m_dirty = true; }
    void textDidEndEditing(int movement) override;
    void textViewDidChangeSelection() override { updateInsertionPointColor(); }
    UndoAdapterUndoManager* undoManagerForTextView() override { return undoManager(); }
    bool validateDurationItem(bool extend) override;
    void didBeginMovingSlider(CaptionSlider* slider) override;
    void didEndMovingSlider(CaptionSlider* slider) override;
    void windowDidBecomeMain();
    void windowDidResignMain();

    // Whether a menu command of that action may run now.
    bool validateMenuItem(std::string const& action) const;

    // --- what the tests look at ------------------------------------------------------------------------
    CaptionEditorTextView* textView() const { return m_textView; }
    CaptionSlider* durationSlider() const { return m_durationSlider; }
    QLabel* durationLabel() const { return m_durationLabel; }
    QToolButton* nextButton() const { return m_NextCaptionButton; }
    QToolButton* previousButton() const { return m_PreviousCaptionButton; }
    QToolButton* playButton() const { return m_PlayCaptionButton; }
    QToolButton* gearButton() const { return m_gearButton; }
    CaptionEditorBorder* border() const { return m_border; }
    CaptionPlayheadObserver* playheadObserver() const { return m_captionPlayheadObserver.get(); }
    ChangeMediaCaptionDurationCmd::MergedCaptions const& mergedCaptions() const { return m_mergedCaptions; }
    bool isClosing() const { return m_closing; }

private:
    void focusWindowChanged(QWindow* focused);
    // The finder builds the list afresh on every call; while a hold lasts (one step or reconfigure,
    // in which only the editor changes the model) the first list built is answered again, until the
    // editor writes to the model or hears that the captions changed.
    std::shared_ptr<CaptionList> captionList() const;
    class CaptionListHold;
    void forgetHeldCaptionList() { m_heldCaptionList.reset(); }
    Entry entryAt(int index) const;
    double fps() const;
    void loadInterface();
    void awakeFromNib();
    void buildGearMenu();
    void forwardDocumentShortcuts();
    void step(int delta, bool registerUndo);
    // Highlights the button for a quarter of a second.
    void flashButton(QToolButton* button);
    void releaseSelf();

    QPointer<QToolButton> m_NextCaptionButton;
    QPointer<QToolButton> m_PreviousCaptionButton;
    QPointer<QToolButton> m_PlayCaptionButton;
    QPointer<QToolButton> m_gearButton;
    QPointer<CaptionEditorTextView> m_textView;
    QPointer<CaptionSlider> m_durationSlider;
    QPointer<QLabel> m_durationLabel;
    QPointer<CaptionEditorBorder> m_border;
    bool m_dirty = false;
    bool m_closing = false;
    int m_captionIndex = -1;
    QPointer<QWidget> m_parentEditorWindow;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<ZuSelectedObjects> m_selectedObjects;
    std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> m_captionRangeFinder;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
    std::shared_ptr<VtRenderLib::SharedPlayState> m_playState;
    std::unique_ptr<SelectedObjectsObserver> m_selectedObjectObserver;
    QPointer<QMenu> m_gearMenu;
    std::unique_ptr<CaptionPlayheadObserver> m_captionPlayheadObserver;
    std::unique_ptr<UndoAdapter> m_undoAdapter;
    std::unique_ptr<CaptionObserver> m_captionObserver;
    bool m_skipUpdates = false;
    std::shared_ptr<SharedValue<bool>> m_enableVideoPreview;
    ChangeMediaCaptionDurationCmd::MergedCaptions m_mergedCaptions;
    bool m_firstDurationChange = false;
    EditorDocument* m_editorDocument = nullptr;
    QPointer<QWidget> m_window;
    bool m_released = false;
    bool m_settingPlayRange = false;
    bool m_isMain = false;
    int m_captionListHolds = 0;
    mutable std::shared_ptr<CaptionList> m_heldCaptionList;
};

} // namespace VtEditor
