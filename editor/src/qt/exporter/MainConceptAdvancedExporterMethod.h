// The MP4 format of the advanced export: the H.264/AAC pipeline with the options of its own dialog,
// stored under "mc  " in "UserExportSettings" (its settings dictionary under "settings"); the factory
// options come from the resources' "Default_Export_Settings_Mainconcept.plist". Main thread only.
#pragma once

#include "editor/qt/exporter/AdvancedExporterMethod.h"

namespace VtEditor {

class MainConceptAdvancedExporterMethod : public AdvancedExporterMethod {
public:
    static constexpr std::uint32_t kExporterID = fourCharID("mc  ");

    // Stores the factory options when none are stored.
    MainConceptAdvancedExporterMethod();
    static std::unique_ptr<MainConceptAdvancedExporterMethod> exporterMethod();
    static QVariantMap factoryDefaultSettings();

    QString name() const override { return "MP4"; }
    QString fileExtensionsString() const override { return "mp4"; }
    bool isAudioOnly() const override { return false; }
    std::uint32_t exporterID() const override { return kExporterID; }
    void configureWithDialog(QWidget* parent) override;
    std::shared_ptr<VtRenderLib::ExporterSettings> exporterSettings() override;

    // The stored options; empty when none are stored.
    QVariantMap settingsDict() const;
    // Stores a dictionary that is not empty.
    void setSettingsDict(QVariantMap const& settings);
    static QVariantMap dictionaryFromData(QByteArray const& data);
    static QByteArray dataFromDictionary(QVariantMap const& dictionary);
};

} // namespace VtEditor
