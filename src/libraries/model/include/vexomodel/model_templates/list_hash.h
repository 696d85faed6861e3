// The hash of a child list: the object names of its entries in list order,
// folded with hash_combine from the seed 0. It does not depend on the
// entries' content; an empty list hashes to 0 (so it is never cached).
#ifndef VEXOMODEL_MODEL_TEMPLATES_LIST_HASH_H
#define VEXOMODEL_MODEL_TEMPLATES_LIST_HASH_H

#include <vexomodel/model_essentials/model_hash.h>
#include <vexomodel/model_templates/event_object_list_intf.h>

#include <cstddef>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{
namespace detail
{

/// @p nCachedHash when it is not 0, else the fold of @p oList's entries'
/// names, stored into @p nCachedHash.
template <typename I>
std::size_t CachedNamesHash(IEventObjectList<I>& oList, std::size_t& nCachedHash)
{
    if (nCachedHash != 0)
    {
        return nCachedHash;
    }
    std::size_t nHash = 0;
    oList.ForEach(
        [&nHash](std::shared_ptr<I>& pEntry) -> tResult
        {
            hash_combine<std::string>(nHash, static_cast<IModel&>(*pEntry).GetObjectName());
            return ERR_NOERROR;
        });
    nCachedHash = nHash;
    return nCachedHash;
}

} // namespace detail
} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_LIST_HASH_H
