// The banner over a filter's controls: the banners' gradient and shadow, the shadow falling one
// point left and three down, with a dark hairline along its top edge. Drawn top-down; main thread.
#pragma once

#include <QWidget>

namespace VtEditor {

class FilterGradientBanner : public QWidget {
public:
    explicit FilterGradientBanner(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace VtEditor
