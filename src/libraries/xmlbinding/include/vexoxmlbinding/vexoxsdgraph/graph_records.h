// The in-memory records beside the graph file's binding types: no part of
// the file, never read from or written to XML. They give the sample-stream
// trace models and the streaming graph's dock model an object to be bound
// to, as the other element models are bound to binding objects.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_GRAPH_RECORDS_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_GRAPH_RECORDS_H

#include <cstdint>

namespace vexo
{
namespace xsd
{
namespace graph
{

/// The figures of one traced sample stream; any value is stored unchanged.
class Sample_stream_trace
{
public:
    Sample_stream_trace() = default;

    std::int64_t getSampleCount() const { return m_i64SampleCount; }
    std::int64_t getLastSample() const { return m_i64LastSample; }
    std::int64_t getTriggerCount() const { return m_i64TriggerCount; }
    std::int64_t getLastTrigger() const { return m_i64LastTrigger; }
    double getSamplesPerSecond() const { return m_f64SamplesPerSecond; }
    double getBytesPerSecond() const { return m_f64BytesPerSecond; }
    double getTriggerPerSecond() const { return m_f64TriggerPerSecond; }

    void setSampleCount(const std::int64_t& i64Value) { m_i64SampleCount = i64Value; }
    void setLastSample(const std::int64_t& i64Value) { m_i64LastSample = i64Value; }
    void setTriggerCount(const std::int64_t& i64Value) { m_i64TriggerCount = i64Value; }
    void setLastTrigger(const std::int64_t& i64Value) { m_i64LastTrigger = i64Value; }
    void setSamplesPerSecond(const double& f64Value) { m_f64SamplesPerSecond = f64Value; }
    void setBytesPerSecond(const double& f64Value) { m_f64BytesPerSecond = f64Value; }
    void setTriggerPerSecond(const double& f64Value) { m_f64TriggerPerSecond = f64Value; }

private:
    std::int64_t m_i64SampleCount = 0;
    std::int64_t m_i64LastSample = 0;
    std::int64_t m_i64TriggerCount = 0;
    std::int64_t m_i64LastTrigger = 0;
    double m_f64SamplesPerSecond = 0.0;
    double m_f64BytesPerSecond = 0.0;
    double m_f64TriggerPerSecond = 0.0;
};

/// The object the list of trace models is bound to; it carries no data.
class Sample_stream_traces
{
public:
    Sample_stream_traces() = default;
    ~Sample_stream_traces() = default;
};

/// The object a streaming graph's dock model is bound to; it carries no data.
class Streaminggraphdock
{
public:
    Streaminggraphdock() = default;
    ~Streaminggraphdock() = default;
};

} // namespace graph
} // namespace xsd
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_GRAPH_RECORDS_H
