// The two runner classes. A trigger reaches a runner, the runner calls its
// callback and then hands the trigger on to its sub-items:
//
//     auto pRunner = make_object_ptr<flash::cRunner>(
//         "process", [this](tTimeStamp tmTime) { return Process(tmTime); });
//
// ant::cRunner wraps one older runnable and accepts every activation type;
// flash::cRunner accepts RUN_TRIGGER only and takes its callback in
// microseconds or nanoseconds. Callbacks given by reference are not owned:
// they must outlive every trigger of the runner. Functions are copied.
#ifndef VEXOSTREAMING3_RUNNER_H
#define VEXOSTREAMING3_RUNNER_H

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/triggerpipe.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <functional>
#include <memory>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// The first generation: runs the wrapped runnable (microseconds, any
/// activation type), then the sub-items.
class cRunner : public named_graph_object<trigger_pipe_item<IRunner>>
{
public:
    /// Without a runnable of its own the runner runs the do-nothing one.
    explicit cRunner(const tChar* strName);
    cRunner(const tChar* strName, base::ant::IRunnable& oRunnable);

    cRunner(const cRunner&) = delete;
    cRunner& operator=(const cRunner&) = delete;

    /// Replaces the callback; @p oRunnable must outlive every run.
    tVoid SetRunnable(base::ant::IRunnable& oRunnable);

    /// Both renew the error handler under the full name.
    tResult SetName(const tChar* strName) override;
    tResult SetParent(const dava::ant::IObject* pParent) override;

    ~cRunner() override;

private:
    typedef named_graph_object<trigger_pipe_item<IRunner>> tBase;

    tResult UpdateFullName();
};

} // namespace ant

namespace private_implementations
{
template <typename OWNER>
struct direct_run;
} // namespace private_implementations

namespace flash
{

/// The second generation: RUN_TRIGGER only, one callback at a time.
/// Aligned to a cache line: a trigger reads the table it is called through
/// and the pointer to the implementation from one line.
class alignas(64) cRunner : public dava::catwo::object<base::ant::IRunnable, ant::ITriggerPipeSource,
                                           ant::ITriggerPipeItem, ant::INamedGraphObject,
                                           ant::IRunner, base::flash::IRunnable>
{
public:
    typedef base::flash::tNanoSeconds tNanoSeconds;
    typedef base::ant::IRunnable::tActivationType tActivationType;
    typedef std::function<tResult(tNanoSeconds)> tRunFunctionNs;

    /// No name and no callback.
    cRunner();
    explicit cRunner(const tChar* strName);
    cRunner(const tChar* strName, base::ant::IRunnable& oRunnable);
    cRunner(const tChar* strName, base::flash::IRunnable& oRunnable);
    cRunner(const tChar* strName, base::ant::IRunnable::tRunFunction fnRun);
    cRunner(const tChar* strName, tRunFunctionNs fnRun);

    cRunner(const cRunner&) = delete;
    cRunner& operator=(const cRunner&) = delete;

    /// Each form replaces the callback. Must not overlap a run.
    tVoid SetRunnable(base::ant::IRunnable& oRunnable);
    tVoid SetRunnable(base::flash::IRunnable& oRunnable);
    tVoid SetRunnable(base::ant::IRunnable::tRunFunction fnRun);
    tVoid SetRunnable(tRunFunctionNs fnRun);

    /// The time converted to nanoseconds; see the nanosecond form.
    tResult Run(tTimeStamp tmTimeofActivation, tActivationType ui32ActivationType,
                const tVoid* pvUserData, tSize nUserDataSize) override;
    /// ERR_INVALID_ARG for any type but RUN_TRIGGER, and nothing runs;
    /// otherwise ERR_NOERROR: failures go to the error handler.
    tResult Run(tNanoSeconds tmTimeofActivation, tActivationType ui32ActivationType,
                const tVoid* pvUserData, tSize nUserDataSize) override;

    tResult RegisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                            ant::ITriggerPipeSource::tPriority ui32Prio) override;
    tResult
    UnregisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun) override;
    tResult ChangePriority(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                           ant::ITriggerPipeSource::tPriority ui32Prio) override;
    tResult
    GetSubItems(dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const override;

    tResult GetName(base::ant::IString&& strName) const override;
    tResult SetName(const tChar* strName) override;
    tResult SetParent(const dava::ant::IObject* pParent) override;
    tResult GetParent(const dava::ant::IObject*& pParent) const override;

    ~cRunner() override;

private:
    // The direct run of a sub-item list (see ant::detail::run_runner_directly).
    friend struct private_implementations::direct_run<cRunner>;

    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_RUNNER_H
