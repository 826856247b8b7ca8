// The plain dark fill behind a heads-up panel: opaque grey (47, 47, 47). It never takes the keyboard.
// Main thread.
#pragma once

#include <QWidget>

namespace Zonecommon {

class HUDView : public QWidget {
public:
    explicit HUDView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Zonecommon
