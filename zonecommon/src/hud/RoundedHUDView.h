// The heads-up fill of the selection's help panel: black at three quarters opacity with corners
// rounded by 5 points, the corners outside left transparent. It never takes the keyboard. Main thread.
#pragma once

#include <QWidget>

namespace Zonecommon {

class RoundedHUDView : public QWidget {
public:
    explicit RoundedHUDView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Zonecommon
