/*
 * Installs the member factory on construction and sets the instance to null on destruction,
 * restoring no earlier one.
 */
#include "support/HeadlessEditorObjectFactory.h"

#include "editor/core/factories/EditorObjectFactory.h"

namespace VtEditorTest {

InstalledHeadlessFactory::InstalledHeadlessFactory() {
    VtEditor::EditorObjectFactory::setInstance(&m_factory);
}

InstalledHeadlessFactory::~InstalledHeadlessFactory() {
    VtEditor::EditorObjectFactory::setInstance(nullptr);
}

} // namespace VtEditorTest
