// The recorder window's background: a rounded panel (corner radius 13) filled with the
// "BackgroundTile" pattern, with a dark outer line and a light inner one. It never takes the
// keyboard. Main thread only.
#pragma once

#include <QImage>
#include <QWidget>

namespace VtEditor {

class RecorderBackgroundView : public QWidget {
public:
    // Throws RecorderInconsistency "m_patternImage is nil" when the pattern image is missing.
    explicit RecorderBackgroundView(QWidget* parent = nullptr);

    static constexpr double kCornerRadius = 13.0;
    static QColor outerLineColor() { return QColor(76, 76, 76); }
    static QColor innerLineColor() { return QColor(179, 179, 179); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_patternImage;
};

} // namespace VtEditor
