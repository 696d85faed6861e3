// The launcher's options and the objects it creates; the private part is
// also the launcher's runtime hook.
#ifndef VEXOSYSTEMSDK_SRC_VEXO_SYSTEM_VEXO_SYSTEM_PRIVATE_H
#define VEXOSYSTEMSDK_SRC_VEXO_SYSTEM_VEXO_SYSTEM_PRIVATE_H

#include <vexosystemsdk/vexo_system.h>

#include <vexobase/vexo_logging.h>
#include <vexobase/vexo_runtime.h>

#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <functional>
#include <memory>

namespace vexo
{
namespace system
{
namespace ant
{

class cVEXOSystem::cVEXOSystemPrivate
    : public vexo_util::d_ptr_impl<cVEXOSystem, cVEXOSystemPrivate>,
      public dava::ant::IRuntimeHook
{
public:
    cVEXOSystemPrivate();
    /// Dumps the profiler's blocks when a dump file is set.
    ~cVEXOSystemPrivate() override;

    tResult RuntimeHook(const tHookInfo& sHookInfo,
                        const dava::ant::iobject_ptr<dava::ant::IObject>& pObject) override;

    /// Creates the logging service from the stored parameters and registers
    /// it with _runtime, as hook and as "logging.system.vexo".
    tResult CreateLoggingSystem();

    /// Success only for a "vexo" version entry of major 3.
    static tResult CheckPluginVersion(const dava::ant::IPluginInfo& oPluginInfo,
                                      const tChar* strName);

    vexo_util::cFilename m_strVEXODIR;
    vexo_util::cFilename m_strCorePlugin;
    std::unique_ptr<base::ant::cVEXORuntime> m_pRuntime;
    tBool m_bHookRegistered;
    dava::ant::object_ptr<base::ant::cLogging> m_pLogging;
    tBool m_bLoggingEnabled;
    tUInt32 m_ui32Level2;
    tUInt32 m_ui32Level4;
    tUInt32 m_ui32Level6;
    tUInt32 m_ui32Level1;
    tUInt32 m_ui32Level3;
    tUInt32 m_ui32Level5;
    tInt64 m_nQueuePeriod;
    std::function<tResult()> m_fnAdditionalInit;
    tBool m_bSessionManagerEnabled;
    vexo_util::cString m_strSessionManagerCID;
    tBool m_bRPCObjectRegistryEnabled;
    vexo_util::cString m_strRPCURL;
    tBool m_bMacroResolverEnabled;
    tBool m_bProfilerEnabled;
    tUInt32 m_ui32ProfilerPort;
    vexo_util::cFilename m_strProfilerFile;
    tBool m_bSampleStreamTracerEnabled;
    tInt8 m_nAutoQuitLevel;
};

} // namespace ant
} // namespace system
} // namespace vexo

#endif // VEXOSYSTEMSDK_SRC_VEXO_SYSTEM_VEXO_SYSTEM_PRIVATE_H
