// The filter classes of the first version of the filter SDK, over the
// streaming library's filter base:
//
//  - ant::cConfigurableFilter, the filter base with a configuration
//    (IConfiguration, one property set);
//  - ant::cFilter, which adds the trigger configuration:
//
//     class cMyFilter : public vexo::filter::ant::cFilter
//     {
//         cMyFilter()
//         {
//             RegisterPin(object_ptr<IInPin>(make_object_ptr<cInPin>("in")));
//             RegisterRunner("process", m_oProcess);          // a configurable runner
//             ConfigureDataInTrigger("process", "in");        // in → process
//         }
//     };
//
// A data trigger becomes an inner pipe "generated_pipe" of the filter at
// once; every trigger is also recorded on a runner that carries a trigger
// configuration. The trigger operations take no lock: they are called
// while the filter is set up.
#ifndef VEXOFILTERSDK_FILTER_H
#define VEXOFILTERSDK_FILTER_H

#include <vexostreaming3/filterbase.h>

#include <vexobase/configuration.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace filter
{
namespace ant
{

class cConfigurableFilter
    : public dava::catwo::object<streaming::ant::cFilterBase,
                                 base::ant::configuration<base::ant::IConfiguration>>
{
public:
    cConfigurableFilter();
    ~cConfigurableFilter() override;
};

class cFilter : public cConfigurableFilter
{
public:
    cFilter();
    ~cFilter() override;

    /**
     * @p oRunnable (not owned; it must outlive the runner) in a new
     * configurable runner named @p strName, registered with the filter
     * base's own RegisterRunner.
     */
    tResult RegisterRunner(const tChar* strName, base::ant::IRunnable& oRunnable) override;
    using cFilterBase::RegisterRunner;

    /// Pin @p strInputPinName triggers runner @p strRunnerName.
    tResult ConfigureDataInTrigger(const tChar* strRunnerName, const tChar* strInputPinName);
    /// Runner @p strRunnerName triggers pin @p strOutputPinName.
    tResult ConfigureDataOutTrigger(const tChar* strRunnerName, const tChar* strOutputPinName);
    /// Only recorded on the runner; nothing is made.
    tResult ConfigureTimerTrigger(const tChar* strRunnerName, tInt64 nPeriodUs);
    tResult ConfigureThreadTrigger(const tChar* strRunnerName, bool bCyclic);

private:
    class cFilterPrivate;
    // Kept for later versions; stays empty.
    vexo_util::d_ptr<cFilter, cFilterPrivate> _d;
};

} // namespace ant
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_FILTER_H
