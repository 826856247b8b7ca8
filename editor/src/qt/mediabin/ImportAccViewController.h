// The controller of the import panel's accessory view, made with the panel's delegate. The delegate does
// not attach the view to the panel, and nothing of the editor shows it. Main thread only.
#pragma once

#include <QWidget>
#include <memory>

namespace VtEditor {

class ImportAccViewController {
public:
    // The view, an empty panel made on first use.
    QWidget* view();

private:
    std::unique_ptr<QWidget> m_view;
};

} // namespace VtEditor
