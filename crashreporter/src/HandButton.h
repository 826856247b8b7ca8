// A flat, link-like button that shows the pointing hand over its whole bounds. Main thread.
#pragma once

#include <QPushButton>

namespace KryCrashReporter {

class HandButton : public QPushButton {
public:
    explicit HandButton(QString const& title, QWidget* parent = nullptr);
};

} // namespace KryCrashReporter
