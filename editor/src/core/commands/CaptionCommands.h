// The undoable commands that change the captions of clips: clearing a mixer's or one clip's
// captions, merging a caption with the next one and splitting one in two. Each is a MultiCommand
// whose steps are keyframe (or clip removal) commands; undo and redo replay the steps. Made by
// create, run by the project's execute on the main thread.
#pragma once

#include "medialib/commands/MultiCommand.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Range.h"

#include <memory>

namespace VtMediaLib {
class ActiveMediaCaptionRangeFinder;
class CaptionableMedia;
class Media;
class Mixer;
template <class T> class KeyFrame;
} // namespace VtMediaLib

namespace VtEditor {

using CaptionKeyFrame = std::shared_ptr<VtMediaLib::KeyFrame<VtMediaLib::CaptionData> const>;

// Every caption of every clip of the mixer; caption clips leave their tracks.
class ClearCaptionsOnMixerCmd : public VtMediaLib::MultiCommand {
public:
    explicit ClearCaptionsOnMixerCmd(std::shared_ptr<VtMediaLib::Mixer const> mixer);
    static std::shared_ptr<ClearCaptionsOnMixerCmd> create(std::shared_ptr<VtMediaLib::Mixer const> mixer);

    std::string description() const override;
    ClearCaptionsOnMixerCmd* clone() const override;
    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
};

// A caption clip leaves its track; another captionable clip loses every caption keyframe; any other
// clip is left alone.
class ClearCaptionsOnMediaCmd : public VtMediaLib::MultiCommand {
public:
    explicit ClearCaptionsOnMediaCmd(std::shared_ptr<VtMediaLib::Media const> clip);
    static std::shared_ptr<ClearCaptionsOnMediaCmd> create(std::shared_ptr<VtMediaLib::Media const> clip);

    std::string description() const override;
    ClearCaptionsOnMediaCmd* clone() const override;
    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_clip;
};

// Joins the caption with the next caption of its clip: one caption with both texts that lasts until
// the end of the second. Nothing happens without clip, keyframe or next caption.
class MergeCaptionCmd : public VtMediaLib::MultiCommand {
public:
    MergeCaptionCmd(std::shared_ptr<VtMediaLib::CaptionableMedia const> clip, CaptionKeyFrame keyFrame);
    static std::shared_ptr<MergeCaptionCmd> create(std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
                                                   CaptionKeyFrame keyFrame);

    // Whether the next caption starts inside this clip where the clip's captions are the ones shown.
    static bool canMergeCaptions(std::shared_ptr<VtMediaLib::CaptionableMedia const> const& clip,
                                 CaptionKeyFrame const& keyFrame,
                                 std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> const& finder);
    // Where the caption ends, in ticks from the clip's start: the next keyframe, or the end of the
    // clip for the last caption.
    static long long captionEnd(VtMediaLib::CaptionableMedia const& clip, CaptionKeyFrame const& keyFrame);

    std::string description() const override;
    MergeCaptionCmd* clone() const override;
    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::CaptionableMedia const> m_clip;
    CaptionKeyFrame m_keyFrame;
};

// Cuts the caption at its middle: a new caption with the same text and position starts there.
class SplitCaptionCmd : public VtMediaLib::MultiCommand {
public:
    SplitCaptionCmd(std::shared_ptr<VtMediaLib::CaptionableMedia const> clip, CaptionKeyFrame keyFrame);
    static std::shared_ptr<SplitCaptionCmd> create(std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
                                                   CaptionKeyFrame keyFrame);

    // Whether the first half would last at least half a second of the project's edit rate (15
    // ticks at 30 ticks a second).
    static bool canSplit(std::shared_ptr<VtMediaLib::CaptionableMedia const> const& clip,
                         CaptionKeyFrame const& keyFrame);
    // The first half: start and duration in ticks from the clip's start (a caption that starts
    // before the clip is taken from 0).
    static VtMediaLib::Range<long long> splitCaptionRange(VtMediaLib::CaptionableMedia const& clip,
                                                          CaptionKeyFrame const& keyFrame);

    std::string description() const override;
    SplitCaptionCmd* clone() const override;
    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::CaptionableMedia const> m_clip;
    CaptionKeyFrame m_keyFrame;
};

} // namespace VtEditor
