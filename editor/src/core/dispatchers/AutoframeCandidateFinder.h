// Which of some clips can take an automatic zoom-and-pan: movie clips (alone or joined with their
// sound) whose recording metadata is valid and whose file is online. Callers add the clips of
// interest, then ask; asking again gives the answer for the model as it is then. One thread at a
// time; the model's accessors take the project's read lock themselves.
#pragma once

#include <list>
#include <memory>
#include <set>

namespace VtMediaLib {
class Media;
class VisualMedia;
} // namespace VtMediaLib

namespace VtEditor {

class AutoframeCandidateFinder {
public:
    using Results = std::set<std::shared_ptr<VtMediaLib::VisualMedia const>,
                             std::owner_less<std::shared_ptr<VtMediaLib::VisualMedia const>>>;

    void addQuery(std::shared_ptr<VtMediaLib::Media const> media);
    // Valid while the finder lives; a clip added twice is there once.
    Results const& getResults();

private:
    std::list<std::shared_ptr<VtMediaLib::Media const>> m_queries;
    Results m_results;
};

} // namespace VtEditor
