// Writes the picture of a still-image clip into a PNG file, the clip's scale at a moment times a
// factor; the clip's kind decides (a joined clip hands over its picture part). Pictures come from the
// image file itself, drawn with Qt's image classes. One per saved frame; main thread only.
#pragma once

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"

#include <QString>
#include <memory>

namespace VtMediaLib {
class Project;
}

namespace VtEditor {

class MediaFrameSaver : public NullConstMediaDispatcher {
public:
    // `timeTicks` is clip time; the project is kept for kinds that will need the renderer.
    MediaFrameSaver(long long timeTicks, double scaleFactor, QString path,
                    std::shared_ptr<VtMediaLib::Project const> project);

    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;
    void handleVMFile();

    // Whether a picture was written; the file is created only when there is one, never over an
    // existing file.
    bool wrote() const { return m_wrote; }
    // Why nothing was written, for the caller's error.
    QString const& failure() const { return m_failure; }

    // The widest and highest picture a frame is written as: one of this size is made and written in a
    // few seconds, well within a script's wait for the answer. A larger one is refused by its size.
    static constexpr int maximumSide = 8192;

    // The first of ".../Frame.png", ".../Frame1.png", ... in the folder that does not exist yet.
    static QString nextFramePath(QString const& folder);

private:
    long long m_time;
    double m_scaleFactor;
    QString m_path;
    std::shared_ptr<VtMediaLib::Project const> m_project;
    bool m_wrote = false;
    QString m_failure = "the clip has no picture to save";
};

} // namespace VtEditor
