// The preset recording sizes the recorder window and the post-selection panel offer, read from the
// resource "RecorderPresets.plist": a dictionary whose keys only give the order, each value a preset
// with "title", "width" and "height" (points). A preset titled "(-", or without a title, stands for a
// separator. Read once at construction; any thread may read it afterwards.
#pragma once

#include <QSizeF>
#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

namespace VtEditor {

struct Preset {
    QString key;
    std::optional<QString> title;
    float width = 0.0f;
    float height = 0.0f;

    std::optional<QString> presetTitle() const { return title; }
    bool isSeparator() const { return !title || *title == QStringLiteral("(-"); }
    // "Web (640x480)"; none for a separator.
    std::optional<QString> presetTitleWithDimensions() const;
    float presetWidth() const { return width; }
    float presetHeight() const { return height; }
    QSizeF presetSize() const { return {width, height}; }
};

class PresetLoader {
public:
    // The application's resource.
    PresetLoader();
    // The presets of that file; none when it is missing or unreadable.
    explicit PresetLoader(std::filesystem::path const& file);

    // In the file's order.
    std::vector<Preset> const& presets() const { return m_presets; }
    // Ordered by their keys, compared without regard to letter case.
    std::vector<Preset> sortedPresets() const;

private:
    std::vector<Preset> m_presets;
};

} // namespace VtEditor
