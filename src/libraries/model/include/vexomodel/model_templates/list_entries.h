// Walks over the entries of a list, stored as shared or as weak pointers:
// each entry is handed out as a shared pointer of its own, and an empty one
// (a reference whose model has gone) is skipped.
#ifndef VEXOMODEL_MODEL_TEMPLATES_LIST_ENTRIES_H
#define VEXOMODEL_MODEL_TEMPLATES_LIST_ENTRIES_H

#include <vexo_util/core/result.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{
namespace detail
{

template <typename I>
std::shared_ptr<I> Locked(const std::shared_ptr<I>& pEntry)
{
    return pEntry;
}

template <typename I>
std::shared_ptr<I> Locked(const std::weak_ptr<I>& pEntry)
{
    return pEntry.lock();
}

/// Calls @p fnCallback with each live entry in order, by index, so a list
/// changed by the callback is not walked past its end; the first failure is
/// returned unchanged.
template <typename TEntry, typename TCallback>
tResult ForEachEntry(const std::vector<TEntry>& vecEntries, const TCallback& fnCallback)
{
    for (std::size_t n = 0; n < vecEntries.size(); ++n)
    {
        auto pEntry = Locked(vecEntries[n]);
        if (!pEntry)
        {
            continue;
        }
        const tResult oResult = fnCallback(pEntry);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

/// The position of the first live entry that is @p pModel; the size when
/// there is none.
template <typename TEntry, typename I>
std::size_t FindEntry(const std::vector<TEntry>& vecEntries, const std::shared_ptr<I>& pModel)
{
    std::size_t n = 0;
    while (n < vecEntries.size() && (!pModel || Locked(vecEntries[n]) != pModel))
    {
        ++n;
    }
    return n;
}

/// Exchanges the first entries of two models that stand at different
/// places; false (nothing changed) otherwise.
template <typename TEntry, typename I>
tBool SwapEntries(std::vector<TEntry>& vecEntries, const std::shared_ptr<I>& pFirst, const std::shared_ptr<I>& pSecond)
{
    const std::size_t nFirst = FindEntry(vecEntries, pFirst);
    const std::size_t nSecond = FindEntry(vecEntries, pSecond);
    if (nFirst >= vecEntries.size() || nSecond >= vecEntries.size() || nFirst == nSecond)
    {
        return false;
    }
    std::swap(vecEntries[nFirst], vecEntries[nSecond]);
    return true;
}

/// Keeps, in order, the live entries that @p fnPredicate refuses; entries
/// whose model has gone are dropped unasked. True when the predicate
/// accepted one.
template <typename TEntry, typename TPredicate>
tBool KeepRefused(std::vector<TEntry>& vecEntries, const TPredicate& fnPredicate)
{
    std::vector<TEntry> vecKept;
    vecKept.reserve(vecEntries.size());
    tBool bRemoved = false;
    for (std::size_t n = 0; n < vecEntries.size(); ++n)
    {
        auto pEntry = Locked(vecEntries[n]);
        if (!pEntry)
        {
            continue;
        }
        if (fnPredicate(pEntry))
        {
            bRemoved = true;
        }
        else
        {
            vecKept.push_back(vecEntries[n]);
        }
    }
    vecEntries.swap(vecKept);
    return bRemoved;
}

} // namespace detail
} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_LIST_ENTRIES_H
