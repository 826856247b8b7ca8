// A colour well that holds the keyboard focus of its window while it is the active well: activating
// it logs which well it is and focuses it, ending its turn hands the focus back to the window. It
// stands on the inspector's colour well (the application's shared colour panel). Main thread.
#pragma once

#include "editor/qt/panels/ColorWell.h"

namespace VtEditor {

class KryColorWell : public ColorWell {
public:
    explicit KryColorWell(QWidget* parent = nullptr);

    void activate(bool exclusive) override;
    void deactivate() override;
    // A colour sent to the focused widget (not by the shared panel to its active wells) leaves the
    // well as it is.
    void changeColor(QColor const& color);
};

} // namespace VtEditor
