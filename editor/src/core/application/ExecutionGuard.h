// Lets the owner of work posted to the main thread call it off: a posted function whose guard is no
// longer safe is dropped. Held by shared pointer by the owner and by each posted call; read and
// cleared on the main thread.
#pragma once

namespace VtEditor {

class ExecutionGuard {
public:
    virtual ~ExecutionGuard() = default;

    virtual bool isSafe() const { return m_safe; }
    virtual void setIsSafe(bool safe) { m_safe = safe; }

private:
    bool m_safe = true;
};

} // namespace VtEditor
