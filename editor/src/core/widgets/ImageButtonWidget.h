// A borderless button drawn only from its images: a normal one, and a second one shown while it is
// held down or, for a toggle, while it is on. Tells a listener or runs an action when clicked.
// Main thread only.
#pragma once

#include "editor/core/widgets/ButtonWidget.h"

#include <functional>
#include <string>

namespace VtEditor {

class ImageButtonWidget : public ButtonWidget {
public:
    using Action = std::function<void(ButtonWidget*)>;

    // A listener wins over an action when both are set. Not owned.
    virtual void setListener(ButtonListener* listener) = 0;
    virtual void setAction(Action action) = 0;
    // The second image changes only when its name finds an image.
    virtual void setImage(std::string const& imageName, std::string const& alternateImageName) = 0;
    // The action repeats while the button is held.
    virtual void setContinuous(bool continuous) = 0;
    ~ImageButtonWidget() override;
};

} // namespace VtEditor
