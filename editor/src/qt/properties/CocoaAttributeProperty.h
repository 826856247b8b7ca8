// A property over a plain yes/no attribute of each clip (no keyframes), found through a provider; the
// one provider is the callout's automatic text rotation. Attribute properties record no per-clip
// defaults: a reset goes to the fixed default. Main thread.
#pragma once

#include "editor/qt/properties/CocoaProperty.h"

namespace VtMediaLib {
template <class T> class Attribute;
}

namespace VtEditor {

class CocoaAttributeProviderProtocol {
public:
    virtual ~CocoaAttributeProviderProtocol() = default;
    virtual int type() const = 0;
    // Empty when the clip has none.
    virtual std::shared_ptr<VtMediaLib::Attribute<bool> const>
    boolAttributeForMedia(MediaConstPtr const& clip) const = 0;
};

class CocoaAutoRotateAttributeProvider : public CocoaAttributeProviderProtocol {
public:
    int type() const override { return CocoaProperty::e_PropertyTypeBool; }
    std::shared_ptr<VtMediaLib::Attribute<bool> const>
    boolAttributeForMedia(MediaConstPtr const& clip) const override;
};

class CocoaAttributeProperty : public CocoaProperty {
public:
    CocoaAttributeProperty(PropertyPanelController* panel,
                           std::unique_ptr<CocoaAttributeProviderProtocol> provider,
                           QVariant defaultValue = {});

    QVariant valueForMedia(MediaConstPtr const& clip) override;
    ZuCommandPtr setBoolValueCmd(bool value, MediaConstPtr const& clip) override;
    void updateDefaultValueForMedia(MediaConstPtr const&) override {}

private:
    std::unique_ptr<CocoaAttributeProviderProtocol> m_attributeProvider;
};

} // namespace VtEditor
