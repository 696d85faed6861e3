// The macro resolver: components register macro values and resolve the
// macros of configuration texts (file names, paths, property values),
// written as $(NAME) or $NAME$. Called across plug-in borders: the slot
// order must never change.
#ifndef VEXOBASE_MACRO_RESOLVER_INTF_H
#define VEXOBASE_MACRO_RESOLVER_INTF_H

#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

/// Registered macros, then built-in names, then environment variables.
class IMacroResolver : public dava::ant::IObject
{
public:
    // The identifier names the base library, which holds the interface.
    VEXO_DAVA_IID(IMacroResolver, "macroresolver.ant.base.vexo.iid");

    enum tMacroResolverFlags : tUInt32
    {
        MRF_None = 0,
        /// RegisterMacro replaces the value of a name already registered.
        MRF_Overwrite = 1
    };

    /// Writes @p strText with every macro expanded into @p strResult; what
    /// nothing defines becomes the empty text.
    virtual tResult ResolveMacros(const tChar* strText, base::ant::IString&& strResult) = 0;
    /// ERR_RESOURCE_IN_USE for a registered name unless @p ui32Flags holds
    /// MRF_Overwrite.
    virtual tResult RegisterMacro(const tChar* strName, const tChar* strValue,
                                  tUInt32 ui32Flags) = 0;
    /// Success also when the name is not registered.
    virtual tResult UnregisterMacro(const tChar* strName) = 0;
    virtual tVoid Clear() = 0;

protected:
    // Not virtual, no slot: objects are ended through Destroy only.
    ~IMacroResolver() = default;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOBASE_MACRO_RESOLVER_INTF_H
