// The inspector item through which the properties controller reaches one property object, panel, the
// inspector itself or a text proxy (the messenger, which owns its relay). It registers with the
// controller when made (silent until activated) and passes refreshes, history changes and selection
// changes on only while active. Main thread.
#pragma once

#include "editor/core/properties/AbstractPropertiesController.h"

#include <memory>

namespace VtEditor {

// What a relay delivers; each message does nothing unless the messenger answers it.
class PropertyMessageProtocol {
public:
    virtual ~PropertyMessageProtocol() = default;
    virtual void commandHistoryChangedPropertyMessage() {}
    virtual void
    adjustUserInterfaceToPlayheadPropertyMessage(std::shared_ptr<AbstractCachedProjectState> const&) {}
    virtual void activatePropertyMessage() {}
    virtual void deactivatePropertyMessage() {}
    virtual void selectionChanged() {}
};

class PropertyMessageRelay : public AbstractPropertyInterface {
public:
    // The controller and the messenger must exist.
    static std::unique_ptr<PropertyMessageRelay>
    newPropertyMessageRelay(std::shared_ptr<AbstractPropertiesController> const& controller,
                            PropertyMessageProtocol* messenger);
    PropertyMessageRelay(std::shared_ptr<AbstractPropertiesController> const& controller,
                         PropertyMessageProtocol* messenger);
    ~PropertyMessageRelay() override;
    PropertyMessageRelay(PropertyMessageRelay const&) = delete;
    PropertyMessageRelay& operator=(PropertyMessageRelay const&) = delete;

    void selectionChanged() override;
    void adjustUserInterfaceToPlayheadTime(long long time,
                                           std::shared_ptr<AbstractCachedProjectState> const& state) override;
    void commandHistoryChanged() override;
    void const* commanderID() const override { return this; }
    void activate(std::shared_ptr<AbstractPropertiesController> const& controller) override;
    void deactivate(std::shared_ptr<AbstractPropertiesController> const& controller) override;

private:
    std::weak_ptr<AbstractPropertiesController> m_controller;
    PropertyMessageProtocol* m_messenger;
};

} // namespace VtEditor
