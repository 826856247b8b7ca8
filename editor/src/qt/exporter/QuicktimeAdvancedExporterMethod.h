// A format of the advanced export made by one of the installed movie export components (a
// QuickTime movie, MPEG-4, a WAVE or AIFF sound file): its options are the component's settings (the
// video and sound compression atoms), stored under its subtype in "UserExportSettings", first from
// the resources' "Default_Export_Settings_<format>" presets. The project is rendered with those
// settings and then handed to the component. Main thread only.
#pragma once

#include "editor/qt/exporter/AdvancedExporterMethod.h"

#include <QByteArray>
#include <vector>

namespace VtEditor {

class QuicktimeAdvancedExporterMethod : public AdvancedExporterMethod {
public:
    // The component's reference (its subtype as 4 bytes), type, subtype and manufacturer.
    QuicktimeAdvancedExporterMethod(QString name, QByteArray component, std::uint32_t type,
                                    std::uint32_t subtype, std::uint32_t manufacturer);
    static std::unique_ptr<QuicktimeAdvancedExporterMethod>
    componentWithName(QString name, QByteArray component, std::uint32_t type, std::uint32_t subtype,
                      std::uint32_t manufacturer);

    QString name() const override { return m_name; }
    QString fileExtensionsString() const override;
    bool isAudioOnly() const override;
    std::uint32_t exporterID() const override { return m_subtype; }
    void configureWithDialog(QWidget* parent) override;
    std::shared_ptr<VtRenderLib::ExporterSettings> exporterSettings() override;

    std::uint32_t type() const { return m_type; }
    std::uint32_t subtype() const { return m_subtype; }
    std::uint32_t manufacturer() const { return m_manufacturer; }
    // The stored options, or empty.
    QByteArray loadStoredExportSettings() const;
    // The component's own first options (its preset), or empty with a log line.
    QByteArray getExportSettingsDefaults() const;

    // Our options dialog of a component: the picture codec and quality for movies, the sound's rate
    // and channels. Null when cancelled.
    static std::optional<QByteArray> runOptionsDialog(QWidget* parent, QString const& title, bool soundOnly,
                                                      QByteArray const& current);

private:
    QString m_name;
    QByteArray m_component;
    std::uint32_t m_type;
    std::uint32_t m_subtype;
    std::uint32_t m_manufacturer;
};

} // namespace VtEditor
