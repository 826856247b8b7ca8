/*
 * Keeps one notice bar per parent widget: show() looks for it by object name among the parent's
 * direct children and makes it only when none is found. It then stores the band, sets the texts
 * and places the bar by hand, since no layout manages it. An event filter on the parent repeats
 * that placement at each resize. Dismiss only hides the bar, so the next show() reuses it.
 */
#include "editor/qt/widgets/WindowNoticeBar.h"

#include "editor/core/util/Localizer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <algorithm>

namespace VtEditor {

char const* const WindowNoticeBar::objectName = "windowNoticeBar";

namespace {

// show() and shown() both choose the parent here, so they search the same widget.
QWidget* noticeParent(QMainWindow const* window) {
    return window->centralWidget() ? window->centralWidget() : const_cast<QMainWindow*>(window);
}

} // namespace

WindowNoticeBar::WindowNoticeBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QString::fromLatin1(objectName));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 244, 196));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 2, 0);
    m_text = new QLabel;
    m_text->setObjectName("windowNoticeText");
    layout->addWidget(m_text, 1);
    m_dismiss = new QPushButton(QString::fromStdString(Localizer::localizeString("Dismiss", "")));
    m_dismiss->setObjectName("windowNoticeDismiss");
    layout->addWidget(m_dismiss);
    connect(m_dismiss, &QPushButton::clicked, this, &QWidget::hide);
    // The parent must not be null; its resizes then reach eventFilter().
    parent->installEventFilter(this);
}

WindowNoticeBar* WindowNoticeBar::show(QMainWindow* window, Band band, QString const& text,
                                       QString const& tip) {
    if (!window)
        return nullptr;
    QWidget* parent = noticeParent(window);
    auto* bar =
        parent->findChild<WindowNoticeBar*>(QString::fromLatin1(objectName), Qt::FindDirectChildrenOnly);
    if (!bar)
        bar = new WindowNoticeBar(parent);
    bar->m_band = band;
    bar->m_text->setText(text);
    bar->setToolTip(tip);
    bar->fitParent();
    // Qualified because the static show() of this class hides QWidget's.
    bar->QWidget::show();
    bar->raise();
    return bar;
}

WindowNoticeBar* WindowNoticeBar::shown(QMainWindow const* window) {
    if (!window)
        return nullptr;
    auto* bar = noticeParent(window)->findChild<WindowNoticeBar*>(QString::fromLatin1(objectName),
                                                                  Qt::FindDirectChildrenOnly);
    // Also null while the window itself is hidden, as isVisible() needs visible ancestors.
    return bar && bar->isVisible() ? bar : nullptr;
}

QString WindowNoticeBar::text() const {
    return m_text->text();
}

bool WindowNoticeBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        fitParent();
    return QFrame::eventFilter(watched, event);
}

// A band with left 10 and height 24 in a 400 by 300 parent gives x 10, y 278, width 388, height
// 20. A parent too narrow gives width 0, not a negative one.
void WindowNoticeBar::fitParent() {
    QWidget const* parent = parentWidget();
    // A point of the band's own background shows around the bar.
    setGeometry(m_band.left, parent->height() - m_band.height + 2,
                std::max(0, parent->width() - m_band.left - 2), std::max(0, m_band.height - 4));
}

} // namespace VtEditor
