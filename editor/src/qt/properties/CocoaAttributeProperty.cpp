/*
 * Reads and writes a yes/no attribute that a provider looks up on each clip. The lookup is
 * repeated for every read and every command, and a clip without the attribute yields an empty
 * value and no command.
 */
#include "editor/qt/properties/CocoaAttributeProperty.h"

#include "actionlib/commands/VtMediaLibZuCmd.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Callout.h"

#include <stdexcept>

namespace VtEditor {

std::shared_ptr<VtMediaLib::Attribute<bool> const>
CocoaAutoRotateAttributeProvider::boolAttributeForMedia(MediaConstPtr const& clip) const {
    if (auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip))
        return callout->autorotateText();
    return {};
}

// The base class is initialised before the members, so the provider's type is read before the
// pointer is moved away. The provider must not be null.
CocoaAttributeProperty::CocoaAttributeProperty(PropertyPanelController* panel,
                                               std::unique_ptr<CocoaAttributeProviderProtocol> provider,
                                               QVariant defaultValue)
    : CocoaProperty(panel, provider->type(), std::move(defaultValue)),
      m_attributeProvider(std::move(provider)) {}

// Only the boolean type is implemented; a provider of another type makes this throw instead of
// showing an empty value.
QVariant CocoaAttributeProperty::valueForMedia(MediaConstPtr const& clip) {
    if (type() != e_PropertyTypeBool)
        throw std::runtime_error("didn't implement valueForMedia for this type");
    auto const attribute = m_attributeProvider->boolAttributeForMedia(clip);
    if (!attribute)
        return {};
    return attribute->value();
}

ZuCommandPtr CocoaAttributeProperty::setBoolValueCmd(bool value, MediaConstPtr const& clip) {
    auto const attribute = m_attributeProvider->boolAttributeForMedia(clip);
    if (!attribute)
        return {};
    return ZuMediaLib::VtMediaLibZuCmd::create(
        VtMediaLib::SetAttributeValueCmd<bool>::create(attribute, value));
}

} // namespace VtEditor
