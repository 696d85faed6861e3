// What tests ask the rule registry beyond its operations: which of its
// mediators serves a pair (its place in the lookup order, counted from 1)
// and which instance answers.
//
//     EXPECT_EQ(cConnectionMediatorsInspection::Row(pStream, pPin), 1);
#ifndef VEXOSTREAMING3_TEST_SUPPORT_CONNECTION_MEDIATORS_INSPECTION_H
#define VEXOSTREAMING3_TEST_SUPPORT_CONNECTION_MEDIATORS_INSPECTION_H

#include "../../src/private/graph_connections/connection_mediators.h"

#include <cstddef>

namespace vexo
{
namespace streaming
{
namespace private_implementations
{

struct cConnectionMediatorsInspection
{
    typedef cConnectionMediators::tGraphObjectPtr tGraphObjectPtr;

    /// 0 when no mediator serves the pair.
    static std::size_t Row(const tGraphObjectPtr& pSource, const tGraphObjectPtr& pDest)
    {
        const cConnectionMediators& oRegistry = cConnectionMediators::GetConnectionMediators();
        const IConnectionMediator* pServing = oRegistry.FindConnectionMediator(pSource, pDest);
        for (std::size_t nIndex = 0; nIndex < oRegistry.m_oConnectionMediators.size(); ++nIndex)
        {
            if (oRegistry.m_oConnectionMediators[nIndex].get() == pServing)
            {
                return nIndex + 1;
            }
        }
        return 0;
    }

    static std::size_t Count()
    {
        return cConnectionMediators::GetConnectionMediators().m_oConnectionMediators.size();
    }

    static const void* Instance() { return &cConnectionMediators::GetConnectionMediators(); }
};

} // namespace private_implementations
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_TEST_SUPPORT_CONNECTION_MEDIATORS_INSPECTION_H
