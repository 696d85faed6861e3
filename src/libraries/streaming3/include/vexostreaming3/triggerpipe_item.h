// The trigger-pipe item core of the second-generation streams, ports, pins
// and runners. Not a component object: its owner embeds it and forwards its
// Run, its sub-item operations, SetName and SetParent to it.
//
//     m_oItem.Add([this](tNanoSeconds tmTime, tActivationType, const void*, size_t)
//                 { return Flush(tmTime); });
//
// A run accepts RUN_TRIGGER only, calls the runnables in the order added
// (failures go to the error handler) and then the sub-items. While the
// profiler records, the run is a block named after the item.
#ifndef VEXOSTREAMING3_TRIGGERPIPE_ITEM_H
#define VEXOSTREAMING3_TRIGGERPIPE_ITEM_H

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/triggerpipe_intf.h>
#include <vexostreaming3/triggerpipe_source_impl.h>

#include <vexobase/error_handling_intf.h>
#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

/// The item without its alignment: what a run reads (see
/// m_oImplementation) fills its last 32 bytes, which start a cache line
/// when the owner starts one. An owner aligned to a cache line keeps what
/// its own runs read right behind, on the same line.
class cTriggerPipeItemCore : public flash::cNamedGraphObject
{
public:
    typedef std::function<tResult(base::flash::tNanoSeconds,
                                  base::ant::IRunnable::tActivationType, const tVoid*, tSize)>
        runnable_type;
    /// A runnable called without a function object between: @p pContext
    /// first, then the arguments of the run.
    typedef tResult (*run_function_type)(tVoid* pContext, base::flash::tNanoSeconds,
                                         base::ant::IRunnable::tActivationType, const tVoid*, tSize);

    cTriggerPipeItemCore();
    ~cTriggerPipeItemCore();
    cTriggerPipeItemCore(const cTriggerPipeItemCore&) = delete;
    cTriggerPipeItemCore& operator=(const cTriggerPipeItemCore&) = delete;

    /// Also renews the error handler, named after @p strName.
    tResult SetName(const tChar* strName);
    /// With a named graph object as parent, renews the error handler under
    /// the dotted full name.
    tResult SetParent(const dava::ant::IObject* poParentObject);

    /// Must not overlap a Run.
    tVoid Add(runnable_type fnRunnable);
    /// The same for a plain function; @p pContext must outlive every run.
    tVoid Add(run_function_type pfnRun, tVoid* pContext);
    tVoid Clear();

    /// The time in microseconds, converted to nanoseconds.
    tResult Run(tTimeStamp tmTimeofActivation,
                base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                tSize nUserDataSize)
    {
        return Run(base::flash::duration_cast<base::flash::tNanoSeconds>(tmTimeofActivation),
                   ui32ActivationType, pvUserData, nUserDataSize);
    }
    /// ERR_INVALID_ARG for any type but RUN_TRIGGER; otherwise ERR_NOERROR,
    /// whatever the runnables and sub-items return.
    tResult Run(base::flash::tNanoSeconds tmTimeofActivation,
                base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                tSize nUserDataSize);

    /// The same run for an owner whose only runnable does what
    /// @p fnRunnable does: called inline, without a look at the list.
    /// Defined in the library's triggerpipe_item_run.h.
    /// @p tmTimeofActivation is a tNanoSeconds or an ant::detail::tWholeMicroSeconds,
    /// which the runnable and the walk of the sub-items receive as it is.
    template <typename RUNNABLE, typename TIME>
    tResult RunWith(const RUNNABLE& fnRunnable, TIME tmTimeofActivation,
                    base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                    tSize nUserDataSize);

    // No log line and no loop check here: the owners register directly.
    tResult RegisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                            ant::ITriggerPipeSource::tPriority ui32Prio);
    tResult UnregisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun);
    tResult ChangePriority(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                           ant::ITriggerPipeSource::tPriority ui32Prio);
    tResult GetSubItems(dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const;
    tResult RunSubs(base::flash::tNanoSeconds tmTimeofActivation,
                    base::ant::IRunnable::tActivationType ui32ActivationType,
                    const tVoid* pvUserData, tSize nUserDataSize);

    /// Conditional: the sub-items run at the end of a run only when
    /// EnableSubRunnables was called while it ran (by it or by a concurrent
    /// run: a trigger that delivered items never skips them).
    tResult SetRunSubsConditionally(tBool bRunSubsConditionally);
    tBool IsRunSubsConditionally() const { return m_oImplementation.OwnerRunState().bRunsSubsConditionally; }
    /// May come from another thread while the item runs.
    tVoid EnableSubRunnables();
    /// Computes the profiling block names from the name and the parent.
    tVoid UpdateProfilingName();

protected:
    /// A plain function with its context, or a function object.
    struct tRunnable
    {
        run_function_type pfnRun;
        tVoid* pContext;
        runnable_type fnRunnable;
    };

    // The only runnable when it is a plain function, else null: a run calls
    // it without a look at m_oRunnables.
    run_function_type m_pfnOnlyRun = nullptr;
    tVoid* m_pOnlyContext = nullptr;
    std::vector<tRunnable> m_oRunnables;
    dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> m_pErrorHandler;
    std::string m_strProfilingName;
    std::string m_strProfilingExecutionName;

private:
    // Concurrent first runs compute the profiling names once; they are read
    // only after m_bProfilingNamed is set and never written again then.
    std::mutex m_oProfilingNameLock;
    std::atomic<bool> m_bProfilingNamed{false};
    // Puts the sub-item list's run state on a line of its own (offset 320
    // with GCC's library).
    [[maybe_unused]] tUInt8 m_aRunLineStart[48];

protected:
    // Last: its last 32 bytes are what a run reads, the sub-item list's
    // run state and the run-subs switch and the enable count beside it.
    ant::detail::cTriggerPipeSourceImpl m_oImplementation;

private:
    // Stands for an unconditional run where a run keeps the count of
    // enables; the count itself never gets there.
    static constexpr tUInt64 s_nUnconditionalRun = ~tUInt64(0);

    /// ERR_INVALID_ARG with the type in its message.
    static tResult InvalidActivationType(base::ant::IRunnable::tActivationType ui32ActivationType);
    /// After Add and Clear.
    tVoid RunnablesChanged();
    /// Calls @p fnCall; a failure or an exception goes to the error handler.
    /// Defined in the library's triggerpipe_item_run.h.
    template <typename CALL>
    tVoid RunGuarded(const CALL& fnCall);
    /// One runnable, @p pfnRun or else @p pfnRunnable; its failure to the
    /// error handler.
    tVoid RunRunnable(run_function_type pfnRun, tVoid* pContext, const runnable_type* pfnRunnable,
                      base::flash::tNanoSeconds tmTimeofActivation,
                      base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                      tSize nUserDataSize);
    /// The list of runnables, in the order added.
    tVoid RunRunnableList(base::flash::tNanoSeconds tmTimeofActivation,
                          base::ant::IRunnable::tActivationType ui32ActivationType, const tVoid* pvUserData,
                          tSize nUserDataSize);
    /// The runnables in the order added; failures to the error handler.
    tVoid RunRunnables(base::flash::tNanoSeconds tmTimeofActivation,
                       base::ant::IRunnable::tActivationType ui32ActivationType,
                       const tVoid* pvUserData, tSize nUserDataSize);
    /// The run while the profiler records: the same inside named blocks.
    tResult RunProfiled(tBool bConditionally, tUInt64 nEnablesBefore,
                        base::flash::tNanoSeconds tmTimeofActivation,
                        base::ant::IRunnable::tActivationType ui32ActivationType,
                        const tVoid* pvUserData, tSize nUserDataSize);
    /// A failed runnable's result to the error handler, if there is one.
    tVoid HandleFailure(const tResult& nResult);
    /// The sub-items, unless they run conditionally and no enable came since
    /// @p nEnablesBefore.
    tResult RunSubsAfterRunnables(tBool bConditionally, tUInt64 nEnablesBefore,
                                  base::flash::tNanoSeconds tmTimeofActivation,
                                  base::ant::IRunnable::tActivationType ui32ActivationType,
                                  const tVoid* pvUserData, tSize nUserDataSize);

    tVoid EnsureProfilingName();
};

/// The item aligned to a cache line, for owners that keep nothing of their
/// runs behind it: its run state fills a line of its own.
class alignas(64) cTriggerPipeItem : public cTriggerPipeItemCore
{
};

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_TRIGGERPIPE_ITEM_H
