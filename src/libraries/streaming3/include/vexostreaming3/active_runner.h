// The base class of active runners: everything but the time source. A
// derived class starts and stops its timer or thread in Activate and
// Deactivate and calls Trigger whenever it fires:
//
//     class cMyTimerRunner : public lucky::cActiveRunner
//     {
//         tResult Activate() override { return m_oTimer.Start([this] { Trigger(); }); }
//         ...
//     };
//
// Construction needs the reference clock service in the runtime and throws
// the runtime's result without it. The sub-item list has its own lock; name
// and parent are set during set-up and are not guarded against triggers.
#ifndef VEXOSTREAMING3_ACTIVE_RUNNER_H
#define VEXOSTREAMING3_ACTIVE_RUNNER_H

#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/nanoseconds.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>

namespace vexo
{
namespace streaming
{
namespace lucky
{

/// Abstract: Activate, Deactivate and IsActivated are the derived class's.
class cActiveRunner
    : public dava::catwo::object<dava::ant::cClassInfo, ant::INamedGraphObject,
                                 ant::ITriggerPipeSource, ant::IActiveRunner,
                                 base::ant::configuration<base::ant::IConfiguration>>
{
public:
    /// Throws the runtime's result when it has no reference clock.
    cActiveRunner();

    cActiveRunner(const cActiveRunner&) = delete;
    cActiveRunner& operator=(const cActiveRunner&) = delete;

    tResult GetName(base::ant::IString&& strName) const override;
    /// Both renew the error handler under the full name.
    tResult SetName(const tChar* strName) override;
    tResult SetParent(const dava::ant::IObject* pParent) override;
    tResult GetParent(const dava::ant::IObject*& pParent) const override;

    tResult RegisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                            ant::ITriggerPipeSource::tPriority ui32Prio) override;
    tResult
    UnregisterSubItem(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun) override;
    tResult ChangePriority(const dava::ant::iobject_ptr<ant::ITriggerPipeItem>& pSubRun,
                           ant::ITriggerPipeSource::tPriority ui32Prio) override;
    tResult
    GetSubItems(dava::ant::iobject_enum<const ant::ITriggerPipeItem>& lstSubItems) const override;

    /// Runs the sub-items with RUN_TRIGGER, no data and @p tmTime, on the
    /// caller's thread; whatever the activation state.
    tVoid Trigger(base::flash::tNanoSeconds tmTime);
    /// The same with the reference clock's stream time.
    tVoid Trigger();

    ~cActiveRunner() override;

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace lucky
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_ACTIVE_RUNNER_H
