// The runner of every graph object of the filter SDK: the streaming
// library's runner with a trigger configuration that records how it is
// meant to be triggered (trigger_configuration_intf.h).
//
//     auto pRunner = make_object_ptr<cConfigurableRunner>("process", fnProcess);
//     pRunner->AppendDataIn("video");     // "data_in_triggered" = "video"
//     pRunner->AppendDataIn("audio");     // "video, audio"
//
// The configuration only describes the runner; it does not change what a
// run does. It is written while the graph object is set up and only read
// afterwards, so the runner takes no lock of its own.
#ifndef VEXOFILTERSDK_CONFIGURABLE_RUNNER_H
#define VEXOFILTERSDK_CONFIGURABLE_RUNNER_H

#include <vexofiltersdk/trigger_configuration_intf.h>

#include <vexostreaming3/runner.h>

#include <vexobase/configuration.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <functional>
#include <map>

namespace vexo
{
namespace filter
{
namespace private_implementations
{

class cConfigurableRunner
    : public dava::catwo::object<ant::ITriggerConfiguration, IInternalTriggerConfiguration,
                                 streaming::flash::cRunner>
{
public:
    typedef base::ant::configuration<base::ant::IConfiguration> tGroup;

    /// All four groups inactive; without a callback the run does nothing.
    explicit cConfigurableRunner(const tChar* strName);
    /// @p oRunnable is not owned and must outlive every run.
    cConfigurableRunner(const tChar* strName, base::flash::IRunnable& oRunnable);
    cConfigurableRunner(const tChar* strName, base::ant::IRunnable& oRunnable);
    cConfigurableRunner(const tChar* strName,
                        std::function<tResult(base::flash::tNanoSeconds)> fnRun);
    /// The time in microseconds.
    cConfigurableRunner(const tChar* strName, std::function<tResult(tInt64)> fnRun);
    ~cConfigurableRunner() override;

    const base::ant::IConfiguration* GetConfiguration(tKindOfConfiguration eKind) const override;
    base::ant::IConfiguration* GetConfiguration(tKindOfConfiguration eKind) override;
    /// The result of writing the list; the "is_active" writes are not looked at.
    tResult AppendDataIn(const tChar* strPinName) override;
    tResult AppendDataOut(const tChar* strPinName) override;
    /// Always ERR_NOERROR.
    tResult AddTimerConfig(tInt64 nPeriodUs) override;
    tResult AddThreadConfig(bool bCyclic) override;

private:
    template <typename T>
    tResult SetGroupProperty(tUInt32 nKind, const tChar* strName, T oValue);
    vexo_util::cString GetGroupString(tUInt32 nKind, const tChar* strName) const;
    tResult AppendPin(tUInt32 nKind, const tChar* strList, const tChar* strPinName);
    tVoid SetActivity(tUInt32 nKind, bool bActive);

    std::map<tUInt32, dava::ant::object_ptr<tGroup>> m_mapGroups;
};

} // namespace private_implementations
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_CONFIGURABLE_RUNNER_H
