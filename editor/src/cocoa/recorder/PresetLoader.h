// The preset recording sizes of the resources' "RecorderPresets.plist": a dictionary whose keys only
// decide the order, each value a preset with "title", "width" and "height". A preset titled "(-"
// (or without a title) stands for a separator. Read once at construction; any thread.
#pragma once

#include <QSizeF>
#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

namespace VtEditor {

class PresetLoader {
public:
    struct Preset {
        QString title;
        double width = 0;
        double height = 0;

        // "Web (640x480)"; nothing for a separator.
        std::optional<QString> presetTitleWithDimensions() const;
        QSizeF presetSize() const { return QSizeF(width, height); }
    };

    // From the application's resources; no presets when the file is missing or unreadable.
    PresetLoader();
    explicit PresetLoader(std::filesystem::path const& file);

    // Ordered by their keys, compared without regard to case.
    std::vector<Preset> const& sortedPresets() const { return m_presets; }

private:
    std::vector<Preset> m_presets;
};

} // namespace VtEditor
