/*
 * Drives run-level changes and the main loop on top of the base class runtime, with or without an
 * IApplication object. Exec changes to the first level itself, then looks for an application and,
 * if it finds one, stores it in the private part while Execute runs. During that time SetRunLevel
 * hands changes to the application as jobs and turns a shutdown request into Quit; with no
 * application stored it falls back to the base class. The job and Exec both go through
 * ChangeRunLevel, which reports failures. A mutex guards the stored application pointer.
 */
#include <vexobase/vexo_runtime.h>

#include <vexobase/error_handler.h>
#include <vexobase/error_handling_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <map>
#include <mutex>
#include <utility>

namespace vexo
{
namespace base
{
namespace ant
{
using dava::ant::make_object_ptr;
using dava::ant::object_ptr;

namespace
{

// The position that annotated results of this unit carry.
constexpr const tChar* g_strSourceUnit = "src/libraries/base/src/vexo_runtime";

tResult annotate(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, g_strSourceUnit, nLine, strFunction, "");
}

// Called from inside catch blocks, because it converts the exception being handled at that moment.
tResult current_exception(tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::current_exception_to_result(g_strSourceUnit,
                                                           static_cast<tSize>(nLine), strFunction);
}

} // namespace

const tChar* tVEXORunLevelDescription::GetDescription(tInt8 nLevel)
{
    // Built on the first call and shared afterwards. The values are string literals, so a returned
    // pointer stays valid for the whole program; a level missing from the map gets the fallback
    // literal, not null.
    static const std::map<tInt8, const tChar*> s_mapNames = {
        {RL_Shutdown, "RL_Shutdown"},
        {RL_System, "RL_System"},
        {RL_Session, "RL_Session"},
        {RL_StreamingGraph, "RL_StreamingGraph"},
        {RL_FilterGraph, "RL_FilterGraph"},
        {RL_Running, "RL_Running"},
        {RL_Internal, "RL_Internal"}};
    const auto itName = s_mapNames.find(nLevel);
    return itName != s_mapNames.end() ? itName->second : "";
}

cRunlevelChangeJob::cRunlevelChangeJob(tInt8 nRunlevel, std::function<tResult(tInt8)> fcFunc)
    : m_fcRunLevelChangeFunc(std::move(fcFunc)), m_nRunlevel(nRunlevel), m_nRes(ERR_NOERROR)
{
    // Run succeeds whatever the change gave; the change's result is read
    // through GetResult.
    m_fcRunOnceFunc = [this](tTimeStamp) -> tResult
    {
        // With an empty function nothing is called and GetResult keeps ERR_NOERROR from the
        // constructor.
        if (m_fcRunLevelChangeFunc)
        {
            m_nRes = m_fcRunLevelChangeFunc(m_nRunlevel);
        }
        return ERR_NOERROR;
    };
}

tResult cRunlevelChangeJob::GetResult() const
{
    return m_nRes;
}

class cVEXORuntime::cVEXORuntimePrivate
    : public vexo_util::d_ptr_impl<cVEXORuntime, cVEXORuntime::cVEXORuntimePrivate>
{
public:
    /// The application while Exec runs one; called only through copies.
    object_ptr<services::ant::IApplication> GetApp()
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oAppMutex);
        return m_pApp;
    }

    // Guards m_pApp, which Exec sets and clears while other threads may be calling SetRunLevel.
    std::recursive_mutex m_oAppMutex;
    object_ptr<services::ant::IApplication> m_pApp;
};

cVEXORuntime::cVEXORuntime() : runtime()
{
    // Both constructors must set _d, since SetRunLevel and Exec use it without a check.
    _d = new cVEXORuntimePrivate();
    _d.Set_p(this);
}

cVEXORuntime::cVEXORuntime(const vexo_util::cCommandLine& oCommandLine) : runtime(oCommandLine)
{
    _d = new cVEXORuntimePrivate();
    _d.Set_p(this);
}

cVEXORuntime::~cVEXORuntime()
{
    _d = nullptr;
}

const tChar* cVEXORuntime::GetRunLevelString(tInt8 nLevel) const
{
    return tVEXORunLevelDescription::GetDescription(nLevel);
}

tResult cVEXORuntime::ChangeRunLevel(tInt8 i8RunLevelToChangeTo)
{
    const tResult oResult = runtime::ChangeRunLevel(i8RunLevelToChangeTo);
    if (oResult.IsFailed())
    {
        // The failure is reported here and still returned, so a caller that did not wait for its
        // job leaves a trace of it with the error handler.
        elasto::handle_error("runtime", "runlevel_error", elasto::IErrorHandling::tAction::Ignore,
                             oResult);
    }
    return oResult;
}

tResult cVEXORuntime::SetRunLevel(tInt8 i8RunlevelToChangeTo, tBool bWait)
{
    const object_ptr<services::ant::IApplication> pApp = _d->GetApp();
    // No application is stored before Exec finds one, after Exec has cleared it, or when none
    // exists.
    if (!pApp)
    {
        return runtime::SetRunLevel(i8RunlevelToChangeTo, bWait);
    }
    if (i8RunlevelToChangeTo == RL_Shutdown)
    {
        // Exec lowers the level once Execute has returned.
        return pApp->Quit(ERR_NOERROR);
    }

    try
    {
        const object_ptr<cRunlevelChangeJob> pJob = make_object_ptr<cRunlevelChangeJob>(
            i8RunlevelToChangeTo,
            [this](tInt8 nLevel) { return ChangeRunLevel(nLevel); });
        if (!pJob)
        {
            return annotate(ERR_MEMORY, __LINE__, "SetRunLevel");
        }
        const object_ptr<services::ant::IApplication::IJob> pJobIntf(pJob);
        const tResult oResult = pApp->ExecuteJob(pJobIntf, bWait);
        if (oResult.IsFailed())
        {
            return annotate(oResult, __LINE__, "SetRunLevel");
        }
        // Without waiting, ERR_NOERROR says that the job was accepted, not that the level was
        // reached. With waiting, the job's stored result tells how the change went.
        return bWait ? pJob->GetResult() : tResult(ERR_NOERROR);
    }
    catch (...)
    {
        return current_exception(__LINE__, "SetRunLevel");
    }
}

tResult cVEXORuntime::Exec(tInt8 i8FirstRunlevelToSet,
                           std::function<tVoid()> fnStartup,
                           tBool bContinueInCaseOfError)
{
    const tResult oFirst = ChangeRunLevel(i8FirstRunlevelToSet);
    // A change that succeeds but leaves the runtime at RL_Shutdown also ends here, and then oFirst
    // is a success.
    if ((oFirst.IsFailed() && !bContinueInCaseOfError) || GetRunLevel() == RL_Shutdown)
    {
        SetRunLevel(RL_Shutdown, true);
        return oFirst;
    }

    object_ptr<services::ant::IApplication> pApp;
    {
        // Lookup and store happen under one lock, so GetApp sees either no application or the one
        // found.
        std::lock_guard<std::recursive_mutex> oLock(_d->m_oAppMutex);
        object_ptr<services::ant::IApplication> pFound;
        if (GetObject(pFound).IsOk() && pFound)
        {
            _d->m_pApp = pFound;
            pApp = pFound;
        }
    }

    if (pApp)
    {
        tResult oResult;
        try
        {
            if (fnStartup)
            {
                fnStartup();
            }
            oResult = pApp->Execute();
        }
        catch (...)
        {
            // An exception from the startup function or from Execute becomes the result, so the
            // clearing and the shutdown below still take place.
            oResult = current_exception(__LINE__, "Exec");
        }
        {
            // Must come before the shutdown: with the pointer still set, SetRunLevel would call
            // Quit on the application and return without lowering the level.
            std::lock_guard<std::recursive_mutex> oLock(_d->m_oAppMutex);
            _d->m_pApp = object_ptr<services::ant::IApplication>();
        }
        // With the application gone this is the synchronous change on the
        // main thread.
        SetRunLevel(RL_Shutdown, true);
        return oResult;
    }

    try
    {
        // Passes the level actually reached, which can differ from the requested one when errors
        // are tolerated. An empty startup function is replaced by one that does nothing, as
        // calling an empty std::function throws.
        const tResult oResult =
            runtime::Exec(GetRunLevel(), fnStartup ? std::move(fnStartup) : [] {});
        if (oResult.IsFailed())
        {
            return annotate(oResult, __LINE__, "Exec");
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception(__LINE__, "Exec");
    }
}

tResult cVEXORuntime::Exec(tInt8 i8FirstRunlevelToSet, std::function<tVoid()> fnStartup)
{
    return Exec(i8FirstRunlevelToSet, std::move(fnStartup), false);
}

tResult cVEXORuntime::Exec(tInt8 i8FirstRunlevelToSet)
{
    return Exec(i8FirstRunlevelToSet, [] {}, false);
}

} // namespace ant
} // namespace base
} // namespace vexo
