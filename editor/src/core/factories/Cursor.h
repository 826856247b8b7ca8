// A mouse cursor: the platform's subclass wraps a native cursor. Made by the widget factory, which
// keeps the named ones for the life of the process; used on the main thread.
#pragma once

namespace VtEditor {

class Cursor {
public:
    virtual ~Cursor() = default;
};

} // namespace VtEditor
