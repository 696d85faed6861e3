// cPerTypeCache keeps, per dynamic type of a model, a value that depends on
// that type alone (which interfaces the model has), so that a walk over
// thousands of models pays the casts once per type instead of once per
// model. A cross-cast through the interfaces costs several hundred
// nanoseconds; a lookup here compares a few addresses.
//
//   cPerTypeCache<tBool> m_oIsFilter;
//   m_oIsFilter.Get(*pModel, [](const IModel& oModel)
//                   { return dynamic_cast<const IFilterModel*>(&oModel) != nullptr; });
//
// Not locked: one cache per object that walks on one thread. The types are
// the model library's, linked into the same module as the cache's owner.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_PER_TYPE_CACHE_H
#define VEXOMODEL_MODEL_ESSENTIALS_PER_TYPE_CACHE_H

#include <vexomodel/model_essentials/model_intf.h>

#include <cstddef>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename VALUE>
class cPerTypeCache
{
public:
    /// The value for @p oModel's dynamic type; @p fnCompute(oModel) makes it
    /// the first time that type is met. VALUE is small (a flag, a kind).
    template <typename COMPUTE>
    VALUE Get(const IModel& oModel, COMPUTE&& fnCompute)
    {
        const std::type_info* pType = &typeid(oModel);
        if (m_nLast < m_vecValues.size() && m_vecValues[m_nLast].first == pType)
        {
            return m_vecValues[m_nLast].second;
        }
        // A walk meets a few dozen types: a scan by address is cheaper than
        // hashing the type's name. A type whose type_info another module
        // holds as well only gets a second entry.
        for (size_t nEntry = 0; nEntry < m_vecValues.size(); ++nEntry)
        {
            if (m_vecValues[nEntry].first == pType)
            {
                m_nLast = nEntry;
                return m_vecValues[nEntry].second;
            }
        }
        m_vecValues.emplace_back(pType, fnCompute(oModel));
        m_nLast = m_vecValues.size() - 1;
        return m_vecValues.back().second;
    }

private:
    std::vector<std::pair<const std::type_info*, VALUE>> m_vecValues;
    size_t m_nLast = 0;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_PER_TYPE_CACHE_H
