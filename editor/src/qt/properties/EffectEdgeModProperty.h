// The ease-in and ease-out lengths of an effect panel's effect, in whole ticks. At most one effect per
// clip is edited: the first selected one of the kind, else the first whose range holds the playhead.
// A length given to an effect without ease first adds the kind's default ease. A refresh keeps each
// clip's effects of the kind for the next (see CocoaProperty). Main thread.
#pragma once

#include "editor/qt/properties/CocoaProperty.h"

#include <unordered_map>
#include <vector>

namespace VtMediaLib {
class Effect;
class ParameterInterface;
} // namespace VtMediaLib

namespace VtEditor {

class EffectEdgeModProperty : public CocoaProperty {
public:
    EffectEdgeModProperty(PropertyPanelController* panel, std::string effectName);

    double minValue() const { return 0; }
    double maxValue() const { return 2970; }
    std::string const& effectName() const { return m_effectName; }
    std::string propertyName() const override { return "easeLength"; }

    QVariant valueForMedia(MediaConstPtr const& clip) override;
    ZuCommandPtr setIntValueCmd(int length, MediaConstPtr const& clip) override;

    std::shared_ptr<VtMediaLib::Effect const> effectOnMedia(MediaConstPtr const& clip) const;

    virtual int edgeModLengthForEffect(std::shared_ptr<VtMediaLib::Effect const> const&) const { return 0; }
    virtual int numberOfEdgeMods(std::shared_ptr<VtMediaLib::Effect const> const&) const { return 0; }
    virtual ZuCommandPtr commandToSetEdgeModLength(int,
                                                   std::shared_ptr<VtMediaLib::Effect const> const&) const {
        return {};
    }
    virtual ZuCommandPtr
    commandToAddEdgeModsAndSetEdgeModLength(int, std::shared_ptr<VtMediaLib::Effect const> const&) const {
        return {};
    }

protected:
    void dropKeptReadings() override;

private:
    // One clip's effects of the kind as a refresh found them.
    struct KeptEffects {
        MediaConstPtr clip;
        // The first selected one, the choice whatever the playhead.
        std::shared_ptr<VtMediaLib::Effect const> selected;
        std::vector<std::shared_ptr<VtMediaLib::Effect const>> ofKind;
        // The clip's parameter that effect ranges are compared through.
        std::shared_ptr<VtMediaLib::ParameterInterface const> first;
    };
    std::shared_ptr<VtMediaLib::Effect const> keptEffectOnMedia(MediaConstPtr const& clip);

    std::string m_effectName;
    // By the clip's address; the entry holds the clip.
    std::unordered_map<VtMediaLib::Media const*, KeptEffects> m_keptEffects;
};

class EffectLeftEdgeModProperty : public EffectEdgeModProperty {
public:
    using EffectEdgeModProperty::EffectEdgeModProperty;
    std::string defaultMetaDataAttributeName() const override { return "default-easeIn"; }
    int edgeModLengthForEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect) const override;
    int numberOfEdgeMods(std::shared_ptr<VtMediaLib::Effect const> const& effect) const override;
    ZuCommandPtr
    commandToSetEdgeModLength(int length,
                              std::shared_ptr<VtMediaLib::Effect const> const& effect) const override;
    ZuCommandPtr commandToAddEdgeModsAndSetEdgeModLength(
        int length, std::shared_ptr<VtMediaLib::Effect const> const& effect) const override;
};

class EffectRightEdgeModProperty : public EffectEdgeModProperty {
public:
    using EffectEdgeModProperty::EffectEdgeModProperty;
    std::string defaultMetaDataAttributeName() const override { return "default-easeOut"; }
    int edgeModLengthForEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect) const override;
    int numberOfEdgeMods(std::shared_ptr<VtMediaLib::Effect const> const& effect) const override;
    ZuCommandPtr
    commandToSetEdgeModLength(int length,
                              std::shared_ptr<VtMediaLib::Effect const> const& effect) const override;
    ZuCommandPtr commandToAddEdgeModsAndSetEdgeModLength(
        int length, std::shared_ptr<VtMediaLib::Effect const> const& effect) const override;
};

} // namespace VtEditor
