/*
 * Makes runners that can hold a trigger configuration and records in it how they are to be
 * triggered. RegisterRunner wraps the runnable in a cConfigurableRunner and hands it to the base
 * class. The Configure methods address a runner by its name: the two data triggers share one
 * helper, while timer and thread pass a lambda that writes their setting.
 */
#include <vexofiltersdk/filter.h>

#include "trigger_configuration.h"

#include <vexofiltersdk/configurable_runner.h>

#include <vexo_dava/object_ptr_utilities.h>

namespace vexo
{
namespace filter
{
namespace ant
{

namespace
{

constexpr const tChar* g_strSource = "src/libraries/filtersdk/src/filter";

} // namespace

cConfigurableFilter::cConfigurableFilter() = default;

cConfigurableFilter::~cConfigurableFilter() = default;

cFilter::cFilter() = default;

cFilter::~cFilter() = default;

tResult cFilter::RegisterRunner(const tChar* strName, base::ant::IRunnable& oRunnable)
{
    dava::ant::object_ptr<streaming::ant::IRunner> pRunner;
    // For a null name no runner is made, and the base class is given an empty pointer to deal
    // with.
    if (strName != nullptr)
    {
        pRunner = dava::ant::make_object_ptr<private_implementations::cConfigurableRunner>(
            strName, oRunnable);
    }
    return cFilterBase::RegisterRunner(pRunner);
}

tResult cFilter::ConfigureDataInTrigger(const tChar* strRunnerName, const tChar* strInputPinName)
{
    // The flag gives the direction: true records a data-in trigger, false a data-out trigger.
    return detail::configure_data_trigger(*this, strRunnerName, strInputPinName, true, g_strSource);
}

tResult cFilter::ConfigureDataOutTrigger(const tChar* strRunnerName, const tChar* strOutputPinName)
{
    return detail::configure_data_trigger(*this, strRunnerName, strOutputPinName, false,
                                          g_strSource);
}

tResult cFilter::ConfigureTimerTrigger(const tChar* strRunnerName, tInt64 nPeriodUs)
{
    return detail::record_trigger(
        *this, strRunnerName, g_strSource, "ConfigureTimerTrigger",
        [nPeriodUs](private_implementations::IInternalTriggerConfiguration& oConfiguration)
        { oConfiguration.AddTimerConfig(nPeriodUs); });
}

// Recording a thread trigger makes a recorded data-in or timer trigger inactive; a data-out
// trigger stays as it is.
tResult cFilter::ConfigureThreadTrigger(const tChar* strRunnerName, bool bCyclic)
{
    return detail::record_trigger(
        *this, strRunnerName, g_strSource, "ConfigureThreadTrigger",
        [bCyclic](private_implementations::IInternalTriggerConfiguration& oConfiguration)
        { oConfiguration.AddThreadConfig(bCyclic); });
}

} // namespace ant
} // namespace filter
} // namespace vexo
