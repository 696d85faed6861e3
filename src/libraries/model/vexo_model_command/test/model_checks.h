// Checks of the elements and connections the editing commands leave in a
// loaded session, shared by the command tests.
#ifndef VEXOMODELCOMMAND_TEST_MODEL_CHECKS_H
#define VEXOMODELCOMMAND_TEST_MODEL_CHECKS_H

#include "editing_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

/// The elements of @p pList named @p strName, in list order.
template <typename T>
std::vector<std::shared_ptr<T>> Named(const std::shared_ptr<ant::IEventObjectList<T>>& pList,
                                      const std::string& strName)
{
    std::vector<std::shared_ptr<T>> vecFound;
    for (tSize nIndex = 0; pList && nIndex < pList->Count(); ++nIndex)
    {
        const auto pElement = pList->Get(static_cast<tUInt>(nIndex));
        if (pElement && pElement->GetName() == strName)
        {
            vecFound.push_back(pElement);
        }
    }
    return vecFound;
}

struct tEnds
{
    std::string strSource;
    std::string strSourceConnector;
    std::string strDestination;
    std::string strDestinationConnector;
};

/// Exactly one connection named @p strName in @p pList, synchronous, with the ends @p sEnds.
inline void ExpectOneConnection(const std::shared_ptr<ant::IEventObjectList<IConnectionModel>>& pList,
                                const std::string& strName, const tEnds& sEnds)
{
    ASSERT_TRUE(pList);
    const auto vecFound = Named(pList, strName);
    ASSERT_EQ(vecFound.size(), 1u) << strName;
    const auto& pConnection = vecFound.front();
    EXPECT_TRUE(pConnection->GetSync());
    EXPECT_EQ(pConnection->GetSourceConnectorPath()->GetComponent(), sEnds.strSource);
    EXPECT_EQ(pConnection->GetSourceConnectorPath()->GetConnector(), sEnds.strSourceConnector);
    EXPECT_EQ(pConnection->GetDestinationConnectorPath()->GetComponent(), sEnds.strDestination);
    EXPECT_EQ(pConnection->GetDestinationConnectorPath()->GetConnector(), sEnds.strDestinationConnector);
}

inline tLeftOut WithoutMain()
{
    tLeftOut s;
    s.bMain = true;
    return s;
}

inline tLeftOut WithoutStreaming()
{
    tLeftOut s;
    s.bStreaming = true;
    return s;
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_TEST_MODEL_CHECKS_H
