// cSampleStreamTraceModelConnection: the trace model of one sample stream
// of a running system, fed from the tracer's JSON object for that stream.
// It owns its record and keeps a name of its own (the trace's name);
// everything else is the trace model's.
//
//   auto pTrace = std::make_shared<cSampleStreamTraceModelConnection>();
//   pTrace->SetName("graph_streams_video");
//   tResult oResult = pTrace->FromJson(oStreamObject);
#ifndef VEXOMODELREMOTECONNECT_SAMPLETRACE_SAMPLESTREAMTRACEMODEL_H
#define VEXOMODELREMOTECONNECT_SAMPLETRACE_SAMPLESTREAMTRACEMODEL_H

#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_trace_model.h>

#include <json/value.h>

#include <string>

namespace vexo
{
namespace model
{
namespace remote
{

class cSampleStreamTraceModelConnection : public cSampleStreamTraceModel
{
public:
    /// An own record with every figure 0, no name, no parent.
    cSampleStreamTraceModelConnection();
    ~cSampleStreamTraceModelConnection() override;

    /// The name kept here (empty at first).
    std::string GetName() const override;
    /// Keeps @p strName and marks the model dirty.
    tVoid SetName(const std::string& strName) override;

    /**
     * Sets, in this order, the sample count, last sample, trigger count,
     * last trigger, samples per second, bytes per second and trigger per
     * second from the members "sampleCount", "lastSample", "triggerCount",
     * "lastTrigger" (signed 64-bit, stored bit for bit), "samplesPerSecond",
     * "bytesPerSecond" and "triggerPerSecond"; a missing member reads as 0.
     * @return the failure of a member that cannot be converted (or of
     *         @p oJson being no object), with the message "Could not parse
     *         json value: " and @p oJson as indented text; the figures set
     *         before it stay.
     */
    tResult FromJson(const Json::Value& oJson);

private:
    std::string m_strName;
};

} // namespace remote
} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_SAMPLETRACE_SAMPLESTREAMTRACEMODEL_H
