#include "editor/qt/widgets/CocoaTrackHeaderWidget.h"

#include "editor/core/application/EditorColorManager.h"
#include "editor/qt/util/CocoaFrameUtil.h"
#include "editor/qt/widgets/CocoaPlainView.h"
#include "editor/qt/widgets/PlainLook.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstddef>

namespace VtEditor {

namespace {

// A UTF-8 character takes at most four bytes.
constexpr std::size_t kMostBytesPerCharacter = 4;
// Characters laid out for each pixel of the header's width: a glyph is at least a pixel wide, and
// the rest leaves room for the marks that combine with one.
constexpr std::size_t kCharactersPerPixel = 4;

} // namespace

QString CocoaTrackHeaderWidget::shownName(int widthPixels) const {
    // The header shows the start of the name on one line: what lies past the characters that could
    // fill its width never shows, however long a name a document holds, and is not laid out at every
    // paint.
    std::size_t const shown = std::size_t(std::max(widthPixels, 0)) * kCharactersPerPixel;
    return QString::fromUtf8(m_trackName.data(),
                             qsizetype(std::min(m_trackName.size(), shown * kMostBytesPerCharacter)))
        .left(qsizetype(shown));
}

CocoaTrackHeaderWidget::CocoaTrackHeaderWidget(Rect const& geometry, Widget* parent, std::string trackName,
                                               MediaControllerInterface* controller, TrackWidget* trackWidget,
                                               std::shared_ptr<ZuSelectedObjects> selection,
                                               bool showsTrackParameters)
    : CocoaWidget(geometry, parent,
                  [this](QRect const& frame) {
                      return new CocoaPlainView(frame, [this](QPainter& painter) { draw(painter); });
                  }),
      TrackHeaderWidget(controller, trackWidget, std::move(selection)), m_trackName(std::move(trackName)),
      m_showsTrackParameters(showsTrackParameters) {}

void CocoaTrackHeaderWidget::draw(QPainter& painter) const {
    QRect const bounds = view()->rect();
    // The gradient is made once, with the colours the table had at the first drawing.
    if (!m_gradient) {
        m_gradient = std::make_unique<QLinearGradient>(0.0, 0.0, 0.0, 1.0);
        m_gradient->setCoordinateMode(QGradient::ObjectMode);
        m_gradient->setColorAt(0.0, colorWithVtMediaLibColor(EditorColorManager::trackHeaderTopColor()));
        m_gradient->setColorAt(1.0, colorWithVtMediaLibColor(EditorColorManager::trackHeaderBottomColor()));
    }
    painter.fillRect(bounds, *m_gradient);
    painter.fillRect(QRect(bounds.width() - 1, 0, 1, bounds.height()), Qt::black);
    painter.setPen(PlainLook::clipName);
    QRect const nameBounds = bounds.adjusted(6, 0, -4, 0);
    painter.drawText(nameBounds, Qt::AlignLeft | Qt::AlignVCenter, shownName(nameBounds.width()));
    if (isSelected())
        PlainLook::outline(painter, bounds, PlainLook::selectionOutline);
}

} // namespace VtEditor
