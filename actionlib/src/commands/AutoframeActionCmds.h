// Automatic zoom-and-pan: the rectangles the outside engine chooses for a screen recording's clip
// become actions on the clip, each through an AddActionCmd step of the running command. The engine
// is asked during the first execution only; undo and redo replay the recorded steps.
#pragma once

#include "actionlib/commands/ZuMultiCommand.h"
#include "autoframe/AutoframeRecords.h"
#include "medialib/datatypes/SafeRational.h"

#include <cstdint>
#include <memory>

namespace AutoframeNS {
class Autoframe;
}

namespace VtMediaLib {
class VisualMedia;
}

namespace ZuMediaLib {

class Action;
class ActionBin;

class AutoframeAddActionUtil {
public:
    using ClipPtr = std::shared_ptr<VtMediaLib::VisualMedia const>;
    using BinPtr = std::shared_ptr<ActionBin const>;

    // One zoom-and-pan action over [start, start + duration) of the clip's time towards the rectangle.
    static void setScaleTranslateZoomWithRect(ZuMultiCommand* command, BinPtr const& bin,
                                              AutoframeNS::Rectangle const& rect, std::int64_t start,
                                              ClipPtr const& clip, std::int64_t duration, float targetWidth,
                                              float targetHeight);
    // One per rectangle, each reaching its rectangle at the rectangle's time.
    static void setScaleTranslateZoomWithAutoframeKeyframes(ZuMultiCommand* command, BinPtr const& bin,
                                                            AutoframeNS::AF_TIME_RECT_LIST rects,
                                                            ClipPtr const& clip, std::int64_t fadeDuration,
                                                            float targetWidth, float targetHeight);
    static void setSrcCropWithRect(ZuMultiCommand* command, BinPtr const& bin,
                                   AutoframeNS::AF_TIME_RECT const& rect, std::int64_t time,
                                   ClipPtr const& clip, std::int64_t fadeDuration);
    static void setSrcCropWithAutoframeKeyframes(ZuMultiCommand* command, BinPtr const& bin,
                                                 AutoframeNS::AF_TIME_RECT_LIST rects, ClipPtr const& clip,
                                                 std::int64_t fadeDuration);
};

// Asks the engine for the rectangle at the end of a span and adds one action over the span. An answer
// without a rectangle adds nothing and is refused with ZuException.
class AutoframeAddActionAtTimeCmd : public ZuMultiCommand {
public:
    AutoframeAddActionAtTimeCmd(AutoframeAddActionUtil::ClipPtr clip,
                                std::shared_ptr<AutoframeNS::Autoframe> engine,
                                VtMediaLib::SafeRational start, VtMediaLib::SafeRational duration,
                                AutoframeAddActionUtil::BinPtr bin, std::int32_t targetWidth,
                                std::int32_t targetHeight);
    static std::shared_ptr<AutoframeAddActionAtTimeCmd>
    create(AutoframeAddActionUtil::ClipPtr clip, std::shared_ptr<AutoframeNS::Autoframe> engine,
           VtMediaLib::SafeRational start, VtMediaLib::SafeRational duration,
           AutoframeAddActionUtil::BinPtr bin, std::int32_t targetWidth, std::int32_t targetHeight);
    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    AutoframeAddActionUtil::ClipPtr m_clip;
    std::shared_ptr<AutoframeNS::Autoframe> m_engine;
    VtMediaLib::SafeRational m_start;
    VtMediaLib::SafeRational m_duration;
    AutoframeAddActionUtil::BinPtr m_bin;
    std::int32_t m_targetWidth;
    std::int32_t m_targetHeight;
};

// Puts an automatic action over the span of an existing one, which goes; a clip without screen
// recording data is left as it is.
class ReplaceActionWithAutoframeAtTimeCmd : public ZuMultiCommand {
public:
    ReplaceActionWithAutoframeAtTimeCmd(std::shared_ptr<Action const> action,
                                        AutoframeAddActionUtil::ClipPtr clip,
                                        std::shared_ptr<AutoframeNS::Autoframe> engine,
                                        AutoframeAddActionUtil::BinPtr bin, std::int32_t targetWidth,
                                        std::int32_t targetHeight);
    static std::shared_ptr<ReplaceActionWithAutoframeAtTimeCmd>
    create(std::shared_ptr<Action const> action, AutoframeAddActionUtil::ClipPtr clip,
           std::shared_ptr<AutoframeNS::Autoframe> engine, AutoframeAddActionUtil::BinPtr bin,
           std::int32_t targetWidth, std::int32_t targetHeight);
    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<Action const> m_action;
    AutoframeAddActionUtil::ClipPtr m_clip;
    std::shared_ptr<AutoframeNS::Autoframe> m_engine;
    AutoframeAddActionUtil::BinPtr m_bin;
    std::int32_t m_targetWidth;
    std::int32_t m_targetHeight;
};

// One action per rectangle the engine gives for the whole clip.
class AutoframeAddActionsCmd : public ZuMultiCommand {
public:
    AutoframeAddActionsCmd(AutoframeAddActionUtil::ClipPtr clip,
                           std::shared_ptr<AutoframeNS::Autoframe> engine, std::int64_t fadeDuration,
                           AutoframeAddActionUtil::BinPtr bin, std::int32_t targetWidth,
                           std::int32_t targetHeight);
    static std::shared_ptr<AutoframeAddActionsCmd>
    create(AutoframeAddActionUtil::ClipPtr clip, std::shared_ptr<AutoframeNS::Autoframe> engine,
           std::int64_t fadeDuration, AutoframeAddActionUtil::BinPtr bin, std::int32_t targetWidth,
           std::int32_t targetHeight);
    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    AutoframeAddActionUtil::ClipPtr m_clip;
    std::shared_ptr<AutoframeNS::Autoframe> m_engine;
    std::int64_t m_fadeDuration;
    AutoframeAddActionUtil::BinPtr m_bin;
    std::int32_t m_targetWidth;
    std::int32_t m_targetHeight;
};

// One action per rectangle of a list computed beforehand; the first execution consumes the list.
class AutoframeAddActionsWithKeyFramesCmd : public ZuMultiCommand {
public:
    AutoframeAddActionsWithKeyFramesCmd(AutoframeAddActionUtil::ClipPtr clip,
                                        AutoframeNS::AF_TIME_RECT_LIST rects, std::int64_t fadeDuration,
                                        AutoframeAddActionUtil::BinPtr bin, std::int32_t targetWidth,
                                        std::int32_t targetHeight);
    static std::shared_ptr<AutoframeAddActionsWithKeyFramesCmd>
    create(AutoframeAddActionUtil::ClipPtr clip, AutoframeNS::AF_TIME_RECT_LIST rects,
           std::int64_t fadeDuration, AutoframeAddActionUtil::BinPtr bin, std::int32_t targetWidth,
           std::int32_t targetHeight);
    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    AutoframeAddActionUtil::ClipPtr m_clip;
    AutoframeNS::AF_TIME_RECT_LIST m_rects;
    std::int64_t m_fadeDuration;
    AutoframeAddActionUtil::BinPtr m_bin;
    std::int32_t m_targetWidth;
    std::int32_t m_targetHeight;
};

} // namespace ZuMediaLib
