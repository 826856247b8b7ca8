/*
 * Wraps one CloneAddLinkMediasCmd as a step of the editor: mappings go into the inner command,
 * execution runs it, and the queries read their answers back from it. The wrapper keeps no
 * mappings or results of its own, so mappings must be added before it executes.
 */
#include "editor/core/commands/VeltranoCloneAddMediasCmd.h"

#include "editor/core/commands/TOCPropagator.h"
#include "medialib/commands/CloneAddLinkMediasCmd.h"

namespace VtEditor {

using namespace VtMediaLib;

VeltranoCloneAddMediasCmd::VeltranoCloneAddMediasCmd(long long time)
    : EditorMultiCommand("VeltranoCloneAddMediasCmd"), m_cloneAdd(CloneAddLinkMediasCmd::create(time)) {
    // Attached here once, before any mapping arrives; the copy constructor adds none and relies on
    // what the inner command's clone brings along.
    m_cloneAdd->addCloneEditor(TOCPropagator::create());
}

// Sharing the inner command instead would let a mapping added to one wrapper appear in the other.
VeltranoCloneAddMediasCmd::VeltranoCloneAddMediasCmd(VeltranoCloneAddMediasCmd const& other)
    : EditorMultiCommand(other), m_cloneAdd(other.m_cloneAdd->clone()) {}

std::shared_ptr<VeltranoCloneAddMediasCmd> VeltranoCloneAddMediasCmd::create(long long time) {
    return std::make_shared<VeltranoCloneAddMediasCmd>(time);
}

void VeltranoCloneAddMediasCmd::addMapping(std::shared_ptr<Track const> const& track,
                                           std::shared_ptr<Media const> const& media) {
    m_cloneAdd->addMapping(track, media);
}

std::shared_ptr<std::list<std::shared_ptr<Media>>> VeltranoCloneAddMediasCmd::clones() const {
    return m_cloneAdd->clones();
}

CloneAddMediasCmd::CloneMap const& VeltranoCloneAddMediasCmd::cloneMap() const {
    return m_cloneAdd->cloneMap();
}

std::shared_ptr<Track const>
VeltranoCloneAddMediasCmd::mappedTrack(std::shared_ptr<Media const> const& media) const {
    return m_cloneAdd->mappedTrack(media);
}

long long VeltranoCloneAddMediasCmd::time() const {
    return m_cloneAdd->time();
}

std::string VeltranoCloneAddMediasCmd::description() const {
    return std::string();
}

VeltranoCloneAddMediasCmd* VeltranoCloneAddMediasCmd::clone() const {
    return new VeltranoCloneAddMediasCmd(*this);
}

void VeltranoCloneAddMediasCmd::executeCommands(CommandHandler const*) {
    // Run through the multi-command's execute, so that the inner command becomes a step of this
    // one.
    execute(m_cloneAdd);
}

} // namespace VtEditor
