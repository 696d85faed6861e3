// The registry behind the runtime behaviour of a filter or filter graph.
// The owner fills it while it sets itself up and answers IRuntimeBehaviour
// by forwarding to it:
//
//     m_oBehaviour.RegisterRunner("process", *this);   // *this is a runnable
//     ...
//     object_ptr<IRunner> pRunner;
//     pFilter->FindRunner("process", pRunner);
//
// The registry holds counted references and takes no lock: it is filled,
// searched and released on the thread that changes the run levels.
//
// runtime_behaviour<T> is the mixin that answers IRuntimeBehaviour with its
// cRuntimeBehaviour base, as filters and filter graphs do.
#ifndef VEXOSTREAMING3_RUNTIME_BEHAVIOUR_H
#define VEXOSTREAMING3_RUNTIME_BEHAVIOUR_H

#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/runtime_behaviour_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/runnable_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace streaming
{
namespace ant
{

/**
 * The registry behind IRuntimeBehaviour. Runner names are unique at the
 * moment of registration only: a runner renamed afterwards can duplicate a
 * name, and then the first one registered is found.
 */
class cRuntimeBehaviour
{
public:
    cRuntimeBehaviour();
    /// Drops every reference the registry holds.
    virtual ~cRuntimeBehaviour();

    cRuntimeBehaviour(const cRuntimeBehaviour&) = delete;
    cRuntimeBehaviour& operator=(const cRuntimeBehaviour&) = delete;

    /// ERR_INVALID_INTERFACE for an empty pointer, ERR_RESOURCE_IN_USE when
    /// a registered runner already has its name; nothing is added then.
    virtual tResult RegisterRunner(const dava::ant::iobject_ptr<IRunner>& pRunner);
    /**
     * Wraps @p oRunnable in a new runner named @p strName and registers it
     * through the overload above. An object that also is a newer runnable
     * gets a newer runner (nanoseconds), any other an older one. The runner
     * does not own @p oRunnable, which must outlive the registration.
     */
    virtual tResult RegisterRunner(const tChar* strName, base::ant::IRunnable& oRunnable);
    /// Removes the first entry of that runner object; success also without.
    virtual tResult UnregisterRunner(const dava::ant::iobject_ptr<IRunner>& pRunner);
    /// A pipe may be registered more than once.
    virtual tResult RegisterInnerPipe(const dava::ant::iobject_ptr<ITriggerPipe>& pPipe);
    /// Removes the first entry of that pipe object; success also without.
    virtual tResult UnregisterInnerPipe(const dava::ant::iobject_ptr<ITriggerPipe>& pPipe);

    tResult GetRunners(dava::ant::iobject_enum<IRunner>& lstRunners) const;
    tResult FindRunner(const tChar* strName,
                       dava::ant::iobject_ptr<dava::ant::IObject>& pRunner) const;
    tResult GetInnerPipes(dava::ant::iobject_enum<ITriggerPipe>& lstPipes) const;

    /// A runner still connected elsewhere lives on there.
    tResult ReleaseRunners();
    tResult ReleaseTriggerPipes();

private:
    class cRuntimeBehaviourPrivate;
    vexo_util::d_ptr<cRuntimeBehaviour, cRuntimeBehaviourPrivate> _d;
};

/// Answers IRuntimeBehaviour through its cRuntimeBehaviour base. @p T is
/// the next mixin of the stack or an interface.
template <typename T>
class runtime_behaviour : public dava::catwo::object<IRuntimeBehaviour, T>, public cRuntimeBehaviour
{
public:
    runtime_behaviour() = default;

    tResult GetRunners(dava::ant::iobject_enum<IRunner>& lstRunners) const override
    {
        return cRuntimeBehaviour::GetRunners(lstRunners);
    }

    tResult FindRunner(const tChar* strName,
                       dava::ant::iobject_ptr<dava::ant::IObject>& pRunner) const override
    {
        return cRuntimeBehaviour::FindRunner(strName, pRunner);
    }

    tResult GetInnerPipes(dava::ant::iobject_enum<ITriggerPipe>& lstPipes) const override
    {
        return cRuntimeBehaviour::GetInnerPipes(lstPipes);
    }
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_RUNTIME_BEHAVIOUR_H
