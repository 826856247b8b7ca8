// The caption strip under the timeline: one range widget for every stretch in which a captionable
// clip's captions are shown, kept in step with the model once per command; a click selects the
// caption under it and opens the caption editor window, a drag moves the boundary between two
// captions as one undo step. Made by the timeline controller, which places its outer widget and
// forwards scrolling and zooming; main thread only.
#pragma once

#include "editor/core/widgets/MenuItem.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/PopUpButtonWidget.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/SelectedCaptionTester.h"
#include "medialib/captions/Language.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"

#include <map>
#include <memory>
#include <vector>

namespace VtMediaLib {
class ActiveMediaCaptionRangeFinder;
class CaptionableMedia;
template <class T> class Attribute;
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

class AbstractWidgetFactory;
class CaptionEditorPositioner;
class CaptionLanguageWrapper;
class CaptionSettingsPresenter;
class DecoratedWidget;
class Decoration;
class MediaCaptionRangeWidget;
class TimeScaleControllerInterface;
class UpdateResponder;
class Widget;
class ZuSelectedObjects;
template <typename T> class SharedValue;

class CaptionTimelineEditor : public VtMediaLib::Observer,
                              public ResizeEventHandler,
                              public MouseHandler<MediaCaptionRangeWidget>,
                              public SelectedCaptionTester {
public:
    using ClipPtr = std::shared_ptr<VtMediaLib::CaptionableMedia const>;
    using WidgetMap = std::map<ClipPtr, std::vector<MediaCaptionRangeWidget*>>;

    CaptionTimelineEditor(std::shared_ptr<ZuMediaLib::ZuProject> project,
                          std::shared_ptr<ZuSelectedObjects> selection,
                          TimeScaleControllerInterface* timeScale,
                          std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData,
                          std::shared_ptr<VtRenderLib::SharedPlayState> playState,
                          std::shared_ptr<VtMediaLib::Attribute<bool> const> captionsEnabled, Widget* parent,
                          int headerWidth, CaptionEditorPositioner* positioner,
                          AbstractWidgetFactory* factory,
                          std::shared_ptr<SharedValue<bool>> enableVideoPreview);
    ~CaptionTimelineEditor() override;
    CaptionTimelineEditor(CaptionTimelineEditor const&) = delete;
    CaptionTimelineEditor& operator=(CaptionTimelineEditor const&) = delete;

    Widget* editorWidget() const;
    void scroll(double offset);
    // After a zoom.
    void resizeWidgets();
    void updateAllVisibleRanges();
    void setCaptionSettingsPresenter(CaptionSettingsPresenter* presenter) { m_settingsPresenter = presenter; }

    SelectedKeyFrame<VtMediaLib::CaptionData> selectedCaption() const override;

    // --- the drop-down button's and the range widgets' items ---------------------------------------
    void toggleCaptions();
    // Asks first; "OK" removes every caption of the editor's mixer as one undo step.
    void clearCaptions();
    // Whether a clip other than a caption clip has caption keyframes.
    bool hasCaptions() const;
    void toggleNonCompliance(MenuItem* item);
    // The timeline's "ShowsCompliance" metadata is "YES".
    bool showsCompliance() const;
    void setCaptionLanguage(MenuItem* item);
    void captionSettings();
    void splitCaption();
    void mergeCaptions();
    bool canSplitCaption() const;
    bool canMergeCaptions() const;

    void observerUpdate() override;
    void resizeEvent(Widget* widget, Size const& newSize) override;
    // Always handled.
    bool mousePressEvent(MediaCaptionRangeWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(MediaCaptionRangeWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(MediaCaptionRangeWidget* widget, MouseEvent* event) override;

    // --- what the tests look at ----------------------------------------------------------------------
    WidgetMap const& rangeWidgets() const { return m_widgets; }
    DecoratedWidget* captionTrackWidget() const { return m_trackWidget; }
    DecoratedWidget* contentWidget() const { return m_contentWidget; }
    bool hintShown() const;
    int synchronisations() const { return m_synchronisations; }
    PopUpButtonWidget* dropDownButton() const { return m_dropDown; }
    Widget* disabledShield() const { return m_disabledShield; }
    PopUpButtonWidget::Menu* languageMenu() const { return m_languageMenu; }

private:
    void createDropDownButtonWidget(int headerWidth);
    void captionsEnabledChanged();
    void captionLanguageChanged();
    void updateCaptionLanguageList();
    void updateCaptionLanguageUI();
    void selectedObjectsChanged();
    void updateWidgets();
    void layOut(MediaCaptionRangeWidget* widget, VtMediaLib::Range<long long> const& range);
    void updateSelectedMediaCaptionWidget();
    bool selectedKeyFrameTime(MediaCaptionRangeWidget* widget, MouseEvent* event,
                              VtMediaLib::RationalTime& time) const;
    void selectCaptionKeyFrame(
        std::shared_ptr<VtMediaLib::KeyFrame<VtMediaLib::CaptionData> const> const& keyFrame,
        ClipPtr const& clip, bool play);

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    TimeScaleControllerInterface* m_timeScale;
    AbstractWidgetFactory* m_factory;
    DecoratedWidget* m_editorWidget = nullptr;
    DecoratedWidget* m_trackWidget = nullptr;
    // The same widget by its plain address, to ask whether it still lives.
    Widget* m_trackWidgetAsWidget = nullptr;
    DecoratedWidget* m_contentWidget = nullptr;
    std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> m_rangeFinder;
    // The finder's answer the range widgets were last laid out by.
    std::shared_ptr<void const> m_shownRanges;
    std::shared_ptr<VtMediaLib::Attribute<bool> const> m_captionsEnabled;
    std::unique_ptr<UpdateResponder> m_enabledObserver;
    std::unique_ptr<UpdateResponder> m_selectionObserver;
    std::unique_ptr<UpdateResponder> m_languageObserver;
    PopUpButtonWidget* m_dropDown = nullptr;
    std::shared_ptr<MenuItem> m_enableItem;
    PopUpButtonWidget::Menu* m_languageMenu = nullptr;
    CaptionLanguageWrapper* m_languageWrapper = nullptr;
    VtMediaLib::Language m_currentLanguage;
    Widget* m_disabledShield = nullptr;
    WidgetMap m_widgets;
    bool m_pressedOnBoundary = false;
    bool m_draggingSelectedEnd = false;
    ClipPtr m_selectedClip;
    std::shared_ptr<VtMediaLib::KeyFrame<VtMediaLib::CaptionData> const> m_selectedKeyFrame;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
    std::shared_ptr<VtRenderLib::SharedPlayState> m_playState;
    CaptionEditorPositioner* m_positioner;
    std::shared_ptr<SharedValue<bool>> m_enableVideoPreview;
    Decoration* m_hint = nullptr;
    CaptionSettingsPresenter* m_settingsPresenter = nullptr;
    int m_lastTransaction = -1;
    int m_synchronisations = 0;

    static bool s_shouldCombine;
};

} // namespace VtEditor
