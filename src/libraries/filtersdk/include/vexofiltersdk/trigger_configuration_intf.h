// How a runner is meant to be triggered, for the plug-in description
// generator: four groups of properties, one per kind of trigger, each with
// "is_active" and the setting of its kind:
//
//     kind 0 DataIn   "data_in_triggered"        (cString, pin names joined by ", ")
//     kind 1 DataOut  "data_out_trigger"         (cString, pin names joined by ", ")
//     kind 2 Timer    "timer_period_micro_sec"   (tInt64)
//     kind 3 Thread   "thread_is_cyclic"         (tBool)
//
// The running system does not read them. The slot orders are called across
// deliverables and must never change.
#ifndef VEXOFILTERSDK_TRIGGER_CONFIGURATION_INTF_H
#define VEXOFILTERSDK_TRIGGER_CONFIGURATION_INTF_H

#include <vexobase/configuration_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace filter
{
namespace ant
{

/// What readers of the configuration see.
class ITriggerConfiguration : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ITriggerConfiguration, "triggerconfiguration.ant.streaming.vexo.iid");

    enum tKindOfConfiguration : tUInt32
    {
        DataIn = 0,
        DataOut = 1,
        Timer = 2,
        Thread = 3
    };

    /// The group of @p eKind; null for a kind above Thread.
    virtual const base::ant::IConfiguration* GetConfiguration(tKindOfConfiguration eKind) const = 0;

protected:
    // Not virtual, no slot: the runner's own destructor follows the slots.
    ~ITriggerConfiguration() = default;
};

} // namespace ant

namespace private_implementations
{

/// What the graph object writes through. Data-in, timer and thread exclude
/// each other: the last one set is the active one. Data-out is independent.
class IInternalTriggerConfiguration : public ant::ITriggerConfiguration
{
public:
    VEXO_DAVA_IID(IInternalTriggerConfiguration,
                  "internal_triggerconfiguration.ant.streaming.vexo.iid");

    using ant::ITriggerConfiguration::GetConfiguration;
    virtual base::ant::IConfiguration* GetConfiguration(tKindOfConfiguration eKind) = 0;
    /// Activates data-in and appends @p strPinName to its list.
    virtual tResult AppendDataIn(const tChar* strPinName) = 0;
    /// Activates data-out and appends @p strPinName to its list.
    virtual tResult AppendDataOut(const tChar* strPinName) = 0;
    /// Activates the timer with the period in microseconds.
    virtual tResult AddTimerConfig(tInt64 nPeriodUs) = 0;
    virtual tResult AddThreadConfig(bool bCyclic) = 0;

protected:
    ~IInternalTriggerConfiguration() = default;
};

} // namespace private_implementations
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_TRIGGER_CONFIGURATION_INTF_H
