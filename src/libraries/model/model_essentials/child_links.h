// cChildLinks: the elements that name a model as their parent. A few are
// kept in a small array searched from its start, many (a list's elements)
// in a hash set; each element is kept once, in no particular order.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_CHILD_LINKS_H
#define VEXOMODEL_MODEL_ESSENTIALS_CHILD_LINKS_H

#include <vexomodel/model_essentials/model_intf.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

class cChildLinks
{
public:
    /// Adds @p pChild unless it is kept already.
    tVoid Insert(IModel* pChild)
    {
        if (m_pMany)
        {
            m_pMany->insert(pChild);
            return;
        }
        if (std::find(m_vecFew.begin(), m_vecFew.end(), pChild) != m_vecFew.end())
        {
            return;
        }
        if (m_vecFew.size() < s_nFew)
        {
            m_vecFew.push_back(pChild);
            return;
        }
        m_pMany = std::make_unique<std::unordered_set<IModel*>>(m_vecFew.begin(), m_vecFew.end());
        m_pMany->insert(pChild);
        std::vector<IModel*>().swap(m_vecFew);
    }

    /// Removes @p pChild; nothing when it is not kept.
    tVoid Erase(IModel* pChild)
    {
        if (m_pMany)
        {
            m_pMany->erase(pChild);
            return;
        }
        const auto it = std::find(m_vecFew.begin(), m_vecFew.end(), pChild);
        if (it != m_vecFew.end())
        {
            *it = m_vecFew.back();
            m_vecFew.pop_back();
        }
    }

    tBool Contains(IModel* pChild) const
    {
        if (m_pMany)
        {
            return m_pMany->count(pChild) != 0;
        }
        return std::find(m_vecFew.begin(), m_vecFew.end(), pChild) != m_vecFew.end();
    }

    /// Calls @p fnVisit with each kept element.
    template <typename FnVisit>
    tVoid ForEach(FnVisit&& fnVisit) const
    {
        if (m_pMany)
        {
            for (IModel* pChild : *m_pMany)
            {
                fnVisit(pChild);
            }
            return;
        }
        for (IModel* pChild : m_vecFew)
        {
            fnVisit(pChild);
        }
    }

private:
    /// Beyond this many the elements move into the set.
    static constexpr std::size_t s_nFew = 16;

    std::vector<IModel*> m_vecFew;
    std::unique_ptr<std::unordered_set<IModel*>> m_pMany;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_CHILD_LINKS_H
