// An observer for notification tests: counts its updates, writes its name into a shared journal and
// runs an optional action on each update.
#pragma once

#include "medialib/datatypes/Observer.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace VtTest {

class RecordingObserver : public VtMediaLib::Observer {
public:
    explicit RecordingObserver(std::string name = {}, std::vector<std::string>* journal = nullptr)
        : m_name(std::move(name)), m_journal(journal) {}

    void observerUpdate() override {
        ++updates;
        if (m_journal)
            m_journal->push_back(m_name);
        if (onUpdate)
            onUpdate();
    }

    int updates = 0;
    std::function<void()> onUpdate;

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
};

} // namespace VtTest
