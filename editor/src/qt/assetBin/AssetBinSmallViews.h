// Small views that the asset bin's item views and preview panes are built from. Most of them hand
// the pointer, keys and drops to the view that holds them, so that the item view or collection view
// behind handles clicks, drags and drops even while the pointer is over a picture or a label.
// They hold nothing of the model. Main thread only.
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <memory>

class QMenu;
class QPainter;

namespace VtEditor {

class MediaDescriptor;

// A picture shown fitted (never enlarged) and centred; the base of the bin's image views.
class AssetBinFittedImageView : public QWidget {
public:
    explicit AssetBinFittedImageView(QWidget* parent = nullptr) : QWidget(parent) {}
    void setImage(QImage const& image);
    QImage const& image() const { return m_image; }
    // The view's own context menu; without one the holder's is shown.
    void setMenu(QMenu* menu) { m_menu = menu; }
    QMenu* menu() const { return m_menu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QImage m_image;
    QPointer<QMenu> m_menu;
};

// A thumbnail with a yellow line where a scrub stands. The pointer passes through it to its holder.
class ScrubbingImageView : public AssetBinFittedImageView {
public:
    explicit ScrubbingImageView(QWidget* parent = nullptr);
    // Both take effect at the next redraw.
    void setScrubbing(bool scrubbing) { m_scrubbing = scrubbing; }
    void setLinePosWithPercentage(float percentage) { m_percentage = percentage; }
    bool scrubbing() const { return m_scrubbing; }
    float linePosPercentage() const { return m_percentage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float m_percentage = 0;
    bool m_scrubbing = false;
};

// A label that turns into a field for renaming: while not editable the pointer passes through to
// its holder; drops always go to the holder.
class TextFieldHitTestToSuperViewWhenNotEditble : public QLineEdit {
public:
    explicit TextFieldHitTestToSuperViewWhenNotEditble(QWidget* parent = nullptr);
    void setEditable(bool editable);
    bool isEditable() const { return !isReadOnly(); }
};

// A picture that takes no drops, hands presses and keys to its holder (which starts the drags) and
// swallows the wheel.
class DraggingNSImageView : public AssetBinFittedImageView {
public:
    explicit DraggingNSImageView(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

// A picture that hands presses of either button and drops to its holder.
class BetterImageView : public AssetBinFittedImageView {
public:
    explicit BetterImageView(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The cell that shows a media tile's name: it draws the media descriptor's name inside its frame in
// the view's font and text colour, and nothing else. It does not keep the descriptor alive; a copy
// shows the same descriptor.
class MediaInfoCell {
public:
    void setMedia(std::shared_ptr<MediaDescriptor> const& media) { m_media = media; }
    std::shared_ptr<MediaDescriptor> media() const { return m_media.lock(); }
    // Without a view, the application's font and colours.
    void drawWithFrame(QPainter& painter, QRect const& frame, QWidget const* view) const;

private:
    std::weak_ptr<MediaDescriptor> m_media;
};

} // namespace VtEditor
