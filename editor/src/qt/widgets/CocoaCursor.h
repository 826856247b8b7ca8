// A core cursor over a Qt cursor: a standard shape or one of our cursor images with its hot spot.
// Made by the widget factory, kept for the life of the process by the core's cursor cache; main
// thread only.
#pragma once

#include "editor/core/factories/Cursor.h"

#include <QCursor>

namespace VtEditor {

class CocoaCursor : public Cursor {
public:
    explicit CocoaCursor(QCursor cursor) : m_cursor(std::move(cursor)) {}

    QCursor const& cursor() const { return m_cursor; }

    // The Qt cursor of a core cursor; null for none or a cursor of another platform.
    static QCursor const* qtCursor(Cursor const* cursor);

private:
    QCursor m_cursor;
};

} // namespace VtEditor
