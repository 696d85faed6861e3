// Scheduling class, priority and processor set of POSIX threads.
#include <vexo_util/sys/scheduling.h>

#include <vexo_util/core/string.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <new>
#include <pthread.h>
#include <sched.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace vexo_util
{
namespace
{

// cpu_set_t holds 1024 processors in 128 bytes.
constexpr tSize s_nMaxProcessors = 1024;
static_assert(sizeof(cpu_set_t) * 8 == s_nMaxProcessors, "a processor set holds 1024 processors");

pthread_t to_pthread(tNativeThreadHandle i_nHandle)
{
    return static_cast<pthread_t>(i_nHandle);
}

tSize online_processors()
{
    const long nOnline = sysconf(_SC_NPROCESSORS_ONLN);
    const tSize nCount = nOnline > 0 ? static_cast<tSize>(nOnline) : 0;
    return std::min(nCount, s_nMaxProcessors);
}

template <typename Code>
tResult system_error(Code i_oCode, const tChar* i_strWhat, int i_nError, const tChar* i_strFunction)
{
    return tResult(i_oCode, cString::Format("%s: %s", i_strWhat, std::strerror(i_nError)).GetPtr(),
                   __LINE__, __FILE__, i_strFunction);
}

} // namespace

tSchedulingParameters::tSchedulingParameters()
    : eClass(tSchedulingClass::Default), f64Priority(0.5), oAffinity()
{
}

tSchedulingParameters::tSchedulingParameters(tSchedulingClass i_eClass, tFloat64 i_f64Priority)
    : eClass(i_eClass), f64Priority(i_f64Priority), oAffinity()
{
}

tResult set_priority(tNativeThreadHandle i_nHandle, tSchedulingClass i_eClass,
                     tFloat64 i_f64Priority)
{
    int nPolicy = SCHED_OTHER;
    switch (i_eClass)
    {
    case tSchedulingClass::Default:
    case tSchedulingClass::Normal:
        nPolicy = SCHED_OTHER;
        break;
    case tSchedulingClass::RealTime:
        nPolicy = SCHED_FIFO;
        break;
    default:
        return tResult(
            ERR_NOT_SUPPORTED,
            cString::Format("Scheduling class %d is not supported", static_cast<int>(i_eClass))
                .GetPtr(),
            __LINE__, __FILE__, "set_priority");
    }
    const int nMin = sched_get_priority_min(nPolicy);
    const int nMax = sched_get_priority_max(nPolicy);
    sched_param sParam{};
    if (!(i_f64Priority >= 0.0 && i_f64Priority <= 1.0))
    {
        sParam.sched_priority = (nMin + nMax) / 2;
    }
    else
    {
        sParam.sched_priority =
            nMin + static_cast<int>(static_cast<tFloat64>(nMax - nMin) * i_f64Priority);
    }
    const int nError = pthread_setschedparam(to_pthread(i_nHandle), nPolicy, &sParam);
    if (nError != 0)
    {
        return tResult(ERR_FAILED,
                       cString::Format("Unable to set scheduling policy %d with priority %d: %s",
                                       nPolicy, sParam.sched_priority, std::strerror(nError))
                           .GetPtr(),
                       __LINE__, __FILE__, "set_priority");
    }
    return ERR_NOERROR;
}

tResult get_priority(tNativeThreadHandle i_nHandle, tSchedulingClass& o_eClass,
                     tFloat64& o_f64Priority)
{
    int nPolicy = SCHED_OTHER;
    sched_param sParam{};
    const int nError = pthread_getschedparam(to_pthread(i_nHandle), &nPolicy, &sParam);
    if (nError != 0)
    {
        return system_error(ERR_UNEXPECTED, "Unable to read the scheduling policy", nError,
                            "get_priority");
    }
    o_eClass = nPolicy == SCHED_FIFO ? tSchedulingClass::RealTime : tSchedulingClass::Normal;
    const int nMin = sched_get_priority_min(nPolicy);
    const int nMax = sched_get_priority_max(nPolicy);
    o_f64Priority = nMin == nMax ? 0.5
                                 : static_cast<tFloat64>(sParam.sched_priority - nMin) /
                                       static_cast<tFloat64>(nMax - nMin);
    return ERR_NOERROR;
}

tResult set_cpu_affinity(tNativeThreadHandle i_nHandle, const std::vector<bool>& i_oAffinity)
{
    const tSize nProcessors = online_processors();
    cpu_set_t sSet;
    CPU_ZERO(&sSet);
    if (i_oAffinity.empty())
    {
        for (tSize nProcessor = 0; nProcessor < nProcessors; ++nProcessor)
        {
            CPU_SET(nProcessor, &sSet);
        }
    }
    else
    {
        const tSize nEnd = std::min(nProcessors, i_oAffinity.size());
        for (tSize nProcessor = 0; nProcessor < nEnd; ++nProcessor)
        {
            if (i_oAffinity[nProcessor])
            {
                CPU_SET(nProcessor, &sSet);
            }
        }
    }
    const int nError = pthread_setaffinity_np(to_pthread(i_nHandle), sizeof(sSet), &sSet);
    if (nError != 0)
    {
        return system_error(ERR_FAILED, "Unable to set the processor affinity", nError,
                            "set_cpu_affinity");
    }
    return ERR_NOERROR;
}

tResult get_cpu_affinity(tNativeThreadHandle i_nHandle, std::vector<bool>& o_oAffinity)
{
    o_oAffinity.clear();
    cpu_set_t sSet;
    CPU_ZERO(&sSet);
    const int nError = pthread_getaffinity_np(to_pthread(i_nHandle), sizeof(sSet), &sSet);
    if (nError != 0)
    {
        return system_error(ERR_UNEXPECTED, "Unable to read the processor affinity", nError,
                            "get_cpu_affinity");
    }
    const tSize nProcessors = online_processors();
    o_oAffinity.reserve(nProcessors);
    for (tSize nProcessor = 0; nProcessor < nProcessors; ++nProcessor)
    {
        o_oAffinity.push_back(CPU_ISSET(nProcessor, &sSet) != 0);
    }
    return ERR_NOERROR;
}

tResult set_scheduling(tNativeThreadHandle i_nHandle, const tSchedulingParameters& i_oParameters)
{
    const tResult oResult =
        set_priority(i_nHandle, i_oParameters.eClass, i_oParameters.f64Priority);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    return set_cpu_affinity(i_nHandle, i_oParameters.oAffinity);
}

tResult get_scheduling(const tNativeThreadHandle& i_nHandle, tSchedulingParameters& o_oParameters)
{
    const tResult oResult =
        get_priority(i_nHandle, o_oParameters.eClass, o_oParameters.f64Priority);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    return get_cpu_affinity(i_nHandle, o_oParameters.oAffinity);
}

tNativeThreadHandle get_native_handle_of_this_thread()
{
    return static_cast<tNativeThreadHandle>(pthread_self());
}

tResult create_thread_with_scheduling_impl(std::thread& o_oThread,
                                           const tSchedulingParameters& i_oParameters,
                                           std::function<tVoid()> i_fnFunction)
{
    try
    {
        std::promise<tResult> oApplied;
        std::future<tResult> oOutcome = oApplied.get_future();
        std::thread oThread(
            [oApplied = std::move(oApplied), oParameters = i_oParameters,
             fnFunction = std::move(i_fnFunction)]() mutable
            {
                const tResult oResult =
                    set_scheduling(get_native_handle_of_this_thread(), oParameters);
                const tBool bRun = oResult.IsOk();
                oApplied.set_value(oResult);
                if (bRun)
                {
                    fnFunction();
                }
            });
        const tResult oResult = oOutcome.get();
        if (oResult.IsFailed())
        {
            oThread.join();
            return oResult;
        }
        o_oThread = std::move(oThread);
        return ERR_NOERROR;
    }
    catch (const std::bad_alloc&)
    {
        return tResult(ERR_MEMORY, "No memory to start a thread", __LINE__, __FILE__,
                       "create_thread_with_scheduling_impl");
    }
    catch (const std::system_error& oError)
    {
        return tResult(ERR_FAILED,
                       cString::Format("Unable to start a thread: %s", oError.what()).GetPtr(),
                       __LINE__, __FILE__, "create_thread_with_scheduling_impl");
    }
}

} // namespace vexo_util
