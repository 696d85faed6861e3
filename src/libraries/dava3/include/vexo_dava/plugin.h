// The plug-in object. A plug-in defines its object as
// plugin_template<Version, Classes...> over its class list (usually through
// VEXO_PLUGIN, <vexo_dava/plugin_entry.h>); the runtime keeps a bare cPlugin
// for its own record.
#ifndef VEXO_DAVA_PLUGIN_H
#define VEXO_DAVA_PLUGIN_H

#include <vexo_dava/class_factory.h>
#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/iterator_intf.h>
#include <vexo_dava/level_machine.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace dava
{
namespace ant
{

/// The versions of a bare plug-in object: "vexo::dava" 3.1.0.0 alone.
struct plugin_version_default
{
    static iterator_adapter<const tNamedVersion, pointer_iterator> GetVersions();
};

/**
 * A plug-in object without classes. Its two states are the levels of its
 * level machine: SetState(Initialized) runs Initialize, SetState
 * (Deinitialized) runs Deinitialize, both virtual so that a plug-in may
 * override them.
 */
class cPlugin
    : public catwo::object<IPlugin,
                           IPluginLogging,
                           level_machine<cPlugin, IPlugin::tPluginState, IPlugin::Deinitialized>>
{
public:
    explicit cPlugin(const tChar* i_strLabel);

    const tChar* GetLabel() const override;
    iterator_adapter<const tNamedVersion, pointer_iterator> GetVersions() const override;
    tInt32 GetBuildType() const override;
    tResult SetState(tPluginState i_eState) override;
    tPluginState GetState() const override;
    /// ERR_NOT_SUPPORTED: a bare plug-in object has no factory.
    tResult GetClassFactory(iobject_ptr<const IClassFactory>& o_pFactory) const override;
    tVoid SetHandle(tVoid* i_pHandle) override;
    tVoid* GetHandle() const override;

    /// Deinitialises, result ignored. By then an override of Deinitialize is
    /// gone with its class: only cPlugin's own step runs.
    ~cPlugin() override;

    virtual tResult Initialize();
    virtual tResult Deinitialize();

    tVoid SetLogger(ILogger* i_pLogger) override;

private:
    vexo_util::cString m_strLabel;
    tVoid* m_pHandle;
};

/// The plug-in object of a plug-in over its class list; @p Version has a
/// static GetVersions returning the plug-in's version range.
template <typename Version, typename... Classes>
class plugin_template : public cPlugin
{
public:
    explicit plugin_template(const tChar* i_strLabel)
        : cPlugin(i_strLabel), m_pClassFactory(make_object_ptr<class_factory<Classes...>>())
    {
    }

    iterator_adapter<const tNamedVersion, pointer_iterator> GetVersions() const override
    {
        return Version::GetVersions();
    }

    tResult GetClassFactory(iobject_ptr<const IClassFactory>& o_pFactory) const override
    {
        o_pFactory.Reset(m_pClassFactory);
        return ERR_NOERROR;
    }

private:
    object_ptr<const IClassFactory> m_pClassFactory;
};

/**
 * The class list of a plug-in apart from its version provider, so that the
 * list may be empty: plugin_classes<cA, cB>::plugin<Version> is
 * plugin_template<Version, cA, cB>, plugin_classes<>::plugin<Version> a
 * plug-in whose factory offers no class.
 */
template <typename... Classes>
struct plugin_classes
{
    template <typename Version>
    using plugin = plugin_template<Version, Classes...>;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_PLUGIN_H
