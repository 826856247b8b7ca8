/*
 * Converts record times to whole ticks of the project's edit rate and record contents to keyframe
 * values. The stream setters receive times already converted by their base class through
 * ticksSinceStart; the two cursor observers convert their own time stamps through
 * ticksOfTimeStamp. A time without a valid tick yields no value, and its record is skipped while
 * reading goes on. A project that no longer exists ends the load with an exception.
 */
#include "screenmetadataloader/ParamSetters.h"

#include "medialib/exceptions/VtMediaLibException.h"

#include <cmath>
#include <filesystem>
#include <limits>

namespace ScreenMetaDataLoader_NS {

using VtMediaLib::RationalTime;

namespace {

// Doubles at or beyond 2^63 do not convert to a tick count.
constexpr double kTickLimit = 9223372036854775808.0;

// The range check must come before the cast, since converting a double outside the range of long
// long is undefined behaviour. The cast itself drops the fraction.
std::optional<long long> wholeTicks(double ticks) {
    if (!std::isfinite(ticks) || ticks >= kTickLimit || ticks <= -kTickLimit)
        return std::nullopt;
    return static_cast<long long>(ticks);
}

} // namespace

VtMediaLib::ProjectEditRate::EditRate
currentEditRate(std::weak_ptr<const VtMediaLib::ProjectEditRate> const& rate) {
    // The locked pointer keeps the project alive while its rate is read.
    auto const project = rate.lock();
    if (!project)
        throw VtMediaLib::VtMediaLibException(
            "screen recording side file read without its project's edit rate");
    return project->editRate();
}

std::optional<long long> ticksSinceStart(double time, double start,
                                         VtMediaLib::ProjectEditRate::EditRate rate) {
    // Adding 0.5 before the cut gives the rounding: at 30/1, a record 1.02 s after the start is
    // 30.6 ticks, 31.1 with the half, so tick 31.
    return wholeTicks((time - start) * (double(rate.numerator()) / double(rate.denominator())) + 0.5);
}

std::optional<long long> ticksOfTimeStamp(std::uint64_t count, std::uint32_t scale,
                                          VtMediaLib::ProjectEditRate::EditRate rate) {
    // Exact in 128 bits: count * numerator needs up to 96 of them.
    unsigned __int128 const numerator = static_cast<unsigned __int128>(count) * rate.numerator();
    unsigned __int128 const denominator = static_cast<unsigned __int128>(scale) * rate.denominator();
    if (denominator == 0)
        return std::nullopt;
    // Integer division cuts the fraction: 619/600 s at 30/1 is 18570 / 600, so tick 30 and not 31.
    unsigned __int128 const ticks = numerator / denominator;
    if (ticks > static_cast<unsigned __int128>(std::numeric_limits<long long>::max()))
        return std::nullopt;
    return static_cast<long long>(ticks);
}

void RectParamSetter::dataRead(RationalTime time, KryStreamData::CGRect const& value) {
    add(time, VtMediaLib::Rect<float>(value.x, value.y, value.width, value.height));
}

void PointParamSetter::dataRead(RationalTime time, KryStreamData::CGPoint const& value) {
    add(time, VtMediaLib::Point(value.x, value.y, 0.0));
}

void IntParamSetter::dataRead(RationalTime time, int32_t const& value) {
    if (value != 256)
        add(time, value);
}

void RectCollectionParamSetter::dataRead(RationalTime time, KryStreamData::DirtyRectArray const& value) {
    std::list<VtMediaLib::Rect<float>> rects;
    // Only the first count entries are taken. A count of zero or less gives an empty list, which
    // is still added as a keyframe.
    for (int32_t i = 0; i < value.count; ++i) {
        KryStreamData::CGRect const& rect = value.rects[size_t(i)];
        rects.emplace_back(rect.x, rect.y, rect.width, rect.height);
    }
    add(time, rects);
}

void StringParamSetter::dataRead(RationalTime time, std::string const& value) {
    add(time, value);
}

CursorImageReaderObserver::CursorImageReaderObserver(
    std::shared_ptr<VtMediaLib::Parameter<std::string>> parameter,
    std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate, std::string path)
    : m_parameter(std::move(parameter)), m_editRate(std::move(editRate)), m_path(std::move(path)) {}

void CursorImageReaderObserver::handleRecord(KryCursorData::TimeStamp const& timeStamp,
                                             std::uint64_t cursorImageId, std::uint8_t) {
    auto const ticks =
        ticksOfTimeStamp(timeStamp.value(), timeStamp.timeScale(), currentEditRate(m_editRate));
    if (!ticks)
        return;
    // Only the last part of the path goes into the value, so an image 17 in any folder reads
    // "cursorImageData.dat:17".
    std::string const value =
        std::filesystem::path(m_path).filename().string() + ":" + std::to_string(cursorImageId);
    addFirstAtTick(*m_parameter, RationalTime(*ticks), value);
}

CursorOpacityReaderObserver::CursorOpacityReaderObserver(
    std::shared_ptr<VtMediaLib::Parameter<double>> parameter,
    std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate, std::string path)
    : m_parameter(std::move(parameter)), m_editRate(std::move(editRate)), m_path(std::move(path)) {}

void CursorOpacityReaderObserver::handleRecord(KryCursorData::TimeStamp const& timeStamp, std::uint64_t,
                                               std::uint8_t opacity) {
    auto const ticks =
        ticksOfTimeStamp(timeStamp.value(), timeStamp.timeScale(), currentEditRate(m_editRate));
    // Dividing by 255.0 maps 0 to 0.0, 51 to 0.2 and 255 to 1.0.
    if (ticks)
        addFirstAtTick(*m_parameter, RationalTime(*ticks), double(opacity) / 255.0);
}

} // namespace ScreenMetaDataLoader_NS
