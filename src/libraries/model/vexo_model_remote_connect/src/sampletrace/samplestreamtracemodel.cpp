/*
 * Holds the figures of one sample stream's trace and refills them from a JSON object, one setter
 * per member; a value that cannot be converted becomes a failing result instead of an exception.
 */
#include <vexomodelremoteconnect/sampletrace/samplestreamtracemodel.h>

#include <vexo_dava/exceptions.h>

namespace vexo
{
namespace model
{
namespace remote
{

cSampleStreamTraceModelConnection::cSampleStreamTraceModelConnection()
    : cSampleStreamTraceModel(std::string(), nullptr)
{
}

cSampleStreamTraceModelConnection::~cSampleStreamTraceModelConnection() = default;

std::string cSampleStreamTraceModelConnection::GetName() const
{
    return m_strName;
}

tVoid cSampleStreamTraceModelConnection::SetName(const std::string& strName)
{
    m_strName = strName;
    Dirty();
}

tResult cSampleStreamTraceModelConnection::FromJson(const Json::Value& oJson)
{
    try
    {
        // A member the object lacks reads as null and so sets 0:
        // {"name":"default/main/S","sampleCount":7} gives a sample count of 7 and zeros elsewhere.
        // The setters run in turn, so those before a bad value have already taken effect.
        SetSampleCount(static_cast<tUInt64>(oJson["sampleCount"].asInt64()));
        SetLastSample(static_cast<tUInt64>(oJson["lastSample"].asInt64()));
        SetTriggerCount(static_cast<tUInt64>(oJson["triggerCount"].asInt64()));
        SetLastTrigger(static_cast<tUInt64>(oJson["lastTrigger"].asInt64()));
        SetSamplesPerSecond(oJson["samplesPerSecond"].asDouble());
        SetBytesPerSecond(oJson["bytesPerSecond"].asDouble());
        SetTriggerPerSecond(oJson["triggerPerSecond"].asDouble());
    }
    catch (...)
    {
        // Must be called inside the handler, since it reads the exception in flight; the JSON text
        // is then attached to that result.
        const tResult oFailure =
            dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        const std::string strMessage = "Could not parse json value: " + oJson.toStyledString();
        return dava::kiwi::detail::annotate_result(oFailure, __FILE__, __LINE__, __func__,
                                                   strMessage.c_str());
    }
    return ERR_NOERROR;
}

} // namespace remote
} // namespace model
} // namespace vexo
