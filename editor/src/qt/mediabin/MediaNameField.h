// The name field of a media tile. While it is read-only (the tile's name as a label, outside a
// rename) it shows the name from its beginning, cut with an ellipsis at the right where the name is
// wider than the field; a line edit would show the end of a long name and cut its beginning. While
// editable it is a plain line edit. Owned by its tile; main thread only.
#pragma once

#include <QLineEdit>

namespace VtEditor {

class MediaNameField : public QLineEdit {
public:
    explicit MediaNameField(QWidget* parent = nullptr) : QLineEdit(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace VtEditor
