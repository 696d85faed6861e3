// The plug-in's active runners: the filter SDK's default thread and timer
// runners with the plug-in's description and help link, registered under
// the defaults' class identifiers. Their class information names what they
// need from the system: the reference clock (thread runner) and the kernel.
#ifndef VEXOSTOCKCOREOBJECTS_STOCK_RUNNERS_H
#define VEXOSTOCKCOREOBJECTS_STOCK_RUNNERS_H

#include <vexofiltersdk/default_thread_runner.h>
#include <vexofiltersdk/default_timer_runner.h>

#include <vexostreaming3/reference_clock_intf.h>

#include <vexosystemsdk/kernel_intf.h>

#include <vexo_dava/class_info.h>

/// Describes the stock class information of a runner class (its own
/// dependencies under the base's identifier and label).
#define VEXO_STOCK_RUNNER_CLASS_INFO(s_class)                                                      \
    const tChar* GetCID() const override { return Info().GetCID(); }                               \
    const tChar* GetCLabel() const override { return Info().GetCLabel(); }                         \
    vexo::dava::ant::iterator_adapter<const vexo::dava::ant::tDependencyDescription,               \
                                      vexo::dava::ant::pointer_iterator>                           \
    GetCDependencies() const override                                                              \
    {                                                                                              \
        return Info().GetCDependencies();                                                          \
    }                                                                                              \
    vexo::dava::ant::iterator_adapter<const vexo::dava::ant::tNamedVersion,                        \
                                      vexo::dava::ant::pointer_iterator>                           \
    GetCVersions() const override                                                                  \
    {                                                                                              \
        return Info().GetCVersions();                                                              \
    }                                                                                              \
    static const vexo::dava::ant::cClassInfo& Info()                                               \
    {                                                                                              \
        return vexo::dava::ant::get_class_info_reference<s_class>();                               \
    }

class cThreadRunner : public vexo::filter::ant::cDefaultThreadRunner
{
public:
    VEXO_DAVA_CLASS_DEPENDENCIES(
        cThreadRunner,
        vexo::dava::ant::require_interface<vexo::services::giant::IReferenceClock>,
        vexo::dava::ant::require_interface<vexo::services::devil::IKernel>);

    /// Throws the annotated failure of storing the texts.
    cThreadRunner();
    ~cThreadRunner() override;

    VEXO_STOCK_RUNNER_CLASS_INFO(cThreadRunner)
};

class cTimerRunner : public vexo::filter::ant::cDefaultTimerRunner
{
public:
    VEXO_DAVA_CLASS_DEPENDENCIES(cTimerRunner,
                                 vexo::dava::ant::require_interface<vexo::services::devil::IKernel>);

    /// Throws the annotated failure of storing the texts.
    cTimerRunner();
    ~cTimerRunner() override;

    VEXO_STOCK_RUNNER_CLASS_INFO(cTimerRunner)
};

#undef VEXO_STOCK_RUNNER_CLASS_INFO

#endif // VEXOSTOCKCOREOBJECTS_STOCK_RUNNERS_H
