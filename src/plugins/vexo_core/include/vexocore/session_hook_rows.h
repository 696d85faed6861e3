// The session's steps at the run-level hooks of the session manager, one row
// per hook and run level:
//
//     hook 16, any level       CreateServices(level)
//     hook 20, RL_StreamingGraph  CreateStreamingGraph
//     hook 20, RL_FilterGraph  CreateFilterGraph, streaming graph to state 2
//     hook 20, RL_Running      streaming graph to state 3
//     hook 21, RL_Running      streaming graph to state 2
//     hook 21, RL_FilterGraph  streaming graph to state 1, ReleaseFilterGraph
//     hook 21, RL_StreamingGraph  ReleaseStreamingGraph
//
// Raising (16, 20) stops at the first failing step. Lowering (21) runs every
// step, so that a failing one leaves nothing attached for the next raise; it
// logs each failure and returns the first. A step that throws counts as
// failed with what it threw. Every failure returned has this place added.
//
// A template over the session, so that the rows can be driven by a stand-in:
// @p Session is an ISession with the operations of cSession named above.
#ifndef VEXOCORE_SESSION_HOOK_ROWS_H
#define VEXOCORE_SESSION_HOOK_ROWS_H

#include <vexosystemsdk/session_intf.h>

#include <vexobase/vexo_runtime.h>
#include <vexostreaming3/streaming_graph_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/log.h>

#include <functional>
#include <initializer_list>

namespace vexo
{
namespace services
{
namespace ant
{

/// Run-level hooks the session manager acts on.
enum tSessionHook : tInt32
{
    /// A level is about to be raised.
    SessionHook_LevelRaising = 16,
    /// A level is being raised, before its objects are initialised.
    SessionHook_LevelRaised = 20,
    /// A level is being lowered, after its objects were shut down.
    SessionHook_LevelLowered = 21
};

/**
 * The current streaming graph of @p oSession to @p eState: the session's
 * failure while it has no streaming graph (ERR_POINTER), else the graph's.
 */
tResult set_session_streaming_state(ISession& oSession,
                                    streaming::ant::IStreamingGraph::tStreamingState eState);

namespace detail
{

typedef std::function<tResult()> tSessionStep;

/// The step's result; what it throws as a result.
inline tResult run_session_step(const tSessionStep& fnStep)
{
    try
    {
        return fnStep();
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "RuntimeHook");
    }
}

inline tResult annotate_session_step(const tResult& oResult, tInt32 nLine)
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, "RuntimeHook", "");
}

/// Up to the first failure.
inline tResult run_raising_steps(std::initializer_list<tSessionStep> lstSteps)
{
    for (const tSessionStep& fnStep : lstSteps)
    {
        const tResult oResult = run_session_step(fnStep);
        if (oResult.IsFailed())
        {
            return annotate_session_step(oResult, __LINE__);
        }
    }
    return ERR_NOERROR;
}

/// Every step; each failure logged, the first returned.
inline tResult run_lowering_steps(tUInt8 ui8Level, std::initializer_list<tSessionStep> lstSteps)
{
    tResult oFirst = ERR_NOERROR;
    for (const tSessionStep& fnStep : lstSteps)
    {
        const tResult oResult = run_session_step(fnStep);
        if (oResult.IsFailed())
        {
            vexo_util::log::add_entry(
                vexo_util::log::Error,
                vexo_util::cString::Format(
                    "Lowering %s: a session step failed (%d): %s",
                    base::ant::tVEXORunLevelDescription::GetDescription(
                        static_cast<tInt8>(ui8Level)),
                    static_cast<tInt32>(oResult.GetErrorCode().value),
                    oResult.GetDescription() != nullptr ? oResult.GetDescription() : "")
                    .GetPtr(),
                "session_hook_rows.h");
            if (oFirst.IsOk())
            {
                oFirst = annotate_session_step(oResult, __LINE__);
            }
        }
    }
    return oFirst;
}

} // namespace detail

/**
 * The steps of hook @p idHook at run level @p ui8Level for @p oSession (see
 * above); success for hooks and levels without steps. The rows of RL_System
 * are the manager's own, not the session's.
 */
template <typename Session>
tResult run_session_hook_row(Session& oSession, tInt32 idHook, tUInt8 ui8Level)
{
    typedef streaming::ant::IStreamingGraph tGraph;
    ISession& oInterface = oSession;
    const auto fnState = [&oInterface](tGraph::tStreamingState eState) -> detail::tSessionStep
    { return [&oInterface, eState]() { return set_session_streaming_state(oInterface, eState); }; };

    if (idHook == SessionHook_LevelRaising)
    {
        return detail::run_raising_steps(
            {[&oSession, ui8Level]() { return oSession.CreateServices(ui8Level); }});
    }
    if (idHook == SessionHook_LevelRaised)
    {
        switch (ui8Level)
        {
        case base::ant::RL_StreamingGraph:
            return detail::run_raising_steps(
                {[&oSession]() { return oSession.CreateStreamingGraph(); }});
        case base::ant::RL_FilterGraph:
            return detail::run_raising_steps({[&oSession]()
                                              { return oSession.CreateFilterGraph(); },
                                              fnState(tGraph::State_Initialized)});
        case base::ant::RL_Running:
            return detail::run_raising_steps({fnState(tGraph::State_Running)});
        default:
            return ERR_NOERROR;
        }
    }
    if (idHook == SessionHook_LevelLowered)
    {
        switch (ui8Level)
        {
        case base::ant::RL_Running:
            return detail::run_lowering_steps(ui8Level, {fnState(tGraph::State_Initialized)});
        case base::ant::RL_FilterGraph:
            return detail::run_lowering_steps(ui8Level,
                                              {fnState(tGraph::State_Constructed), [&oSession]()
                                               { return oSession.ReleaseFilterGraph(); }});
        case base::ant::RL_StreamingGraph:
            return detail::run_lowering_steps(
                ui8Level, {[&oSession]() { return oSession.ReleaseStreamingGraph(); }});
        default:
            return ERR_NOERROR;
        }
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_SESSION_HOOK_ROWS_H
