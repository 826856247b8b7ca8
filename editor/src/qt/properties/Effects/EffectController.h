// The base of every effect panel: the clip and effect it was installed for, the ease-in and ease-out
// lengths of its effect, the delete button that removes the effect kind from the selection, and the
// status line that names the effect and, when not every selected clip carries it, how many do. A
// concrete panel is named after its effect ("PitchController" for "Pitch") and binds its controls to
// effect parameter properties.
#pragma once

#include "editor/qt/properties/PropertyPanelController.h"

#include <string>

class QPushButton;

namespace VtMediaLib {
class Effect;
class Media;
} // namespace VtMediaLib

namespace VtEditor {

class CocoaEffectProperty;
class EffectEdgeModProperty;

class EffectController : public PropertyPanelController {
public:
    EffectController(std::shared_ptr<AbstractPropertiesController> controller, QString const& nibName,
                     std::string effectName, QString localizedEffectName);

    // The registry key: the catalogue name of the effect.
    std::string const& effectName() const { return m_effectName; }
    std::string const& mediaLibEffectName() const { return m_effectName; }
    QString const& localizedEffectName() const { return m_localizedEffectName; }

    // The first selected clip that carries the effect, told before the panel joins the inspector.
    virtual void setMedia(std::shared_ptr<VtMediaLib::Media const> clip,
                          std::shared_ptr<VtMediaLib::Effect const> effect);
    std::shared_ptr<VtMediaLib::Media const> media() const { return m_media; }
    std::shared_ptr<VtMediaLib::Effect const> effect() const { return m_effect; }
    EffectEdgeModProperty* easeInProperty() const { return m_easeInProperty; }
    EffectEdgeModProperty* easeOutProperty() const { return m_easeOutProperty; }
    QPushButton* deleteButton() const { return m_deleteEffectButtonP; }

    // Selected clips of the panel's kind.
    virtual int numMedia() const = 0;
    void formatStatusMessage() override;
    void deleteEffectAction();
    void resetEaseIn();
    void resetEaseOut();

protected:
    // The ease rows and the delete button, below the panel's own rows.
    void finishLayout();
    // A row over one parameter of the effect within the catalogue's limits, with a slider, in as many
    // fraction digits as the range calls for (the dynamics times run below a hundredth).
    BoundField* addEffectRow(QString const& label, QString const& key, CocoaEffectProperty* property);

private:
    std::string m_effectName;
    QString m_localizedEffectName;
    QPushButton* m_deleteEffectButtonP = nullptr;
    std::shared_ptr<VtMediaLib::Media const> m_media;
    std::shared_ptr<VtMediaLib::Effect const> m_effect;
    EffectEdgeModProperty* m_easeInProperty = nullptr;
    EffectEdgeModProperty* m_easeOutProperty = nullptr;
};

class VisualEffectController : public EffectController {
public:
    using EffectController::EffectController;
    int numMedia() const override;
    int panelType() const override { return e_PanelTypeVisual; }
};

class AudioEffectController : public EffectController {
public:
    using EffectController::EffectController;
    int numMedia() const override;
    int panelType() const override { return e_PanelTypeAudio; }
};

// One of each effect panel the inspector has, in the inspector's order; the caller owns them.
std::vector<EffectController*>
createEffectPanels(std::shared_ptr<AbstractPropertiesController> const& controller);

} // namespace VtEditor
