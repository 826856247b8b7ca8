#include "medialib/datatypes/XMLOptions.h"

#include "medialib/datatypes/PathUtil.h"

#include <utility>

namespace VtMediaLib {

namespace {

// The library's own path modifier: makes paths below the write's relative
// directory relative to it. It reads the directory at every call, so a
// directory set after the options were made takes effect.
class DefaultModifier : public StringModifier {
public:
    explicit DefaultModifier(std::string const* relativePath) : m_relativePath(relativePath) {}

    std::string modify(std::string const& path) override {
        std::string const& directory = *m_relativePath;
        if (directory.empty())
            return path;
        // Only paths inside the directory become relative: a path that merely
        // contains the directory's text elsewhere ("/d2/a.mov" for "/d", or a
        // copy under another root) names another file and stays as it is.
        if (!PathUtil::isPathInsideDirectory(path, directory))
            return path;
        return PathUtil::absolutePathToRelative(path, directory);
    }

private:
    std::string const* m_relativePath;
};

} // namespace

XMLOptions::XMLOptions(std::ostream& out)
    : m_out(out), m_pathModifier(std::make_shared<DefaultModifier>(&m_relativePath)) {}

void XMLOptions::setRelativePath(std::string const& directory) {
    m_relativePath = directory;
}

void XMLOptions::setPathModifier(std::shared_ptr<StringModifier> modifier) {
    m_pathModifier = std::move(modifier);
}

std::string XMLOptions::modifyPath(std::string const& path) const {
    return m_pathModifier ? m_pathModifier->modify(path) : path;
}

std::uint32_t XMLOptions::findIdent(XMLable const* object) const {
    auto const it = m_idents.find(object);
    return it == m_idents.end() ? 0 : it->second;
}

std::uint32_t XMLOptions::assignNewIdent(XMLable const* object) {
    std::uint32_t const ident = m_nextIdent++;
    m_idents[object] = ident;
    return ident;
}

std::uint32_t XMLOptions::identFor(XMLable const* object) {
    auto it = m_idents.lower_bound(object);
    if (it != m_idents.end() && it->first == object)
        return it->second;
    std::uint32_t const ident = m_nextIdent++;
    m_idents.emplace_hint(it, object, ident);
    return ident;
}

void XMLOptions::keepUntilEnd(std::shared_ptr<void const> temporary) {
    m_kept.push_back(std::move(temporary));
}

} // namespace VtMediaLib
