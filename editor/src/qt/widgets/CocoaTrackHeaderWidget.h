// The Qt half of a track's header: a gradient from the header's top colour to its bottom colour
// with a black right edge, the track's name over it, outlined while the track is selected. Made by the widget
// factory; main thread only.
#pragma once

#include "editor/core/widgets/TrackHeaderWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QLinearGradient>
#include <QString>
#include <memory>

class QPainter;

namespace VtEditor {

class CocoaTrackHeaderWidget : public CocoaWidget, public TrackHeaderWidget {
public:
    CocoaTrackHeaderWidget(Rect const& geometry, Widget* parent, std::string trackName,
                           MediaControllerInterface* controller, TrackWidget* trackWidget,
                           std::shared_ptr<ZuSelectedObjects> selection, bool showsTrackParameters);

    std::string const& trackName() const { return m_trackName; }
    bool showsTrackParameters() const { return m_showsTrackParameters; }

private:
    void draw(QPainter& painter) const;
    // The start of the name, as much of it as a line of the width could show.
    QString shownName(int widthPixels) const;

    mutable std::unique_ptr<QLinearGradient> m_gradient;
    std::string m_trackName;
    bool m_showsTrackParameters;
};

} // namespace VtEditor
