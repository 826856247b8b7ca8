/*
 * Answers description and XML element name alike from the class name given at construction, so
 * that derived commands need no overrides for them.
 */
#include "editor/core/commands/EditorCommand.h"

#include "medialib/datatypes/XMLOptions.h"

namespace VtEditor {

std::string EditorMultiCommand::description() const {
    return m_className;
}

void EditorMultiCommand::xmlName(VtMediaLib::XMLOptions& options) const {
    options << m_className;
}

// Attributes and body write nothing, which leaves the element empty.
void EditorMultiCommand::xmlAttributes(VtMediaLib::XMLOptions&) const {}

void EditorMultiCommand::xmlBody(VtMediaLib::XMLOptions&, int) const {}

std::string EditorZuMultiCommand::description() const {
    return m_className;
}

void EditorZuMultiCommand::xmlName(VtMediaLib::XMLOptions& options) const {
    options << m_className;
}

} // namespace VtEditor
