// A layer that shows a line of text, centred in its bounds: one colour, or runs of their own colours
// (an attributed text). DejaVu Sans unless a family is given; shadows as an offset copy of the text.
// Main thread only.
#pragma once

#include "zonepicker/layers/Layer.h"

#include <QFont>
#include <QSizeF>
#include <vector>

namespace Zonepicker {

struct TextRun {
    QString text;
    QColor colour;
};

class TextLayer : public Layer {
public:
    static std::shared_ptr<TextLayer> create() { return std::shared_ptr<TextLayer>(new TextLayer); }

    QString string() const;
    void setString(QString text);
    // An attributed text: the runs one after another on one line.
    void setRuns(std::vector<TextRun> runs);
    std::vector<TextRun> const& runs() const { return m_runs; }
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    void setFontFamily(QString family);
    QColor foregroundColor() const { return m_foreground; }
    void setForegroundColor(QColor colour);
    void setShadow(double opacity, QPointF offset);

    QFont font() const;
    // The size the text needs, in points.
    QSizeF preferredFrameSize() const;

protected:
    TextLayer() = default;
    void drawInContext(QPainter& painter, QRectF rect) const override;

private:
    std::vector<TextRun> m_runs;
    double m_fontSize = 36;
    QString m_family = QStringLiteral("DejaVu Sans");
    QColor m_foreground = Qt::white;
    double m_shadowOpacity = 0;
    QPointF m_shadowOffset;
};

} // namespace Zonepicker
