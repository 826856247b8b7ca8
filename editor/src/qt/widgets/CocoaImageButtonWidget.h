// The Qt half of a borderless button drawn only from images: exactly as large as its first image,
// it shows the second one while held down or, for a toggle, while on. Disabled, it shows its image
// as Qt draws disabled icons. Made by the widget factory at a position; main thread only.
#pragma once

#include "editor/core/widgets/ImageButtonWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QAbstractButton>
#include <QPixmap>
#include <string>

namespace VtEditor {

class CocoaButton;

// The Qt button under the view: it paints one of its two images over its whole rectangle.
class CocoaImageButton : public QAbstractButton {
public:
    CocoaImageButton() = default;

    QPixmap const& image() const { return m_image; }
    void setImage(QPixmap const& image);
    void setAlternateImage(QPixmap const& image);
    // The second image is on show.
    bool showsAlternate() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_image;
    QPixmap m_alternateImage;
};

class CocoaImageButtonWidget : public CocoaWidget, public ImageButtonWidget {
public:
    CocoaImageButtonWidget(Point const& position, Widget* parent, std::string const& imageName,
                           std::string const& alternateImageName, bool toggle);

    CocoaButton* buttonView() const;
    CocoaImageButton* imageButton() const;

    void setListener(ButtonListener* listener) override;
    void setAction(Action action) override;
    void setImage(std::string const& imageName, std::string const& alternateImageName) override;
    void setEnabled(bool enabled) override;
    int state() const override;
    void setState(int state) override;
    void setAccessibilityTitle(std::string const& title) override;
    void setContinuous(bool continuous) override;
};

} // namespace VtEditor
