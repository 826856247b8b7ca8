// One output format of the advanced export: its name, file extension, whether it writes sound only,
// its options dialog and the export settings its stored options make. The installed movie export
// components (QuickTime methods) and the H.264/AAC MP4 pipeline (the MP4 method) are its two kinds.
// Main thread only.
#pragma once

#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <memory>

class QWidget;

namespace VtRenderLib {
class ExporterSettings;
}

namespace VtEditor {

class AdvancedExporterMethod {
public:
    virtual ~AdvancedExporterMethod() = default;

    virtual QString name() const = 0;
    // Without the dot; empty for none.
    virtual QString fileExtensionsString() const = 0;
    virtual bool isAudioOnly() const = 0;
    // A four-character code as an integer.
    virtual std::uint32_t exporterID() const = 0;
    void setProjectDimensions(QSizeF size) {
        m_projectDimensions = QSizeF(int(size.width()), int(size.height()));
    }
    QSizeF projectDimensions() const { return m_projectDimensions; }
    // Runs the options dialog; OK stores the options, Cancel keeps the stored ones.
    virtual void configureWithDialog(QWidget* parent) = 0;
    // Null when the method has no settings to produce with.
    virtual std::shared_ptr<VtRenderLib::ExporterSettings> exporterSettings() = 0;

private:
    QSizeF m_projectDimensions;
};

// The four-character code's integer ("mc  " is 0x6D632020).
constexpr std::uint32_t fourCharID(char const (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16 |
           std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint32_t(std::uint8_t(code[3]));
}

} // namespace VtEditor
