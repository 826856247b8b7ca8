// The inspector's "Captions" panel: one button that shows or hides the caption track below the
// timeline of the project window the panel stands in, titled after what a press will do. Made once
// by the inspector; it stands for no effect of the model. Main thread only.
#pragma once

#include "editor/qt/properties/Effects/EffectController.h"

#include <QPointer>

class QPushButton;

namespace VtEditor {

class CaptionEditorOpener;

class CaptionsPanelController : public AudioEffectController {
public:
    explicit CaptionsPanelController(std::shared_ptr<AbstractPropertiesController> controller);
    CaptionsPanelController(std::shared_ptr<AbstractPropertiesController> controller,
                            std::shared_ptr<VtMediaLib::Media const> clip,
                            std::shared_ptr<VtMediaLib::Effect const> effect);

    void activatePanel() override;
    // The button's action.
    void editCaptions();
    void adjustCaptionButtonState();
    int panelType() const override { return e_PanelTypeAudio; }
    void formatStatusMessage() override;
    static QString showCaptionEditorText();
    static QString hideCaptionEditorText();
    QPushButton* editButton() const { return m_editButton; }

private:
    void awakeFromNib();
    // The caption track's side of the project window the panel is in; null outside one.
    CaptionEditorOpener* captionTrack() const;

    QPointer<QPushButton> m_editButton;
};

} // namespace VtEditor
