/*
 * Keeps a component's options as one block of atom bytes and turns it into a dialog or into render
 * settings. Dialog and export both start from the bytes stored for the subtype and fall back to
 * the preset file when there are none. The dialog decodes the video and sound settings and, on OK,
 * encodes new bytes that are stored under the same subtype. An export uses the bytes twice:
 * decoded, to choose what is rendered, and unchanged, as the options of the post-process step.
 */
#include "editor/qt/exporter/QuicktimeAdvancedExporterMethod.h"

#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/util/LocalizedText.h"
#include "export/QTExporterSettings.h"
#include "moviewriter/CompressionSettings.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <map>

namespace VtEditor {

namespace {

constexpr std::uint32_t kSound = fourCharID("soun");

VtRenderLib::QTAtomContainer containerOf(QByteArray const& data) {
    // Going through unsigned bytes keeps the bit pattern: a signed char of -1 becomes 255.
    return VtRenderLib::QTAtomContainer{std::vector<std::uint8_t>(data.begin(), data.end())};
}

QByteArray dataOf(VtRenderLib::QTAtomContainer const& container) {
    // The explicit size keeps zero bytes inside the atoms, where a plain C string would end. The
    // bytes are copied, so the result outlives the container.
    return QByteArray(reinterpret_cast<char const*>(container.bytes.data()),
                      qsizetype(container.bytes.size()));
}

// The preset file of each component's first options.
char const* presetName(std::uint32_t subtype) {
    // The codes are four characters long, so the trailing space of "VfW " belongs to the key. An
    // unlisted subtype gives null, which callers must test.
    static std::map<std::uint32_t, char const*> const names = {
        {fourCharID("MooV"), "Default_Export_Settings_mov"},
        {fourCharID("mpg4"), "Default_Export_Settings_mpeg4"},
        {fourCharID("WAVE"), "Default_Export_Settings_wav"},
        {fourCharID("AIFF"), "Default_Export_Settings_aiff"},
        {fourCharID("3gpp"), "Default_Export_Settings_3g"},
        {fourCharID("ULAW"), "Default_Export_Settings_au"},
        {fourCharID("VfW "), "Default_Export_Settings_avi"},
        {fourCharID("dvc!"), "Default_Export_Settings_dv"}};
    auto const found = names.find(subtype);
    return found == names.end() ? nullptr : found->second;
}

} // namespace

QuicktimeAdvancedExporterMethod::QuicktimeAdvancedExporterMethod(QString name, QByteArray component,
                                                                 std::uint32_t type, std::uint32_t subtype,
                                                                 std::uint32_t manufacturer)
    : m_name(std::move(name)), m_component(std::move(component)), m_type(type), m_subtype(subtype),
      m_manufacturer(manufacturer) {}

std::unique_ptr<QuicktimeAdvancedExporterMethod>
QuicktimeAdvancedExporterMethod::componentWithName(QString name, QByteArray component, std::uint32_t type,
                                                   std::uint32_t subtype, std::uint32_t manufacturer) {
    return std::make_unique<QuicktimeAdvancedExporterMethod>(std::move(name), std::move(component), type,
                                                             subtype, manufacturer);
}

bool QuicktimeAdvancedExporterMethod::isAudioOnly() const {
    // The mark of a sound component is its manufacturer code, not its type or subtype. It hides
    // the picture controls in the dialog and skips the size and video settings in
    // exporterSettings().
    return m_manufacturer == kSound;
}

QString QuicktimeAdvancedExporterMethod::fileExtensionsString() const {
    static std::map<std::uint32_t, char const*> const extensions = {{fourCharID("MooV"), "mov"},
                                                                    {fourCharID("mpg4"), "mp4"},
                                                                    {fourCharID("WAVE"), "wav"},
                                                                    {fourCharID("AIFF"), "aif"}};
    // A subtype outside the table, such as "3gpp", gives an empty string, so callers must cope
    // with having no extension.
    auto const found = extensions.find(m_subtype);
    return found == extensions.end() ? QString() : QString(found->second).trimmed();
}

QByteArray QuicktimeAdvancedExporterMethod::loadStoredExportSettings() const {
    // The cast to int has to match the one in configureWithDialog(), or stored options would not
    // be found again.
    return VeltranoZuPrefs::sharedPrefs().exportSettingsForSubType(int(m_subtype)).toByteArray();
}

QByteArray QuicktimeAdvancedExporterMethod::getExportSettingsDefaults() const {
    char const* const preset = presetName(m_subtype);
    if (preset) {
        auto const path = VtBase::platform::resourcesDirectory() / (std::string(preset) + ".plist");
        // A missing preset name, an unreadable file or an absent data entry all fall through to
        // the log line and the empty result. The bytes are copied out before component goes out of
        // scope.
        if (auto const component =
                VtRenderLib::QTExporterSettings::componentDictionaryFromExportSessionFile(path.string()))
            if (VtRenderLib::PlistData const* settings = component->dataValue("exportSettings"))
                return QByteArray(reinterpret_cast<char const*>(settings->data()),
                                  qsizetype(settings->size()));
    }
    VtLog::error("Got error ", -50, " when calling MovieExportGetSettingsAsAtomContainer");
    return {};
}

std::optional<QByteArray> QuicktimeAdvancedExporterMethod::runOptionsDialog(QWidget* parent,
                                                                            QString const& title,
                                                                            bool soundOnly,
                                                                            QByteArray const& current) {
    // Either kind of settings may be absent from the bytes, so each control below has a starting
    // value of its own.
    VtRenderLib::QTAtomContainer const settings = containerOf(current);
    std::optional<VtRenderLib::VideoCompressionSettings> video =
        VtRenderLib::readVideoCompressionSettings(settings);
    std::optional<VtRenderLib::AudioCompressionSettings> sound =
        VtRenderLib::readAudioCompressionSettings(settings);
    QDialog dialog(parent);
    dialog.setObjectName("movieExportOptionsDialog");
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout;
    // Both stay null for a sound-only component; codec is tested again after the dialog to decide
    // whether video atoms are written.
    QComboBox* codec = nullptr;
    QSlider* quality = nullptr;
    if (!soundOnly) {
        codec = new QComboBox(&dialog);
        codec->setObjectName("videoCodec");
        codec->addItem("H.264", QVariant::fromValue(uint(fourCharID("avc1"))));
        codec->addItem("MPEG-4", QVariant::fromValue(uint(fourCharID("mp4v"))));
        codec->addItem(localizedText("Animation", "Exporter"), QVariant::fromValue(uint(fourCharID("rle "))));
        // A codec that is not offered gives -1 from findData(), which max() turns into index 0,
        // H.264; pressing OK then stores H.264 in its place.
        if (video)
            codec->setCurrentIndex(std::max(0, codec->findData(QVariant::fromValue(uint(video->codecType)))));
        quality = new QSlider(Qt::Horizontal, &dialog);
        quality->setObjectName("videoQuality");
        quality->setRange(0, 1023);
        quality->setValue(video ? int(video->spatialQuality) : 768);
        form->addRow(localizedText("Compression:", "Exporter"), codec);
        form->addRow(localizedText("Quality:", "Exporter"), quality);
    }
    auto* rate = new QComboBox(&dialog);
    rate->setObjectName("soundRate");
    for (int hz : {22050, 32000, 44100, 48000})
        rate->addItem(QString::number(hz), hz);
    // Without sound settings this picks 44100, at index 2. A stored rate outside the list, say
    // 96000, is not found and picks index 0, 22050.
    rate->setCurrentIndex(std::max(0, rate->findData(sound ? int(sound->sampleRate) : 44100)));
    auto* channels = new QComboBox(&dialog);
    channels->setObjectName("soundChannels");
    channels->addItem(localizedText("Mono", "Exporter"), 1);
    channels->addItem(localizedText("Stereo", "Exporter"), 2);
    // Only a stored count of 1 picks Mono; a count of 6, or no settings at all, picks Stereo.
    channels->setCurrentIndex(sound && sound->channels == 1 ? 0 : 1);
    form->addRow(localizedText("Sound rate:", "Exporter"), rate);
    form->addRow(localizedText("Channels:", "Exporter"), channels);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    VtRenderLib::QTAtomContainer chosen;
    if (codec) {
        // Starting from the settings read earlier keeps the fields that the dialog does not show.
        VtRenderLib::VideoCompressionSettings v = video.value_or(VtRenderLib::VideoCompressionSettings{});
        v.codecType = codec->currentData().toUInt();
        v.spatialQuality = v.temporalQuality = uint32_t(quality->value());
        // The depth follows the codec each time, so a 32 left from Animation does not survive a
        // change to H.264.
        v.depth = v.codecType == fourCharID("rle ") ? 32 : 24;
        chosen = *VtRenderLib::makeCompressionSettings(v);
    }
    VtRenderLib::AudioCompressionSettings a = sound.value_or(VtRenderLib::AudioCompressionSettings{});
    a.sampleRate = uint32_t(rate->currentData().toInt());
    a.channels = uint32_t(channels->currentData().toInt());
    auto const soundAtoms = VtRenderLib::makeCompressionSettings(a);
    // Atoms simply follow one another in a container, so the sound is appended to the video. For a
    // sound-only component chosen is still empty here and the result holds sound atoms alone.
    chosen.bytes.insert(chosen.bytes.end(), soundAtoms->bytes.begin(), soundAtoms->bytes.end());
    return dataOf(chosen);
}

void QuicktimeAdvancedExporterMethod::configureWithDialog(QWidget* parent) {
    // A preset only fills the dialog and is not stored until OK is pressed. Cancel leaves the
    // stored options as they were.
    QByteArray current = loadStoredExportSettings();
    if (current.isEmpty())
        current = getExportSettingsDefaults();
    std::optional<QByteArray> const chosen = runOptionsDialog(parent, m_name, isAudioOnly(), current);
    if (chosen)
        VeltranoZuPrefs::sharedPrefs().setExportSettings(*chosen, int(m_subtype));
}

std::shared_ptr<VtRenderLib::ExporterSettings> QuicktimeAdvancedExporterMethod::exporterSettings() {
    QByteArray options = loadStoredExportSettings();
    if (options.isEmpty())
        options = getExportSettingsDefaults();
    // Null tells the caller that there are neither stored options nor a usable preset, so the
    // result must be checked before use.
    if (options.isEmpty()) {
        VtLog::error("Need to have post process settings data!");
        return nullptr;
    }
    auto settings = std::make_shared<VtRenderLib::QTExporterSettings>();
    auto const resources = VtBase::platform::resourcesDirectory();
    VtRenderLib::QTAtomContainer const chosen = containerOf(options);
    // Our components copy what was rendered: the chosen codecs are rendered directly, and the lossless
    // presets serve where the options name none.
    std::optional<VtRenderLib::VideoCompressionSettings> const video =
        VtRenderLib::readVideoCompressionSettings(chosen);
    std::optional<VtRenderLib::AudioCompressionSettings> const sound =
        VtRenderLib::readAudioCompressionSettings(chosen);
    if (!isAudioOnly()) {
        settings->common().setWidth(int(projectDimensions().width()));
        settings->common().setHeight(int(projectDimensions().height()));
        if (video)
            settings->setVideoAtomContainer(VtRenderLib::makeCompressionSettings(*video));
        else
            settings->loadVideoSettingsFromFile(
                (resources / "ExportSettings/animation.30fps.best.millionsPlus").string());
    }
    // AAC is rendered directly only beside a picture. A sound-only component whose options say
    // 48000 Hz still loads the PCM file here, and its 48000 travels only in the post-process
    // options below.
    if (sound && sound->format == fourCharID("aac ") && !isAudioOnly())
        settings->setAudioAtomContainer(VtRenderLib::makeCompressionSettings(*sound));
    else
        settings->loadAudioSettingsFromFile(
            (resources / "ExportSettings/PCM.32bit.float.44100.stereo").string());
    // The options go in byte for byte as they were loaded, not as rebuilt above. Widening the
    // unsigned codes to 64 bits keeps them positive even with the top bit set.
    auto post = std::make_shared<VtRenderLib::PlistDictionary>();
    post->set("subType", static_cast<std::int64_t>(m_subtype));
    post->set("manufacturer", static_cast<std::int64_t>(m_manufacturer));
    post->set("exportSettings", VtRenderLib::PlistData(options.begin(), options.end()));
    settings->setPostProcessDictionary(post);
    settings->setDoH264ColorCorrectionHack(VeltranoZuPrefs::sharedPrefs().doH264ColorCorrection());
    settings->common().setShouldRenderData(true);
    return settings;
}

} // namespace VtEditor
