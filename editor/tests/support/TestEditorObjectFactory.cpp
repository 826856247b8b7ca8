#include "support/TestEditorObjectFactory.h"

#include "editor/core/factories/EditorObjectFactory.h"

namespace VtEditorTest {

InstalledTestFactory::InstalledTestFactory() {
    VtEditor::EditorObjectFactory::setInstance(&m_factory);
}

InstalledTestFactory::~InstalledTestFactory() {
    VtEditor::EditorObjectFactory::setInstance(nullptr);
}

} // namespace VtEditorTest
