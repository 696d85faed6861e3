#include <vexocore/cached_macro_resolver.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/sys/system.h>

namespace vexo
{
namespace services
{
namespace ant
{

cCachedMacroResolver::cCachedMacroResolver()
{
    // Looked up once: a resolver registered later is never bound. Without a
    // runtime the instance stays unbound.
    if (_runtime != nullptr)
    {
        dava::ant::object_ptr<IMacroResolver> pResolver;
        _runtime->GetObject(pResolver);
        m_pRuntimeResolver = pResolver;
    }
}

cCachedMacroResolver::~cCachedMacroResolver() = default;

cCachedMacroResolver* cCachedMacroResolver::GetInstance()
{
    static cCachedMacroResolver oResolverCache;
    return &oResolverCache;
}

vexo_util::cString cCachedMacroResolver::ResolveMacros(const tChar* strText)
{
    const vexo_util::cString strInput(strText != nullptr ? strText : "");
    cCachedMacroResolver* pInstance = GetInstance();
    const dava::ant::object_ptr<IMacroResolver> pResolver = pInstance->m_pRuntimeResolver.Lock();
    if (pResolver)
    {
        vexo_util::cString strOutput;
        if (pResolver
                ->ResolveMacros(strInput.GetPtr(),
                                base::ant::vexo_string<vexo_util::cString>(&strOutput))
                .IsOk())
        {
            return strOutput;
        }
        return strInput;
    }
    return pInstance->m_oPrivateResolver.vexo_util::cMacroResolver::Resolve(strInput);
}

tVoid cCachedMacroResolver::SetMacro(const tChar* strName, const tChar* strValue)
{
    if (strName == nullptr || strValue == nullptr)
    {
        return;
    }
    cCachedMacroResolver* pInstance = GetInstance();
    const dava::ant::object_ptr<IMacroResolver> pResolver = pInstance->m_pRuntimeResolver.Lock();
    if (pResolver)
    {
        pResolver->RegisterMacro(strName, strValue, IMacroResolver::MRF_Overwrite);
        return;
    }
    pInstance->m_oPrivateResolver.vexo_util::cMacroResolver::SetValue(strName, strValue);
    // Resolvers that fall back to the environment see the value too.
    vexo_util::cSystem::SetEnvVariable(strName, strValue);
}

tVoid set_macro(const vexo_util::cString& strName, const vexo_util::cString& strValue)
{
    cCachedMacroResolver::SetMacro(strName.GetPtr(), strValue.GetPtr());
}

namespace
{

tVoid set_file_macros(const tChar* strPrefix, const vexo_util::cFilename& strFile)
{
    const vexo_util::cString strGroup(strPrefix);
    set_macro(strGroup + "DIR", strFile.GetPath());
    set_macro(strGroup + "FILE_NAME", strFile.GetName());
    set_macro(strGroup + "FILE_NAME_NOEXT", strFile.GetNameWithoutExtension());
}

} // namespace

tVoid set_session_macros(const vexo_util::cFilename& strFile)
{
    set_file_macros("VEXO_SESSION_", strFile);
}

tVoid set_system_macros(const vexo_util::cFilename& strFile)
{
    set_file_macros("VEXO_SYSTEM_", strFile);
}

tVoid set_graph_macros(const vexo_util::cFilename& strFile)
{
    set_file_macros("VEXO_GRAPH_", strFile);
}

} // namespace ant
} // namespace services
} // namespace vexo
