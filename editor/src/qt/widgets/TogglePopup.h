// An on/off image button with a small pull-down menu at its right end (the recorder's region
// selector). A click left of the pop-up zone toggles the button and tells the delegate; a click in
// the zone opens the menu, showing the pressed pop-up image while it is open. The pop-up images
// "PopUpNormal" and "PopUpPressed" must exist. The delegate is not owned. Main thread only.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <memory>

class QAction;
class QMenu;

namespace VtEditor {

class TogglePopup;

class TogglePopUpDelegate {
public:
    virtual void togglePopUpStateChanged(TogglePopup* sender, int buttonState) = 0;
    virtual void willDisplayTogglePopUp(TogglePopup* sender) = 0;
    // After the menu closed; nothing unless the delegate wants it.
    virtual void didDisplayTogglePopUp(TogglePopup*) {}
    virtual ~TogglePopUpDelegate() = default;
};

class TogglePopup : public QWidget {
public:
    // Throws std::logic_error when a pop-up image is missing.
    explicit TogglePopup(QRect const& frame, QWidget* parent = nullptr);
    ~TogglePopup() override;

    // 0 off, 1 on. A change redraws and tells the delegate.
    int buttonState() const { return m_buttonState; }
    void setButtonState(int state);
    // 1 only while the menu is open.
    int popUpState() const { return m_popUpState; }
    void setPopUpState(int state);
    void setButtonOnImage(QPixmap const& image);
    void setButtonOffImage(QPixmap const& image);
    void setDelegate(TogglePopUpDelegate* delegate) { m_delegate = delegate; }

    // The menu of the pull-down: items go straight into it.
    QMenu* menu() const { return m_menu.get(); }
    QAction* addItemWithTitle(QString const& title);
    // The first item whose data is the object (compared by identity); null when none.
    QAction* itemWithRepresentedObject(void const* object) const;
    // An unselectable heading in small bold dark grey.
    QAction* addSeparatorLabel(QString const& title);

    // Where a click opens the menu: the right 25 pixels, above the bottom 11.
    QRectF popUpZone() const;
    // The width the pop-up image takes at the right.
    static constexpr int popUpWidth = 20;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void openMenu();

    int m_buttonState = 0;
    int m_popUpState = 0;
    QPixmap m_buttonOnImage;
    QPixmap m_buttonOffImage;
    QPixmap m_popUpImageUp;
    QPixmap m_popUpImageDown;
    TogglePopUpDelegate* m_delegate = nullptr;
    std::unique_ptr<QMenu> m_menu;
};

} // namespace VtEditor
