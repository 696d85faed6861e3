/*
 * Exposes the counters, last times and rates of a sample stream as named properties over one bound
 * record. Each getter and setter names a record accessor and leaves the access to the base class's
 * Read and Write, so the class keeps no values of its own. Counts and times are unsigned in the
 * model but signed in the record, while rates pass through unchanged. The name is a constant and
 * not part of the record.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_trace_model.h>

#include <cstdint>

namespace vexo
{
namespace model
{

namespace
{
// Shortens the member pointers handed to Read and Write below.
typedef vexo::xsd::graph::Sample_stream_trace tRecord;
} // namespace

// The table is built on the first call and shared by all later ones. Getters and setters are
// template arguments, so a signature that does not fit fails at compile time. A new value needs an
// entry here as well as its accessors.
const ant::cIndexedProperties<ISampleStreamTraceModel>& ISampleStreamTraceModel::GetPropertyTable()
{
    typedef ISampleStreamTraceModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::UInt64Property<tModel, &tModel::GetSampleCount, &tModel::SetSampleCount>(
            "SampleCount"),
        ant::UInt64Property<tModel, &tModel::GetLastSample, &tModel::SetLastSample>("LastSample"),
        ant::UInt64Property<tModel, &tModel::GetTriggerCount, &tModel::SetTriggerCount>(
            "TriggerCount"),
        ant::UInt64Property<tModel, &tModel::GetLastTrigger, &tModel::SetLastTrigger>(
            "LastTrigger"),
        ant::Float64Property<tModel, &tModel::GetSamplesPerSecond, &tModel::SetSamplesPerSecond>(
            "SamplesPerSecond"),
        ant::Float64Property<tModel, &tModel::GetBytesPerSecond, &tModel::SetBytesPerSecond>(
            "BytesPerSecond"),
        ant::Float64Property<tModel, &tModel::GetTriggerPerSecond, &tModel::SetTriggerPerSecond>(
            "TriggerPerSecond")};
    return s_oProperties;
}

std::string ISampleStreamTraceModel::GetMetaTypeStatic()
{
    return "sample_stream_trace";
}

cSampleStreamTraceModel::cSampleStreamTraceModel(tVoid* pElement, IModel* pParent,
                                                 const std::weak_ptr<IModelRepository>& pRepository)
    : cRecordModel(pElement, pParent, pRepository, "SampleStreamTrace", __FILE__)
{
}

// Makes a trace without a bound element from the caller and with an empty repository pointer. The
// name is ignored because GetName answers a fixed text.
cSampleStreamTraceModel::cSampleStreamTraceModel(const std::string& /*strName*/, IModel* pParent)
    : cRecordModel(pParent, std::weak_ptr<IModelRepository>(), "SampleStreamTrace", __FILE__)
{
}

cSampleStreamTraceModel::~cSampleStreamTraceModel() = default;

std::string cSampleStreamTraceModel::GetName() const
{
    return "SampleStreamTrace";
}

// The name stays "SampleStreamTrace" whatever is passed, yet the call still marks the model dirty.
tVoid cSampleStreamTraceModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

// The counts and times go into the record's signed fields bit for bit.
tUInt64 cSampleStreamTraceModel::GetSampleCount() const
{
    return Read<tUInt64>(&tRecord::getSampleCount);
}

// Values up to 9223372036854775807 look the same in the record. Above that they turn negative:
// 18446744073709551615 is stored as -1 and read back as 18446744073709551615.
tVoid cSampleStreamTraceModel::SetSampleCount(const tUInt64& ui64Value)
{
    Write(&tRecord::setSampleCount, static_cast<std::int64_t>(ui64Value));
}

tUInt64 cSampleStreamTraceModel::GetLastSample() const
{
    return Read<tUInt64>(&tRecord::getLastSample);
}

// The cast is explicit because the record's field is signed; the same holds for the other count
// and time setters.
tVoid cSampleStreamTraceModel::SetLastSample(const tUInt64& ui64Value)
{
    Write(&tRecord::setLastSample, static_cast<std::int64_t>(ui64Value));
}

tUInt64 cSampleStreamTraceModel::GetTriggerCount() const
{
    return Read<tUInt64>(&tRecord::getTriggerCount);
}

tVoid cSampleStreamTraceModel::SetTriggerCount(const tUInt64& ui64Value)
{
    Write(&tRecord::setTriggerCount, static_cast<std::int64_t>(ui64Value));
}

tUInt64 cSampleStreamTraceModel::GetLastTrigger() const
{
    return Read<tUInt64>(&tRecord::getLastTrigger);
}

tVoid cSampleStreamTraceModel::SetLastTrigger(const tUInt64& ui64Value)
{
    Write(&tRecord::setLastTrigger, static_cast<std::int64_t>(ui64Value));
}

tFloat64 cSampleStreamTraceModel::GetSamplesPerSecond() const
{
    return Read<tFloat64>(&tRecord::getSamplesPerSecond);
}

// The record takes the rate as a floating-point value, so no cast is needed.
tVoid cSampleStreamTraceModel::SetSamplesPerSecond(const tFloat64& f64Value)
{
    Write(&tRecord::setSamplesPerSecond, f64Value);
}

tFloat64 cSampleStreamTraceModel::GetBytesPerSecond() const
{
    return Read<tFloat64>(&tRecord::getBytesPerSecond);
}

tVoid cSampleStreamTraceModel::SetBytesPerSecond(const tFloat64& f64Value)
{
    Write(&tRecord::setBytesPerSecond, f64Value);
}

tFloat64 cSampleStreamTraceModel::GetTriggerPerSecond() const
{
    return Read<tFloat64>(&tRecord::getTriggerPerSecond);
}

tVoid cSampleStreamTraceModel::SetTriggerPerSecond(const tFloat64& f64Value)
{
    Write(&tRecord::setTriggerPerSecond, f64Value);
}

// Resets the seven numeric values to zero through their setters, so each reset takes the same
// Write path as a normal change. The fixed name is unaffected. A value added to the record needs
// its own line here.
tVoid cSampleStreamTraceModel::Clear()
{
    SetBytesPerSecond(0.0);
    SetTriggerPerSecond(0.0);
    SetLastSample(0);
    SetLastTrigger(0);
    SetSampleCount(0);
    SetTriggerCount(0);
    SetSamplesPerSecond(0.0);
}

} // namespace model
} // namespace vexo
