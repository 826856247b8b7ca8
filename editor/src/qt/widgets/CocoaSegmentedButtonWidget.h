// The Qt half of a row of segments with text or images (the editor's mode switches): checkable
// tool buttons of equal width sharing the widget's width less 8, one of them selected. A click
// selects its segment and tells the listener; an image segment shows its pressed image only when
// the core selects it with the toggle-on flag. Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/SegmentedButtonWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QIcon>
#include <QPixmap>
#include <map>
#include <string>
#include <vector>

class QButtonGroup;
class QToolButton;

namespace VtEditor {

class CocoaSegmentedButtonWidget : public CocoaWidget, public SegmentedButtonWidget {
public:
    CocoaSegmentedButtonWidget(Rect const& geometry, Widget* parent);
    ~CocoaSegmentedButtonWidget() override;

    void addButton(std::string const& title) override;
    // An empty segment, selected; its index.
    int addButton();
    void addImageButton(std::string const& imageName, std::string const& pressedImageName) override;
    void setListener(SegmentedButtonListener* listener) override;
    void selectButton(int index, bool toggleOn) override;
    void setToolTipForButton(std::string const& text, int index) override;
    // −1 when none is.
    int selectedButtonNumber() const override;
    void setAccessibilityTitle(std::string const& text, int index) override;
    void setGeometry(Rect const& rect) override;

    // Gives every segment the same width, (widget width − 8) / count, from 4 pixels in.
    void resizeSegments();
    int numberOfSegments() const { return static_cast<int>(m_segments.size()); }
    // Null outside the row.
    QToolButton* segment(int index) const;

private:
    struct Images {
        QIcon image;
        QIcon pressedImage;
    };
    void segmentClicked(int index);

    QButtonGroup* m_group;
    std::vector<QToolButton*> m_segments;
    std::map<int, Images> m_images;
    SegmentedButtonListener* m_listener = nullptr;
};

} // namespace VtEditor
