// The scriptable face of a text box ("TextBox" with "Media"): a clip of the text-box kind, whose RTF
// text and size the object keeps together (the box grows or shrinks to its text, never below
// 10 x 10, its top-left corner held), or a text callout, whose text is that of the text box in its
// drawing. New text boxes that scripts make are default text callouts holding the script's text in
// white at 24 points. Main thread only.
#pragma once

#include "editor/qt/scripting/AppleScriptMedia.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>

class QTextDocument;

namespace VtEditor {

class AppleScriptTextBox : public AppleScriptMedia {
public:
    // What a script gives a text box it makes: "value" (plain text) or "richValue" (RTF), "time" and
    // "duration" in ticks.
    struct Initial {
        std::optional<std::string> richText;
        double time = 0.0;
        double duration = 0.0;
    };
    // InvalidArgument for an unknown key or a value of the wrong type.
    static Initial initialFromProperties(QVariantMap const& properties);
    // The plain text as a text box's RTF: white, 24 points.
    static std::string newBoxRichText(QString const& text);
    // Makes the box as one step of the change: a default text callout holding the text, lasting the
    // duration (0: the callout preference), on the track at the index or the first one below it
    // with room at the time.
    static std::shared_ptr<AppleScriptTextBox> make(AppleScriptProject& project, Initial const& initial,
                                                    AppleScriptChange& change, int trackIndex);

    using AppleScriptMedia::AppleScriptMedia;

    // The text as RTF, and as plain text.
    std::string richValue() const;
    QString value() const;
    // The text in the style of the box's first character (white 24 points when it has none), at the
    // clip time.
    void setValue(QString const& text, long long time = 0);
    // Text, size and position in one step.
    void setAttributedValue(std::string const& rtf, long long time = 0);
    // A bound box keeps its length.
    void setDuration(double duration);

    // "TextBox", then "Media".
    std::vector<ClassInterface> const& classInterfaces() const override;

private:
    // The text parameter and the time of its keyframe.
    struct TextPlace;
    TextPlace textPlace() const;
};

} // namespace VtEditor
