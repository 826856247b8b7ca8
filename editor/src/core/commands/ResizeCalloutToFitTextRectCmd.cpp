/*
 * Resizes a callout's text area in one of two ways, chosen by whether its drawing contains an
 * arrow node. The arrow way measures the present text size and multiplies the scale parameters by
 * the ratio of wanted to measured size. The other way computes where the bottom-left text handle
 * has to go and lets the handle's own functions turn that move into parameter values. Both end in
 * absolute parameter changes at the command's time, run as steps of this command.
 */
#include "editor/core/commands/ResizeCalloutToFitTextRectCmd.h"

#include "actionlib/ActionBin.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/core/callouts/CalloutControlPointCalculator.h"
#include "editor/core/dispatchers/MediaTextSizeDispatcher.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "medialib/vector/VectorNodeUtil.h"

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// A text size is the rectangle less this in each direction.
constexpr double kTextInset = 5.0;

} // namespace

ResizeCalloutToFitTextRectCmd::ResizeCalloutToFitTextRectCmd(std::shared_ptr<Callout const> callout,
                                                             Size const& size, SafeRational time,
                                                             std::shared_ptr<ZuMediaLib::ActionBin const> bin)
    : EditorZuMultiCommand("ResizeCalloutToFitTextRectCmd"), m_callout(std::move(callout)), m_size(size),
      m_time(time), m_bin(std::move(bin)) {}

std::shared_ptr<ResizeCalloutToFitTextRectCmd>
ResizeCalloutToFitTextRectCmd::create(std::shared_ptr<Callout const> callout, Size const& size,
                                      SafeRational time, std::shared_ptr<ZuMediaLib::ActionBin const> bin) {
    return std::make_shared<ResizeCalloutToFitTextRectCmd>(std::move(callout), size, time, std::move(bin));
}

void ResizeCalloutToFitTextRectCmd::executeCommands(CommandHandler const*) {
    if (VectorNodeUtil::findFirstNodeOfKind(m_callout->vectorNode()->value(), "arrow-object"))
        scaleArrow();
    else
        moveTextHandle();
}

void ResizeCalloutToFitTextRectCmd::scaleArrow() {
    // Measured at the same time at which the scales are read and written, so that size and scale
    // belong together when the callout is animated.
    MediaTextSizeDispatcher measure(m_time, nullptr);
    m_callout->receiveDispatcher(&measure);
    // The measured size is a text size; adding the inset gives the rectangle, which is what the
    // scale acts on.
    double const width = measure.size().width() + kTextInset;
    double const height = measure.size().height() + kTextInset;
    auto const root = m_callout->vectorNode()->value();
    auto const [xNode, scaleX] = VectorNodeUtil::vectorNodeFindParameterPair<double>(root, "scale-x");
    auto const [yNode, scaleY] = VectorNodeUtil::vectorNodeFindParameterPair<double>(root, "scale-y");
    // Nothing to scale, or nothing to scale from: the new scale would not be a number.
    if (!scaleX || !scaleY || width == 0.0 || height == 0.0)
        return;
    // The current scale is a factor here because the measured width already includes it. With
    // scale 1.0, a measured width of 95 and a wanted width of 195, the result is 1.0 * 200 / 100 =
    // 2.0.
    double const newX =
        m_callout->parameterValueAtTime(scaleX, m_time) * (m_size.width() + kTextInset) / width;
    double const newY =
        m_callout->parameterValueAtTime(scaleY, m_time) * (m_size.height() + kTextInset) / height;
    zuExecute(ZuMediaLib::ZuChangeParameterCmd::createWithAbsolute(ParametricHolder(xNode), scaleX, m_bin,
                                                                   m_time, newX));
    zuExecute(ZuMediaLib::ZuChangeParameterCmd::createWithAbsolute(ParametricHolder(yNode), scaleY, m_bin,
                                                                   m_time, newY));
}

void ResizeCalloutToFitTextRectCmd::moveTextHandle() {
    // The calculator is given a parameter time, not the callout's own; the opacity parameter
    // serves for the conversion.
    RationalTime const parameterTime = m_callout->toParameterTime(m_callout->opacity(), m_time);
    auto const points = CalloutControlPointCalculator::create()->calcControlPoints(m_callout, parameterTime);
    // Points into the calculated list, which therefore has to stay alive until the loop over the
    // handle's parameters is done.
    ControlPointInfo const* bottomLeft = nullptr;
    Point topRight(0.0, 0.0, 0.0);
    for (ControlPointInfo const& point : *points) {
        if (point.name() == "textBottomLeft")
            bottomLeft = &point;
        else if (point.name() == "textTopRight")
            topRight = point.point();
    }
    if (!bottomLeft)
        return;
    Point const from = bottomLeft->point();
    Point const centre((from.x() + topRight.x()) * 0.5, (from.y() + topRight.y()) * 0.5, 0.0);
    // Half the wanted rectangle is taken off the centre in each direction. Corners (0, 0) and
    // (100, 40) have their centre at (50, 20); a text size of 195 by 75 makes a rectangle of 200
    // by 80, so the corner goes to (-50, -20).
    Point const to(centre.x() - (m_size.width() + kTextInset) * 0.5,
                   centre.y() - (m_size.height() + kTextInset) * 0.5, 0.0);
    // One handle can drive several parameters. Each has its own function, which gets the old and
    // new corner and the parameter's current value and answers the value to set.
    for (auto const& param : bottomLeft->params()) {
        double const current = param.holder->parameterValueAtTime(param.param, m_time);
        zuExecute(ZuMediaLib::ZuChangeParameterCmd::createWithAbsolute(
            param.holder, param.param, m_bin, m_time, param.func(from, to, current, 0)));
    }
}

} // namespace VtEditor
