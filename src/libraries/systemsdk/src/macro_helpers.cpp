/*
 * Resolves and registers macros through the runtime's macro resolver if it has one. Otherwise
 * texts go through a local vexo_util resolver, and a registered macro becomes an environment
 * variable.
 */
#include <vexosystemsdk/macro_helpers.h>

#include <vexobase/macro_resolver_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/std/macro_resolver.h>
#include <vexo_util/sys/system.h>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

dava::ant::object_ptr<IMacroResolver> find_macro_resolver()
{
    dava::ant::object_ptr<IMacroResolver> pResolver;
    if (_runtime != nullptr)
    {
        // Without a resolver the pointer stays empty.
        _runtime->GetObject(pResolver);
    }
    return pResolver;
}

} // namespace

vexo_util::cString vexo_resolve_macros(const tChar* strText)
{
    const dava::ant::object_ptr<IMacroResolver> pResolver = find_macro_resolver();
    vexo_util::cString strResult;
    if (pResolver)
    {
        // The vexo_string wrapper lets the resolver write into strResult. Its result code is not
        // looked at, so strResult is returned as the resolver left it.
        pResolver->ResolveMacros(strText, base::ant::vexo_string<vexo_util::cString>(&strResult));
        return strResult;
    }
    // Reached only without a resolver; a null text then gives an empty string.
    if (strText == nullptr)
    {
        return strResult;
    }
    const vexo_util::cMacroResolver oFallback;
    return oFallback.Resolve(strText);
}

tVoid vexo_register_macro(const tChar* strName, const tChar* strValue)
{
    // A null name or value is ignored silently, with or without a resolver.
    if (strName == nullptr || strValue == nullptr)
    {
        return;
    }
    const dava::ant::object_ptr<IMacroResolver> pResolver = find_macro_resolver();
    if (pResolver)
    {
        pResolver->RegisterMacro(strName, strValue, IMacroResolver::MRF_None);
        return;
    }
    vexo_util::cSystem::SetEnvVariable(strName, strValue);
}

} // namespace ant
} // namespace services
} // namespace vexo
