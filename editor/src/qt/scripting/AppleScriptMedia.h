// The scriptable face of one clip on a track of a project ("Media" at ".../project/<id>/clip/<clip
// id>"): its times, name, geometry and opacity, kind tests, markers, actions and filters, and the
// clip commands (trim, split, duplicate, transitions, actions, filters, frame saving). State is read
// from the model; every change is a command through the project, so it stands in the undo history,
// and a call that fails takes its own steps back. The object holds the clip and the project weakly:
// once either has gone it answers NoSuchObject. One object per clip while the clip lives, kept by
// `forMedia`; main thread only.
#pragma once

#include "editor/qt/scripting/AppleScriptBus.h"
#include "editor/qt/scripting/AppleScriptParametric.h"

#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class Media;
class GenericEffect;
class Track;
class RationalTime;
} // namespace VtMediaLib

namespace ZuMediaLib {
class Action;
class ActionBin;
class ZuCommand;
} // namespace ZuMediaLib

namespace VtEditor {

class AppleScriptAction;
class AppleScriptFilter;
class AppleScriptMarkerManager;
class AppleScriptProject;
class AppleScriptTrack;

class AppleScriptMedia : public AppleScriptBusObject,
                         public AppleScriptParametric,
                         public std::enable_shared_from_this<AppleScriptMedia> {
public:
    // The scriptable clip of a clip of the project: an `AppleScriptTextBox` for a text box or a text
    // callout. The same object while the clip lives.
    static std::shared_ptr<AppleScriptMedia> forMedia(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                      AppleScriptProject& project);
    // The process-wide clip ids, from 1; an id never given, or whose clip has gone, names nothing.
    static int uniqueIDForMedia(std::shared_ptr<VtMediaLib::Media const> const& clip);
    static std::shared_ptr<VtMediaLib::Media const> mediaForMediaID(int id);
    // The bus paths below a project: "clip/<id>" and, below a clip, "marker", "action" and "filter".
    static void registerElementKinds();

    // What the Properties panel's fields take: opacity 0 to 100 %, scale 0 to 1000 %, volume 0 to
    // 500 %, as the fractions the parameters hold.
    struct Range {
        double minimum;
        double maximum;
    };
    static constexpr Range opacityRange{0.0, 1.0};
    static constexpr Range scaleRange{0.0, 10.0};
    static constexpr Range volumeRange{0.0, 5.0};
    // A saved frame's factor on the clip's own scale, as the scale's field takes it (0 itself is not).
    static constexpr Range frameScaleRange{0.0, 10.0};

    AppleScriptMedia(std::shared_ptr<VtMediaLib::Media const> const& clip, AppleScriptProject& project);
    ~AppleScriptMedia() override;
    AppleScriptMedia(AppleScriptMedia const&) = delete;
    AppleScriptMedia& operator=(AppleScriptMedia const&) = delete;

    // The clip; NoSuchObject once it has gone.
    std::shared_ptr<VtMediaLib::Media const> media() const;
    // NoSuchObject once the project has closed.
    std::shared_ptr<AppleScriptProject> project() const;
    // The scriptable track of the clip's track in the unified mixer; null when it lies on none.
    std::shared_ptr<AppleScriptTrack> track() const;

    // --- AppleScriptParametric
    std::shared_ptr<VtMediaLib::Parametric const> parametric() const override;
    std::shared_ptr<ZuMediaLib::ZuProject> zuProject() const override;
    QString objectPath() const override;

    // --- the bus
    // A property every clip of a class has, made once for the class: it reads and writes the clip it
    // is asked of.
    struct ClassProperty {
        QString name;
        QString signature;
        std::function<QVariant(AppleScriptMedia&)> read;
        std::function<void(AppleScriptMedia&, QVariant const&)> write;
        bool announced = true;
    };
    // The properties of one interface of the class ("Media", "TextBox") in the order it lists them.
    struct ClassInterface {
        QString name;
        std::vector<ClassProperty> properties;
    };
    // The class's properties by interface, first its own kind: the same tables for every clip of the
    // class, so that a look at every clip of a large project makes none and keeps none per clip.
    virtual std::vector<ClassInterface> const& classInterfaces() const;
    // The class's tables with handlers bound to this clip, and the clip's methods.
    std::vector<AppleScriptInterface> interfaces() override;
    std::shared_ptr<AppleScriptBusObject> element(QString const& kind, QString const& key) override;
    QStringList elementKinds() override;

    // --- times (ticks): moving keeps the duration, and the clip stays within the ticks a script names
    // (InvalidArgument naming the clip's range); a collision is a ModelError naming the clips in the way
    double time() const;
    double endTime() const;
    double duration() const;
    void setTime(double time);
    void setEndTime(double endTime);
    // What a script is told when a clip over ticks [start, end) would overlap the clips the model
    // found in its way: each one's path and ticks.
    static std::string overlapMessage(AppleScriptProject const& project, long long start, long long end,
                                      std::list<std::shared_ptr<VtMediaLib::Media const>> const& colliding);

    std::string name() const;
    void setName(std::string const& name);

    // --- geometry: at time 0; a clip that is not visual reads 1 (width and height 0)
    double width() const;
    double height() const;
    double opacity() const;
    double x() const;
    double y() const;
    double zRotation() const;
    double yRotation() const;
    double scale() const;
    double xScale() const;
    double yScale() const;
    // Pixels cut off each edge of the picture; 0 for a clip that is not visual.
    double leftCrop() const;
    double topCrop() const;
    double rightCrop() const;
    double bottomCrop() const;
    // The crop the value asks for, from 0 to the picture's width (`across`, the left and right edges)
    // or height: outside them InvalidArgument naming `what` and the range. A clip that is not visual
    // takes any number, and its crop changes nothing.
    double cropWithin(QVariant const& value, QString const& what, bool across) const;
    // At the clip's first tick; a clip of the other kind is left unchanged.
    void setOpacity(double value);
    void setX(double value);
    void setY(double value);
    void setZRotation(double value);
    void setYRotation(double value);
    void setScale(double value) { setScale(value, 0); }
    void setXScale(double value);
    void setYScale(double value);
    void setLeftCrop(double value);
    void setTopCrop(double value);
    void setRightCrop(double value);
    void setBottomCrop(double value);
    void setVolume(double value);

    // The media file of the clip's source; empty without one.
    QString source() const;
    float preRoll() const;
    float postRoll() const { return 0.0f; }
    int uniqueID() const;
    int numberOfEffects() const;
    QRectF mediaRect() const;
    // "movie", "still", "sound", "recording", "callout", "textBox", "caption", "group" or "transition".
    QString kind() const;
    bool isVisual() const;
    bool isVideo() const;
    bool isAudio() const;
    bool hasCursorInfo() const;

    AppleScriptMarkerManager& markerManager() { return *m_markerManager; }
    // The clip's actions in the visual action bin, in the bin's order; the same objects on each read.
    std::vector<std::shared_ptr<AppleScriptAction>> actions();
    // The clip's effects that have a scriptable face, in the clip's order, however they came (a script,
    // the window, a saved project opened again); the same objects on each read.
    std::vector<std::shared_ptr<AppleScriptFilter>> filters();
    // The last of them with the name.
    std::shared_ptr<AppleScriptFilter> valueInFiltersWithName(std::string const& name);

    // --- the parameter core: time in ticks from the clip's start. The change in one step; a refusal of
    // the model is a ModelError.
    void changeParameter(std::string const& name, double value, long long time,
                         std::shared_ptr<ZuMediaLib::ActionBin const> const& bin);
    // The same for a clip with a picture; nothing for one without.
    void changeVisualParameter(std::string const& name, double value, long long time);
    // The same answering false where the model refuses.
    bool setParameterNamed(std::string const& name, double value, long long time,
                           std::shared_ptr<ZuMediaLib::ActionBin const> const& bin);
    bool setVisualParameterNamed(std::string const& name, double value, long long time);
    bool setAudioParameterNamed(std::string const& name, double value, long long time);
    // Both scale components, one step; nothing for a clip that is not visual.
    void setScale(double value, long long time);
    // The real-valued parameter's value at the parameter time; 0 when the clip has none of the name.
    double doubleValueOfParameterNamed(std::string const& name, VtMediaLib::RationalTime const& time) const;

    // --- clip commands: the arguments as a script names them
    void trimMedia(AppleScriptArguments const& arguments);
    // The clip that covers the split tick (the right-hand part).
    std::shared_ptr<AppleScriptMedia> split(AppleScriptArguments const& arguments);
    // A copy at the same start on the first free track from the next one up.
    std::shared_ptr<AppleScriptMedia> copy();
    void addTransition(AppleScriptArguments const& arguments);
    std::shared_ptr<AppleScriptAction> addAction(AppleScriptArguments const& arguments);
    std::shared_ptr<AppleScriptFilter> addFilter(AppleScriptArguments const& arguments);
    // A PNG of a still picture on the desktop; its path.
    QString saveFrame(AppleScriptArguments const& arguments);

    // Runs an action-layer command as a step of the change.
    static void executeZu(AppleScriptChange& change, std::shared_ptr<ZuMediaLib::ZuCommand> command,
                          std::shared_ptr<ZuMediaLib::ZuProject> const& project, bool combine = false);
    // The project's model, refusing a closed one.
    std::shared_ptr<ZuMediaLib::ZuProject> requiredZuProject() const;

protected:
    // The visual setters: the parameter at the clip's first tick.
    void setVisual(std::string const& name, double value);
    // The Media interface's properties, for the tables of each class.
    static ClassInterface mediaProperties();
    // The methods of the class's interface of the name, reaching this clip.
    virtual std::vector<AppleScriptMethod> methodsOf(QString const& interfaceName);
    std::vector<AppleScriptMethod> mediaMethods();

private:
    void moveBy(double requested, bool fromEnd);

    std::weak_ptr<VtMediaLib::Media const> m_media;
    std::weak_ptr<AppleScriptProject> m_project;
    // Keyed weakly: an action holds its clip.
    std::map<std::weak_ptr<ZuMediaLib::Action const>, std::shared_ptr<AppleScriptAction>,
             std::owner_less<std::weak_ptr<ZuMediaLib::Action const>>>
        m_actions;
    // Keyed weakly: a filter's object holds its effect.
    std::map<std::weak_ptr<VtMediaLib::GenericEffect const>, std::shared_ptr<AppleScriptFilter>,
             std::owner_less<std::weak_ptr<VtMediaLib::GenericEffect const>>>
        m_filters;
    std::unique_ptr<AppleScriptMarkerManager> m_markerManager;
};

} // namespace VtEditor
