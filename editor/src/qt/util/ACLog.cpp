/*
 * Hands out one shared log that discards what it is told.
 */
#include "editor/qt/util/ACLog.h"

namespace VtEditor {

ACLog& ACLog::instance() {
    static NoLog log;
    return log;
}

} // namespace VtEditor
