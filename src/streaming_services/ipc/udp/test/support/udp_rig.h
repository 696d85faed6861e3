// What the tests of the UDP transports share: the fake runtime with the fake
// kernel that the accept threads run on, a recording registry, property
// setters and a receiver pumped on the test's thread.
#ifndef VEXOIPCUDP_TEST_SUPPORT_UDP_RIG_H
#define VEXOIPCUDP_TEST_SUPPORT_UDP_RIG_H

#include "recording_registry.h"

#include "support/fake_kernel.h"
#include "support/fake_runtime.h"

#include <vexobase/configuration.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_udp_test
{

inline tInt32 code(const tResult& nResult)
{
    return nResult.GetErrorCode().value;
}

inline void set_text(vexo::base::ant::IConfiguration& oConfiguration, const char* strName,
                     const char* strValue)
{
    vexo::base::ant::set_property<vexo_util::cString>(oConfiguration, strName,
                                                      vexo_util::cString(strValue));
}

inline void set_number(vexo::base::ant::IConfiguration& oConfiguration, const char* strName,
                       tUInt32 nValue)
{
    vexo::base::ant::set_property<tUInt32>(oConfiguration, strName, nValue);
}

inline void set_flag(vexo::base::ant::IConfiguration& oConfiguration, const char* strName,
                     tBool bValue)
{
    vexo::base::ant::set_property<tBool>(oConfiguration, strName, bValue);
}

/// The kernel the accept threads start on, in the fake runtime.
struct tKernelRig
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    vexo::dava::ant::object_ptr<vexo_systemsdk_test::cFakeKernel> pKernel =
        vexo::dava::ant::make_object_ptr<vexo_systemsdk_test::cFakeKernel>();
    tKernelRig() { oRuntime.AddObject(pKernel, "kernel"); }
};

/// Waits on @p oInput for one message that reads as a test message.
template <typename T>
tResult receive(const T& oInput, std::uint32_t& nId, tBytes& vecPayload,
                std::chrono::milliseconds tmLimit = std::chrono::milliseconds(20000))
{
    const auto tmEnd = std::chrono::steady_clock::now() + tmLimit;
    tResult nResult = ERR_TIMEOUT;
    while (std::chrono::steady_clock::now() < tmEnd)
    {
        nResult = oInput.WaitForData();
        if (nResult.IsOk())
        {
            return read_message(oInput, nId, vecPayload);
        }
        if (!(nResult == ERR_TIMEOUT))
        {
            return nResult;
        }
    }
    return nResult;
}

/// The log lines while it lives.
class cLogLines
{
public:
    cLogLines()
    {
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry)
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_vecLines.emplace_back(sEntry.nLogLevel,
                                        sEntry.strMessage != nullptr ? sEntry.strMessage : "");
            });
    }
    ~cLogLines() { vexo_util::log::set_logger(vexo_util::log::default_logger); }
    /// The lines of @p nLevel that contain @p strPart.
    std::vector<std::string> Matching(tUInt8 nLevel, const std::string& strPart) const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        std::vector<std::string> vecFound;
        for (const auto& oLine : m_vecLines)
        {
            if (oLine.first == nLevel && oLine.second.find(strPart) != std::string::npos)
            {
                vecFound.push_back(oLine.second);
            }
        }
        return vecFound;
    }

private:
    mutable std::mutex m_oMutex;
    std::vector<std::pair<tUInt8, std::string>> m_vecLines;
};

} // namespace vexo_udp_test

#endif // VEXOIPCUDP_TEST_SUPPORT_UDP_RIG_H
