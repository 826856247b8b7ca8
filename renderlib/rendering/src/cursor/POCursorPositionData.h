// A recording's metadata with whether cursor positions are flipped for drawing. A plain value.
#pragma once

#include <memory>

namespace VtMediaLib {
class ScreenMetaData;
}

namespace VtRenderLib {

// Copies share the same ScreenMetaData object, while each copy has a flag of its own.
class POCursorPositionData {
public:
    // Leaves the metadata null and the flag true, so a value made this way needs setScreenMetaData
    // before the pointer is dereferenced.
    POCursorPositionData() = default;
    POCursorPositionData(std::shared_ptr<VtMediaLib::ScreenMetaData> screenMetaData,
                         bool flipPositionForRendering)
        : m_screenMetaData(std::move(screenMetaData)), m_flipPositionForRendering(flipPositionForRendering) {}

    // Replaces only this value's pointer; copies made earlier keep the metadata they had, and the
    // flag is untouched.
    void setScreenMetaData(std::shared_ptr<VtMediaLib::ScreenMetaData> screenMetaData) {
        m_screenMetaData = std::move(screenMetaData);
    }
    std::shared_ptr<VtMediaLib::ScreenMetaData> const& screenMetaData() const { return m_screenMetaData; }
    void setFlipPositionForRendering(bool flip) { m_flipPositionForRendering = flip; }
    bool flipPositionForRendering() const { return m_flipPositionForRendering; }

private:
    std::shared_ptr<VtMediaLib::ScreenMetaData> m_screenMetaData;
    bool m_flipPositionForRendering = true;
};

} // namespace VtRenderLib
