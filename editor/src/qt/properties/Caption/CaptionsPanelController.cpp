/*
 * Adds one button to an effect panel and routes its presses to the caption track of whichever
 * project window holds the panel. Both constructors go through `awakeFromNib`, which makes the
 * button. No open or closed flag is kept here: `captionTrack` looks the track up afresh and the
 * track is asked for its state. The title is therefore as fresh as the last
 * `adjustCaptionButtonState`, which runs at creation, on activation and after a press.
 */
#include "editor/qt/properties/Caption/CaptionsPanelController.h"

#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/util/LocalizedText.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
// The editor window's header reads its marker title editor inline.
#include "editor/qt/widgets/TOCEntryEditor.h"

#include <QGridLayout>
#include <QPushButton>
#include <stdexcept>

namespace VtEditor {

CaptionsPanelController::CaptionsPanelController(std::shared_ptr<AbstractPropertiesController> controller)
    : AudioEffectController(std::move(controller), "CaptionsPanel", std::string(), "Captions") {
    awakeFromNib();
}

CaptionsPanelController::CaptionsPanelController(std::shared_ptr<AbstractPropertiesController> controller,
                                                 std::shared_ptr<VtMediaLib::Media const> clip,
                                                 std::shared_ptr<VtMediaLib::Effect const> effect)
    : CaptionsPanelController(std::move(controller)) {
    // The delegated constructor has finished by now, so the button exists before the clip and
    // effect are set.
    setMedia(std::move(clip), std::move(effect));
}

void CaptionsPanelController::awakeFromNib() {
    m_editButton = new QPushButton(showCaptionEditorText(), this);
    m_editButton->setObjectName("editButton");
    m_editButton->setAccessibleName("editButton");
    m_editButton->setFocusPolicy(Qt::StrongFocus);
    connect(m_editButton, &QPushButton::clicked, this, [this] { editCaptions(); });
    grid()->addWidget(m_editButton, grid()->rowCount(), 0, 1, 4, Qt::AlignHCenter);
    resize(307, sizeHint().height());
    if (!m_editButton)
        throw std::logic_error("CaptionsPanelController bindings issue.");
    adjustCaptionButtonState();
}

QString CaptionsPanelController::showCaptionEditorText() {
    return localizedText("Show Caption Track", "Properties");
}

QString CaptionsPanelController::hideCaptionEditorText() {
    return localizedText("Hide Caption Track", "Properties");
}

// Null without a document controller or a document for the panel's current top-level window, so
// callers must check the result.
CaptionEditorOpener* CaptionsPanelController::captionTrack() const {
    VeltranoZuDocController* const documents = VeltranoZuDocController::sharedDocumentController();
    EditorDocument* const document = documents ? documents->documentForWindow(window()) : nullptr;
    return document ? document->mainEditorWindow() : nullptr;
}

void CaptionsPanelController::adjustCaptionButtonState() {
    CaptionEditorOpener* const track = captionTrack();
    m_editButton->setText(track && track->isCaptionEditorOpen() ? hideCaptionEditorText()
                                                                : showCaptionEditorText());
}

void CaptionsPanelController::activatePanel() {
    // Nothing here listens to the track, so a change made elsewhere reaches the title at this
    // point.
    adjustCaptionButtonState();
    AudioEffectController::activatePanel();
}

void CaptionsPanelController::editCaptions() {
    if (CaptionEditorOpener* const track = captionTrack()) {
        if (track->isCaptionEditorOpen())
            track->closeCaptionEditor();
        else
            track->openCaptionEditor();
    }
    // Asks the track again instead of assuming that it opened or closed; without a track the title
    // is the show text.
    adjustCaptionButtonState();
}

void CaptionsPanelController::formatStatusMessage() {
    setSelectionStatus(localizedEffectName());
}

} // namespace VtEditor
