// The Qt half of a titled push or toggle button (the editor window's toolbar): a push button in
// the small control font with an optional image left of the title, scaled down to fit the button's
// height less 8. Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/ButtonWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <string>

class QPushButton;

namespace VtEditor {

class CocoaButton;

class CocoaButtonWidget : public CocoaWidget, public ButtonWidget {
public:
    CocoaButtonWidget(Rect const& geometry, Widget* parent, std::string const& title,
                      ButtonListener* listener, bool toggle, std::string const& imageName);

    CocoaButton* buttonView() const;
    QPushButton* pushButton() const;

    void setEnabled(bool enabled) override;
    int state() const override;
    void setState(int state) override;
    void setAccessibilityTitle(std::string const& title) override;

    // The size an image of that size is shown at in a button of that height: no taller than the
    // height less 8 (whole pixels), its aspect kept.
    static QSize imageSizeForButton(QSize const& image, double buttonHeight);
};

} // namespace VtEditor
