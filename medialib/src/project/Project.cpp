/*
 * Counts the copies of a fake execution in one shared integer, so that the project sees one begin
 * and, from the last copy, one end.
 */
#include "medialib/project/Project.h"

namespace VtMediaLib {

Project::FakeExecute::FakeExecute(Project* project) : m_project(project), m_count(new int(1)) {
    m_project->beginFakeExecute();
}

Project::FakeExecute::FakeExecute(FakeExecute const& other)
    : m_project(other.m_project), m_count(other.m_count) {
    ++*m_count;
}

Project::FakeExecute::~FakeExecute() noexcept(false) {
    if (--*m_count > 0)
        return;
    delete m_count;
    m_project->endFakeExecute();
}

} // namespace VtMediaLib
