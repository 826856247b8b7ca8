/*
 * Installs a guard's own factory as the editor's global instance and sets null afterwards, so
 * guards must not be nested; the caption language list is one shared static.
 */
#include "support/TestEditorObjectFactory.h"

#include "editor/core/factories/EditorObjectFactory.h"
#include "support/TestCaptionLanguages.h"

namespace VtEditorTest {

VtEditor::CaptionLanguageWrapper* TestEditorObjectFactory::createCaptionLanguageWrapper() const {
    static TestCaptionLanguages languages;
    return &languages;
}

InstalledTestFactory::InstalledTestFactory() {
    VtEditor::EditorObjectFactory::setInstance(&m_factory);
}

InstalledTestFactory::~InstalledTestFactory() {
    VtEditor::EditorObjectFactory::setInstance(nullptr);
}

} // namespace VtEditorTest
