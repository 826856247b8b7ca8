// The tests' editor-object factory with the headless widget factory behind it, for widgets that ask
// the installed factory for their named cursors. Installed for a test's scope. Main thread only.
#pragma once

#include "support/HeadlessWidgetFactory.h"
#include "support/TestEditorObjectFactory.h"

namespace VtEditorTest {

class HeadlessEditorObjectFactory : public TestEditorObjectFactory {
public:
    VtEditor::AbstractWidgetFactory* createWidgetFactory() const override {
        return &HeadlessWidgetFactory::instance();
    }
};

class InstalledHeadlessFactory {
public:
    InstalledHeadlessFactory();
    ~InstalledHeadlessFactory();
    InstalledHeadlessFactory(InstalledHeadlessFactory const&) = delete;
    InstalledHeadlessFactory& operator=(InstalledHeadlessFactory const&) = delete;

private:
    HeadlessEditorObjectFactory m_factory;
};

} // namespace VtEditorTest
