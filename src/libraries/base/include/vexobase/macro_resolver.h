// The base library's macro resolver object: the utility library's macro
// table behind IMacroResolver, safe to call from any thread.
//
//     object_ptr<IMacroResolver> pResolver = make_object_ptr<cVEXOMacroResolver>();
//     pResolver->RegisterMacro("ROOT", "/opt/vexo", IMacroResolver::MRF_None);
//     std::string strPath;
//     pResolver->ResolveMacros("$(ROOT)/bin", vexo_string<std::string>(&strPath));
#ifndef VEXOBASE_MACRO_RESOLVER_H
#define VEXOBASE_MACRO_RESOLVER_H

#include <vexobase/macro_resolver_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string_map.h>
#include <vexo_util/core/types.h>
#include <vexo_util/std/macro_resolver.h>

#include <mutex>

namespace vexo
{
namespace base
{
namespace ant
{

/**
 * Resolves values that hold macros again, to any depth (bounded as
 * joker::replace_macros bounds it); a name that nothing defines becomes the
 * empty text. Each operation runs under one mutex, the whole expansion of a
 * text included. The table is reached through IMacroResolver only: calls of
 * the cMacroResolver base bypass the lock.
 */
class cVEXOMacroResolver
    : public dava::catwo::object<vexo_util::cMacroResolver, services::ant::IMacroResolver>
{
public:
    cVEXOMacroResolver();
    ~cVEXOMacroResolver() override;

    /// ERR_POINTER for a null text; else the result of writing @p strResult.
    tResult ResolveMacros(const tChar* strText, IString&& strResult) override;
    /// ERR_POINTER for a null name or value.
    tResult RegisterMacro(const tChar* strName, const tChar* strValue, tUInt32 ui32Flags) override;
    /// ERR_POINTER for a null name.
    tResult UnregisterMacro(const tChar* strName) override;
    tVoid Clear() override;

private:
    /// A string map that tells whether it holds a key.
    class cRegisteredMacros : public vexo_util::cStringMap
    {
    public:
        tBool Has(const vexo_util::cString& strName) const { return m_Map.count(strName) != 0; }
    };

    std::mutex m_oMutex;
    // The registered names with their values, beside the base's table, which
    // can neither tell whether it holds a name nor remove one.
    cRegisteredMacros m_mapRegistered;
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_MACRO_RESOLVER_H
