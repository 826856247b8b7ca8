/*
 * Splits a clip's edge modifications between the clip and a copy of it. execute records the clip's
 * end-edge lengths, makes the copy, drops the start edge from the copy directly and the end edge
 * from the clip through the handler. unexecute rebuilds the clip's end edge from the recorded
 * lengths and from the modifications the copy still holds, so the copy must keep them for as long
 * as undo is possible. In execute and reexecute the copy is prepared before the clip is stripped.
 */
#include "medialib/commands/EdgeModCloneCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/EdgeModCloneUtil.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/exceptions/TypeException.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/project/EdgeModCommandHandler.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/TrackMediaOps.h"

#include <list>
#include <utility>

namespace VtMediaLib {

namespace {

// An empty pointer ends in the exception as well, because casting it gives an empty pointer;
// callers can use the result without a check.
std::shared_ptr<EdgeModifiable const> edgesOf(std::shared_ptr<Media const> const& media) {
    auto edges = std::dynamic_pointer_cast<EdgeModifiable const>(media);
    if (!edges)
        throw TypeException("clip carries no edge modifications");
    return edges;
}

// The explicit conversion to a const pointer selects the overload above; passing media unchanged
// would call this function again without end. Casting const away is legal here because the caller
// already held a non-const Media.
std::shared_ptr<EdgeModifiable> edgesOf(std::shared_ptr<Media> const& media) {
    return std::const_pointer_cast<EdgeModifiable>(edgesOf(std::shared_ptr<Media const>(media)));
}

// The group names as the owner lists them when a loop starts.
std::list<std::string> groupNames(EdgeModifiable const& owner) {
    return *owner.edgeModGroupNames();
}

} // namespace

EdgeModCloneCmd::EdgeModCloneCmd(std::shared_ptr<Media const> media) : m_media(std::move(media)) {}

std::shared_ptr<EdgeModCloneCmd> EdgeModCloneCmd::create(std::shared_ptr<Media const> media) {
    return std::make_shared<EdgeModCloneCmd>(std::move(media));
}

std::string EdgeModCloneCmd::description() const {
    return std::string();
}

EdgeModCloneCmd* EdgeModCloneCmd::clone() const {
    return nullptr;
}

bool EdgeModCloneCmd::execute(CommandHandler* handler) {
    EdgeModCommandHandler* const edgeHandler = handler->edgeModCommandHandler();
    auto const clip = edgesOf(m_media);

    // The checks work on locals: the members are assigned only after the copy exists and has
    // passed the same cast, so a TypeException leaves m_rightLengths and m_mediaClone as they
    // were.
    std::map<std::string, SafeRational> rightLengths;
    for (auto const& name : groupNames(*clip))
        rightLengths[name] = clip->rightEdgeModificationLength(name);
    auto clone = TrackMediaOps::sharedCopy(*m_media);
    edgesOf(clone);

    m_rightLengths = std::move(rightLengths);
    m_mediaClone = std::move(clone);
    // The order matters: setupClone reads the end-edge lengths from the clip, and setupCloner then
    // sets them to 0. Swapped, the clone would receive 0 as well.
    setupClone();
    setupCloner(edgeHandler);
    return true;
}

bool EdgeModCloneCmd::unexecute(CommandHandler* handler) {
    resetCloner(handler->edgeModCommandHandler(), m_rightLengths);
    // The clone keeps the state execute gave it.
    return true;
}

// Takes no new snapshot. The undo before it has put the recorded lengths back on the clip, so
// setupClone reads them from there again and m_rightLengths stays right for the next undo.
bool EdgeModCloneCmd::reexecute(CommandHandler* handler) {
    EdgeModCommandHandler* const edgeHandler = handler->edgeModCommandHandler();
    setupClone();
    setupCloner(edgeHandler);
    return true;
}

// The clone is outside the project yet, so it is changed directly.
void EdgeModCloneCmd::setupClone() const {
    auto const clip = edgesOf(m_media);
    auto const clone = edgesOf(m_mediaClone);
    for (auto const& name : groupNames(*clip)) {
        clone->setLeftEdgeModificationLength(name, SafeRational(0));
        clone->setRightEdgeModificationLength(name, clip->rightEdgeModificationLength(name));
    }
    removeLeftEdgeMods();
}

void EdgeModCloneCmd::removeLeftEdgeMods() const {
    auto const clone = edgesOf(m_mediaClone);
    for (auto const& name : groupNames(*clone))
        for (auto const& modification : clone->leftEdgeModifications(name))
            clone->removeLeftEdgeModification(name, modification.parameter());
}

void EdgeModCloneCmd::setupCloner(EdgeModCommandHandler* handler) const {
    auto const clip = edgesOf(m_media);
    for (auto const& name : groupNames(*clip))
        handler->setRightEdgeModificationLength(name, clip, SafeRational(0));
    removeRightEdgeMods(handler);
}

void EdgeModCloneCmd::removeRightEdgeMods(EdgeModCommandHandler* handler) const {
    auto const clip = edgesOf(m_media);
    for (auto const& name : groupNames(*clip))
        for (auto const& modification : clip->rightEdgeModifications(name))
            handler->removeRightEdgeModification(name, clip, modification.parameter());
}

// The map comes by value because operator[] needs a non-const map; a group without an entry would
// get a value-initialized SafeRational.
void EdgeModCloneCmd::resetCloner(EdgeModCommandHandler* handler,
                                  std::map<std::string, SafeRational> rightLengths) const {
    auto const clip = edgesOf(m_media);
    auto const clone = edgesOf(m_mediaClone);
    for (auto const& name : groupNames(*clip)) {
        handler->setRightEdgeModificationLength(name, clip, rightLengths[name]);
        for (auto const& modification : clone->rightEdgeModifications(name)) {
            // The clone's modification refers to a parameter of the clone. The clip needs its own
            // parameter with the same ident, so only the func is carried over.
            auto const own =
                EdgeModCloneUtil::findDoubleParamWithName(m_media.get(), modification.parameter()->ident());
            handler->addRightEdgeModification(name, clip, EdgeModification(own, modification.func()));
        }
    }
}

void EdgeModCloneCmd::xmlName(XMLOptions& options) const {
    options << "EdgeModCloneCmd";
}

void EdgeModCloneCmd::xmlAttributes(XMLOptions&) const {}

void EdgeModCloneCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
