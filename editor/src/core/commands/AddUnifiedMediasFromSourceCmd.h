// Adds a source's clips to a mixer at one time as one undo step, when a source is dropped on the
// timeline or added at the playhead: a picture and a sound track of the same source-track index
// become one joined clip, a lone track a plain clip. Each clip goes to the next free track from a
// start index up (tracks are added on top as needed); visual clips are fitted to the canvas (a
// recording's camera becomes an overlay), every clip is named, stills get their length, and the new
// clips are linked to nothing. Held by shared pointer; main thread, inside the project's command
// execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "editor/core/datatypes/Size.h"

#include <list>
#include <memory>

namespace VtMediaLib {
class Media;
class Mixer;
class Source;
} // namespace VtMediaLib

namespace VtEditor {

class AddUnifiedMediasFromSourceCmd : public EditorMultiCommand {
public:
    using MediaList = std::list<std::shared_ptr<VtMediaLib::Media const>>;

    // A negative start index counts as 0. stillLength is the length in ticks given to stills.
    AddUnifiedMediasFromSourceCmd(std::shared_ptr<VtMediaLib::Source const> source, long long time,
                                  std::shared_ptr<VtMediaLib::Mixer const> mixer, int startTrackIndex,
                                  long long stillLength, Size canvasSize);
    static std::shared_ptr<AddUnifiedMediasFromSourceCmd>
    create(std::shared_ptr<VtMediaLib::Source const> source, long long time,
           std::shared_ptr<VtMediaLib::Mixer const> mixer, int startTrackIndex, long long stillLength,
           Size canvasSize);

    // The clips added by the first execution, lowest track first; kept across undo and redo.
    MediaList const& addedMedia() const { return m_addedMedia; }
    // The ticks the source's clips take from where they are added: its length, or the still length
    // for a source whose every picture is a still.
    static long long footprintLength(VtMediaLib::Source const& source, long long stillLength);

    AddUnifiedMediasFromSourceCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Source const> m_source;
    long long m_time;
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    int m_startTrackIndex;
    long long m_stillLength;
    Size m_canvasSize;
    MediaList m_addedMedia;
};

} // namespace VtEditor
