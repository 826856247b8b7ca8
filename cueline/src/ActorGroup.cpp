#include "cueline/ActorGroup.h"

#include "cueline/FourCharCode.h"

#include <stdexcept>
#include <string>

namespace Cueline {

namespace {
constexpr std::int32_t kQuit = fourCharCode("quit");
constexpr std::int32_t kChildStopped = fourCharCode("chld");
// The group's output code for worker i is this with i in its low bits.
constexpr std::int32_t kChildQuit = fourCharCode("cq  ");
constexpr int kMaxActors = 32;
} // namespace

// One worker of the group: hands its messages to the group's handleSubActorMessage on its own thread
// and reports its stop to the group.
class ActorGroup::SubActor : public SimpleActor {
public:
    explicit SubActor(ActorGroup* group) : m_group(group) {}

protected:
    void init() override {}
    void handleMessage(Message* message) override { m_group->handleSubActorMessage(message); }
    void quit() override {
        Message report;
        report.code = kChildStopped;
        m_group->handleMessage(&report);
    }

private:
    ActorGroup* m_group;
};

ActorGroup::ActorGroup(int actorCount) : m_actorCount(actorCount) {
    if (actorCount < 1 || actorCount > kMaxActors)
        throw std::invalid_argument("Cueline::ActorGroup: a group has 1 to 32 sub-actors, not " +
                                    std::to_string(actorCount));
    m_actors.reserve(static_cast<std::size_t>(actorCount));
    for (int i = 0; i < actorCount; ++i) {
        m_actors.push_back(std::make_unique<SubActor>(this));
        addListener(kChildQuit | i, m_actors.back().get(), kQuit);
    }
}

ActorGroup::~ActorGroup() = default;

int ActorGroup::numActors() const {
    return m_actorCount;
}

void ActorGroup::startHook() {
    for (auto& actor : m_actors)
        actor->start();
}

void ActorGroup::joinHook() {
    for (auto& actor : m_actors)
        actor->join();
}

void ActorGroup::quit() {
    for (int i = 0; i < m_actorCount; ++i)
        emit(kChildQuit | i);
}

void ActorGroup::handleMessage(Message* message) {
    if (message->code == kChildStopped) {
        // Workers may stop at the same moment: exactly one report sees the last count.
        if (m_quitCount.fetch_add(1) + 1 == m_actorCount)
            allSubActorsQuit();
        return;
    }
    m_actors[m_nextActor]->receive(message);
    m_nextActor = (m_nextActor + 1) % m_actors.size();
}

} // namespace Cueline
