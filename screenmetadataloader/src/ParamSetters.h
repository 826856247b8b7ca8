// The observers that fill the loader's parameters: one per record type of the stream data files,
// and two for the records of the cursor data file. Each fills the one parameter it was made with;
// the first record at a tick wins. Used on the loading thread only.
#pragma once

#include "krycursordata/ReaderRecordObserver.h"
#include "krystreamdata/BinaryReader.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/parameters/Parameter.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace ScreenMetaDataLoader_NS {

// The project's edit rate, read anew for every record; VtMediaLibException when the project is gone.
VtMediaLib::ProjectEditRate::EditRate
currentEditRate(std::weak_ptr<const VtMediaLib::ProjectEditRate> const& rate);

// Ticks of a record `time` seconds into a file that starts at `start`, rounded half up. None for a
// time that is not a number or lies beyond any tick count (a damaged record).
std::optional<long long> ticksSinceStart(double time, double start,
                                         VtMediaLib::ProjectEditRate::EditRate rate);

// Whole ticks of a cursor time stamp (count / scale seconds), truncated toward zero. None for a time
// scale of 0 or a time beyond any tick count.
std::optional<long long> ticksOfTimeStamp(std::uint64_t count, std::uint32_t scale,
                                          VtMediaLib::ProjectEditRate::EditRate rate);

// Adds the keyframe unless the parameter has one at that tick already.
template <class T>
void addFirstAtTick(VtMediaLib::Parameter<T>& parameter, VtMediaLib::RationalTime const& at, T const& value) {
    if (!parameter.hasKeyFrameAtTime(at))
        parameter.addKeyFrame(at, value, VtMediaLib::RationalTime(0));
}

template <typename Record> class ParamSetter : public KryStreamData::BinaryReader<Record>::ParseObserver {
public:
    explicit ParamSetter(std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate)
        : m_editRate(std::move(editRate)) {}

    void startTimeRead(double start) override { m_startTime = start; }
    void dataRead(double time, Record const& value) override {
        if (auto const ticks = ticksSinceStart(time, m_startTime, currentEditRate(m_editRate)))
            dataRead(VtMediaLib::RationalTime(*ticks), value);
    }

protected:
    virtual void dataRead(VtMediaLib::RationalTime time, Record const& value) = 0;

private:
    std::weak_ptr<const VtMediaLib::ProjectEditRate> m_editRate;
    double m_startTime = 0;
};

// A setter with the parameter it fills; each subclass turns a record into the keyframe value.
template <typename Record, typename Value> class FillingParamSetter : public ParamSetter<Record> {
public:
    FillingParamSetter(std::shared_ptr<VtMediaLib::Parameter<Value>> parameter,
                       std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate)
        : ParamSetter<Record>(std::move(editRate)), m_parameter(std::move(parameter)) {}

protected:
    void add(VtMediaLib::RationalTime const& time, Value const& value) {
        addFirstAtTick(*m_parameter, time, value);
    }

private:
    std::shared_ptr<VtMediaLib::Parameter<Value>> m_parameter;
};

class RectParamSetter : public FillingParamSetter<KryStreamData::CGRect, VtMediaLib::Rect<float>> {
public:
    using FillingParamSetter::FillingParamSetter;

protected:
    using ParamSetter::dataRead;
    void dataRead(VtMediaLib::RationalTime time, KryStreamData::CGRect const& value) override;
};

class PointParamSetter : public FillingParamSetter<KryStreamData::CGPoint, VtMediaLib::Point> {
public:
    using FillingParamSetter::FillingParamSetter;

protected:
    using ParamSetter::dataRead;
    void dataRead(VtMediaLib::RationalTime time, KryStreamData::CGPoint const& value) override;
};

// A record of 256 adds nothing.
class IntParamSetter : public FillingParamSetter<int32_t, int> {
public:
    using FillingParamSetter::FillingParamSetter;

protected:
    using ParamSetter::dataRead;
    void dataRead(VtMediaLib::RationalTime time, int32_t const& value) override;
};

class RectCollectionParamSetter
    : public FillingParamSetter<KryStreamData::DirtyRectArray, std::list<VtMediaLib::Rect<float>>> {
public:
    using FillingParamSetter::FillingParamSetter;

protected:
    using ParamSetter::dataRead;
    void dataRead(VtMediaLib::RationalTime time, KryStreamData::DirtyRectArray const& value) override;
};

class StringParamSetter : public FillingParamSetter<std::string, std::string> {
public:
    using FillingParamSetter::FillingParamSetter;

protected:
    using ParamSetter::dataRead;
    void dataRead(VtMediaLib::RationalTime time, std::string const& value) override;
};

// The cursor data file's records as "<file name>:<image id>".
class CursorImageReaderObserver : public KryCursorData::ReaderRecordObserver {
public:
    CursorImageReaderObserver(std::shared_ptr<VtMediaLib::Parameter<std::string>> parameter,
                              std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate, std::string path);
    void handleRecord(KryCursorData::TimeStamp const& timeStamp, std::uint64_t cursorImageId,
                      std::uint8_t opacity) override;

private:
    std::shared_ptr<VtMediaLib::Parameter<std::string>> m_parameter;
    std::weak_ptr<const VtMediaLib::ProjectEditRate> m_editRate;
    std::string m_path;
};

// The cursor data file's opacity bytes as 0.0 to 1.0.
class CursorOpacityReaderObserver : public KryCursorData::ReaderRecordObserver {
public:
    CursorOpacityReaderObserver(std::shared_ptr<VtMediaLib::Parameter<double>> parameter,
                                std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate, std::string path);
    void handleRecord(KryCursorData::TimeStamp const& timeStamp, std::uint64_t cursorImageId,
                      std::uint8_t opacity) override;

private:
    std::shared_ptr<VtMediaLib::Parameter<double>> m_parameter;
    std::weak_ptr<const VtMediaLib::ProjectEditRate> m_editRate;
    std::string m_path;
};

} // namespace ScreenMetaDataLoader_NS
