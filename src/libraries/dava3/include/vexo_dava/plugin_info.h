// The plug-in information objects and the safe plug-in. An information object
// points at a plug-in object without owning it; without one it hands out the
// process-wide safe plug-in, so that callers can call into the plug-in
// without testing for null.
#ifndef VEXO_DAVA_PLUGIN_INFO_H
#define VEXO_DAVA_PLUGIN_INFO_H

#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/iterator_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <string>

namespace vexo
{
namespace dava
{
namespace ant
{

/// A plug-in whose operations change nothing, give empty values or fail with
/// ERR_NOT_INITIALIZED.
class cSafePlugin : public catwo::object<IPlugin>
{
public:
    cSafePlugin() = default;
    ~cSafePlugin() override = default;

    /// The one instance of this module; lives for the whole process.
    static cSafePlugin& GetInstance();

    const tChar* GetLabel() const override;
    iterator_adapter<const tNamedVersion, pointer_iterator> GetVersions() const override;
    /// 1: reported as a debug build.
    tInt32 GetBuildType() const override;
    tResult SetState(tPluginState i_eState) override;
    tPluginState GetState() const override;
    /// ERR_NOT_INITIALIZED; @p o_pFactory is left as it is.
    tResult GetClassFactory(iobject_ptr<const IClassFactory>& o_pFactory) const override;
    tVoid SetHandle(tVoid* i_pHandle) override;
    tVoid* GetHandle() const override;

    virtual tResult SetRuntime(IRuntime& i_oRuntime);

private:
    static cSafePlugin m_oSingleInst;
};

/// Information about one plug-in; the plug-in is neither owned nor counted.
class cPluginInfo : public catwo::object<IPluginInfo>
{
public:
    cPluginInfo() = default;
    explicit cPluginInfo(IPlugin* i_pPlugin);

    /// The plug-in, or the safe plug-in when there is none; never null.
    IPlugin* GetPlugin() const override;
    tBool IsValid() const override;

    ~cPluginInfo() override;

private:
    std::atomic<IPlugin*> m_pPlugin{nullptr};
};

} // namespace ant

namespace hollow
{

/// Information about one plug-in with the URL it was loaded from; answers
/// for the older IPluginInfo too.
class cPluginInfo : public catwo::object<ant::IPluginInfo, hollow::IPluginInfo>
{
public:
    cPluginInfo() = default;
    explicit cPluginInfo(ant::IPlugin* i_pPlugin);
    /// Copies the URL's text; null gives the empty URL.
    cPluginInfo(ant::IPlugin* i_pPlugin, const tChar* i_strUrl);

    ant::IPlugin* GetPlugin() const override;
    tBool IsValid() const override;
    const tChar* GetUrl() const override;

    ~cPluginInfo() override;

    /**
     * Forgets the plug-in. The runtime calls it when it unloads the plug-in,
     * so that holders of this object see it as invalid instead of keeping a
     * pointer into a library that is gone.
     */
    tVoid ResetPlugin();

private:
    std::atomic<ant::IPlugin*> m_pPlugin{nullptr};
    std::string m_strUrl;
};

} // namespace hollow
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_PLUGIN_INFO_H
