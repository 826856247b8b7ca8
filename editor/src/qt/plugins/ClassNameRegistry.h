// The class names present in the process, which a plug-in's principal class must not repeat: the
// editor's own classes that plug-ins and scripting reach by name, the application's Qt meta-types,
// and the principal class of every plug-in accepted so far. Names are never removed, since a loaded
// plug-in's code stays loaded. Main thread only.
#pragma once

#include <set>
#include <string>

namespace VtEditor {

class ClassNameRegistry {
public:
    // The process's registry, holding the editor's own classes from the start.
    static ClassNameRegistry& processRegistry();

    // Empty, or with the editor's own classes.
    enum class Contents { empty, editorClasses };
    explicit ClassNameRegistry(Contents contents = Contents::editorClasses);

    // Whether a class of that name exists: one registered here, or a Qt meta-type of that name.
    bool contains(std::string const& className) const;
    void registerClassName(std::string const& className);

private:
    std::set<std::string> m_names;
};

} // namespace VtEditor
