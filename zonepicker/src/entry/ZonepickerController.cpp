#include "zonepicker/entry/ZonepickerController.h"

#include "zonecommon/platform/StaticScreenCapture.h"
#include "zonecommon/platform/X11WindowList.h"
#include "zonecommon/windows/WindowLevelHelpers.h"
#include "zonecommon/windows/WindowLevels.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/expose/ExposeSelector.h"

#include <algorithm>

namespace Zonepicker {

using Zonecommon::WindowInfo;

void ZonepickerController::DeleteLater::operator()(QObject* object) const {
    if (object != nullptr)
        object->deleteLater();
}

ZonepickerController::ZonepickerController(SelectionStatusListenerProtocol* listener,
                                           std::shared_ptr<CaptureOptions> options)
    : m_windowInfoArray(std::make_shared<std::vector<WindowInfo>>()),
      m_captureOptions(options ? std::move(options) : CaptureOptions::create()), m_statusListener(listener) {}

ZonepickerController::~ZonepickerController() = default;

void ZonepickerController::setCaptureOptions(std::shared_ptr<CaptureOptions> options) {
    m_captureOptions = options ? std::move(options) : CaptureOptions::create();
}

template <typename Selector> void ZonepickerController::replaceSelector(std::unique_ptr<Selector> selector) {
    m_selector = selector.get();
    m_selectorObject.reset(selector.release());
}

void ZonepickerController::prepRegion() {
    m_screens = m_fixedScreens.empty() ? Zonecommon::ScreenList::current() : m_fixedScreens;
    captureScreenImages();
    captureWindowRects();
    captureDesktopAndSystem();
}

void ZonepickerController::captureScreenImages() {
    m_screenImagesArray.clear();
    for (auto const& screen : m_screens.screens())
        m_screenImagesArray.push_back(
            Zonecommon::StaticScreenCapture::captureScreenBitmapRepWithRect(screen.frame, m_screens));
}

void ZonepickerController::captureWindowRects() {
    // A fresh list each start: the running selector keeps the one it was given.
    m_windowInfoArray = std::make_shared<std::vector<WindowInfo>>(
        Zonecommon::WindowLevelHelpers::onScreenWindowInfos(m_screens));
    Zonecommon::WindowLevelHelpers::fillInImageForWindowInfos(*m_windowInfoArray);
}

std::vector<int32_t>
ZonepickerController::systemWindowIDs(std::vector<Zonecommon::WindowDictionary> const& windows) {
    std::vector<int32_t> ids;
    for (auto const& window : windows)
        if (window.sharingState != 0 && Zonecommon::isSystemLevel(window.layer))
            ids.push_back(window.number);
    return ids;
}

void ZonepickerController::captureDesktopAndSystem() {
    std::vector<Zonecommon::WindowDictionary> const all =
        Zonecommon::X11WindowList::copyWindowList(m_screens);
    std::vector<int32_t> const ids = systemWindowIDs(all);
    std::vector<Zonecommon::WindowDictionary> system;
    for (auto const& window : all)
        if (std::find(ids.begin(), ids.end(), window.number) != ids.end())
            system.push_back(window);
    for (auto const& screen : m_screens.screens()) {
        WindowInfo desktop;
        desktop.setImage(Zonecommon::WindowLevelHelpers::imageOfWindows(system, screen.frame, m_screens));
        desktop.setWindowID(0);
        desktop.setWindowLevel(Zonecommon::WindowLevel::desktop);
        desktop.setFrame(screen.frame);
        desktop.setName(QStringLiteral("Desktop"));
        desktop.setAppName(QStringLiteral("Desktop"));
        m_windowInfoArray->push_back(std::move(desktop));
    }
}

void ZonepickerController::removeTransparentWindows() {
    std::erase_if(*m_windowInfoArray, [](WindowInfo& window) { return window.isFullyTransparent(); });
}

void ZonepickerController::startSelectingRegion() {
    prepRegion();
    auto core =
        Zonepicker::create(this, &m_screenImagesArray, m_windowInfoArray, m_captureOptions, m_screens);
    if (!core)
        return;
    core->setCursorImage(m_cursorImage);
    core->setCursorPosition(m_cursorPosition);
    Zonepicker* started = core.get();
    replaceSelector(std::move(core));
    started->startSelecting();
}

void ZonepickerController::startModifyRegion(QRectF rect) {
    prepRegion();
    auto core =
        Zonepicker::create(this, &m_screenImagesArray, m_windowInfoArray, m_captureOptions, m_screens);
    if (!core)
        return;
    Zonepicker* started = core.get();
    replaceSelector(std::move(core));
    started->startModifyingRect(rect);
}

void ZonepickerController::startSelectingExpose() {
    prepRegion();
    removeTransparentWindows();
    auto mode =
        ExposeSelector::create(this, &m_screenImagesArray, m_windowInfoArray, m_captureOptions, m_screens);
    if (!mode)
        return;
    ExposeSelector* started = mode.get();
    replaceSelector(std::move(mode));
    started->startSelecting();
}

void ZonepickerController::selectionCancelled() {
    m_statusListener->selectionCancelled();
}

void ZonepickerController::selectRect(QRectF rect) {
    m_statusListener->selectionFinished(rect);
}

void ZonepickerController::selectWindowId(int32_t windowId) {
    if (m_statusListener->selectWindowId(windowId))
        return;
    // Copied first: the listener may let the controller go inside its callback.
    std::vector<QRectF> frames;
    for (auto const& window : *m_windowInfoArray)
        if (window.windowID() == windowId)
            frames.push_back(window.frame());
    SelectionStatusListenerProtocol* listener = m_statusListener;
    for (QRectF const& frame : frames)
        listener->selectionFinished(frame);
}

void ZonepickerController::selectScreen(uint32_t screenIndex) {
    if (m_statusListener->selectScreen(screenIndex))
        return;
    if (screenIndex < m_screens.screens().size())
        m_statusListener->selectionFinished(m_screens.screens()[screenIndex].frame);
}

void ZonepickerController::showAccessibilityPrompt() {
    m_statusListener->showAccessibilityPrompt();
}

void ZonepickerController::selectScrollingWindowId(int32_t windowId, Zonecommon::AXElement const& scrollArea,
                                                   int32_t direction) {
    m_statusListener->selectScrollingWindowId(windowId, scrollArea, direction);
}

} // namespace Zonepicker
