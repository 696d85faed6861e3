// The model of the live figures of one sample stream of a running system:
// counts and last times of its samples and triggers, and the rates. It is
// bound to an in-memory record, never to the graph file; made from a name
// it owns a record of its own. Passive: it stores what it is given and
// marks itself dirty.
//
//   cSampleStreamTraceModel oTrace(std::string(), nullptr);
//   oTrace.SetSampleCount(12);
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SAMPLE_STREAM_TRACE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SAMPLE_STREAM_TRACE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/graph_records.h>
#include <vexoxmlbinding/vexoxsdgraph/model/record_model.h>

#include <cstddef>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ISampleStreamTraceModel : public virtual IModel,
                                public ant::cPropertyStatics<ISampleStreamTraceModel>
{
public:
    /// "SampleStreamTrace"; a derived model may keep a name of its own.
    virtual std::string GetName() const = 0;
    /// Stores nothing here; marks the model dirty.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The counts and times are stored bit for bit in the record's signed
    /// fields; every setter marks the model dirty.
    virtual tUInt64 GetSampleCount() const = 0;
    virtual tVoid SetSampleCount(const tUInt64& ui64Value) = 0;
    virtual tUInt64 GetLastSample() const = 0;
    virtual tVoid SetLastSample(const tUInt64& ui64Value) = 0;
    virtual tUInt64 GetTriggerCount() const = 0;
    virtual tVoid SetTriggerCount(const tUInt64& ui64Value) = 0;
    virtual tUInt64 GetLastTrigger() const = 0;
    virtual tVoid SetLastTrigger(const tUInt64& ui64Value) = 0;
    virtual tFloat64 GetSamplesPerSecond() const = 0;
    virtual tVoid SetSamplesPerSecond(const tFloat64& f64Value) = 0;
    virtual tFloat64 GetBytesPerSecond() const = 0;
    virtual tVoid SetBytesPerSecond(const tFloat64& f64Value) = 0;
    virtual tFloat64 GetTriggerPerSecond() const = 0;
    virtual tVoid SetTriggerPerSecond(const tFloat64& f64Value) = 0;
    /// Sets all seven figures to 0 through the setters, in this order:
    /// bytes per second, trigger per second, last sample, last trigger,
    /// sample count, trigger count, samples per second.
    virtual tVoid Clear() = 0;

    /// "Name", then the counts and times (unsigned 64-bit values, announced
    /// with the signed 32-bit 0) "SampleCount", "LastSample",
    /// "TriggerCount", "LastTrigger", then the rates (64-bit floats)
    /// "SamplesPerSecond", "BytesPerSecond", "TriggerPerSecond".
    static const ant::cIndexedProperties<ISampleStreamTraceModel>& GetPropertyTable();
    /// "sample_stream_trace".
    static std::string GetMetaTypeStatic();

protected:
    ~ISampleStreamTraceModel() = default;
};

/// Object name: its name, or "Unnamed_SampleStreamTrace" when no record is
/// bound. SetData rebinds to another record without owning it; the record
/// made at construction stays owned by the model. Unbound, it reads 0.
class cSampleStreamTraceModel
    : public ant::cRecordModel<ISampleStreamTraceModel, vexo::xsd::graph::Sample_stream_trace>
{
public:
    /// Views @p pElement, a Sample_stream_trace that someone else owns.
    explicit cSampleStreamTraceModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    /// Makes, owns and binds a record of its own; the name is not kept.
    cSampleStreamTraceModel(const std::string& strName, IModel* pParent);
    /// A name given as a literal is a name, never a record to view.
    template <std::size_t N>
    cSampleStreamTraceModel(const tChar (&strName)[N], IModel* pParent)
        : cSampleStreamTraceModel(std::string(strName), pParent)
    {
    }
    ~cSampleStreamTraceModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    tUInt64 GetSampleCount() const override;
    tVoid SetSampleCount(const tUInt64& ui64Value) override;
    tUInt64 GetLastSample() const override;
    tVoid SetLastSample(const tUInt64& ui64Value) override;
    tUInt64 GetTriggerCount() const override;
    tVoid SetTriggerCount(const tUInt64& ui64Value) override;
    tUInt64 GetLastTrigger() const override;
    tVoid SetLastTrigger(const tUInt64& ui64Value) override;
    tFloat64 GetSamplesPerSecond() const override;
    tVoid SetSamplesPerSecond(const tFloat64& f64Value) override;
    tFloat64 GetBytesPerSecond() const override;
    tVoid SetBytesPerSecond(const tFloat64& f64Value) override;
    tFloat64 GetTriggerPerSecond() const override;
    tVoid SetTriggerPerSecond(const tFloat64& f64Value) override;
    tVoid Clear() override;

private:
    /// A field of the bound record; 0 when unbound.
    template <typename TValue, typename TField>
    TValue Read(TField (vexo::xsd::graph::Sample_stream_trace::*fnGet)() const) const
    {
        return Element() != nullptr ? static_cast<TValue>((Element()->*fnGet)()) : TValue();
    }
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SAMPLE_STREAM_TRACE_MODEL_H
