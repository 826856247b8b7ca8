// A picture button that shows another picture while the pointer is over it (the overlay's scroll-area
// buttons), and its alternate picture while held down. It never takes the keyboard. Main thread.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace Zonecommon {

class KryHoverButton : public QAbstractButton {
public:
    explicit KryHoverButton(QWidget* parent = nullptr);

    QPixmap image() const { return m_image; }
    void setImage(QPixmap image);
    // Shown while the button is held down; none keeps the current picture.
    QPixmap alternateImage() const { return m_alternateImage; }
    void setAlternateImage(QPixmap image);
    QPixmap hoverImage() const { return m_hoverImage; }
    void setHoverImage(QPixmap image) { m_hoverImage = std::move(image); }

    bool hovered() const { return m_hovered; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_image;
    QPixmap m_alternateImage;
    QPixmap m_hoverImage;
    // The picture shown when the pointer came in; given back when it leaves.
    QPixmap m_origImage;
    bool m_hovered = false;
};

} // namespace Zonecommon
