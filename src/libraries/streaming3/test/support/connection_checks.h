// Checks shared by the tests of connections and their rules:
//
//     thrown_by([&] { connect<ISampleStream, IInPin>(...); })   // what it threw
//     sub_item_names(*pStream.Get())                           // {"pin", "runner"}
//     graph_object_name(*pPort.Get())                          // "port"
//     expect_annotated(nResult, "text", g_strUnit, "Connect")
#ifndef VEXOSTREAMING3_TEST_SUPPORT_CONNECTION_CHECKS_H
#define VEXOSTREAMING3_TEST_SUPPORT_CONNECTION_CHECKS_H

#include "result_code.h"

#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_list.h>
#include <vexo_util/core/result.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vexo_streaming_test
{

/// What @p fnCall threw as a result; success when it threw nothing.
inline tResult thrown_by(const std::function<void()>& fnCall)
{
    try
    {
        fnCall();
    }
    catch (const tResult& oResult)
    {
        return oResult;
    }
    return ERR_NOERROR;
}

/// @p strMessage as the first level of a result that @p strFunction of
/// @p strUnit passed on: "<message> [File: <unit>] [Line: <n>] [Func:
/// <function>]\n...".
inline void expect_annotated(const tResult& oResult, const std::string& strMessage,
                             const std::string& strUnit, const std::string& strFunction)
{
    const std::string strDescription = oResult.GetDescription();
    const std::string strHead = strMessage + " [File: " + strUnit + "] [Line: ";
    ASSERT_GE(strDescription.size(), strHead.size()) << strDescription;
    EXPECT_EQ(strDescription.substr(0, strHead.size()), strHead);
    const std::size_t nLineEnd = strDescription.find_first_not_of("0123456789", strHead.size());
    ASSERT_NE(nLineEnd, strHead.size()) << strDescription;
    const std::string strFunctionPart = "] [Func: " + strFunction + "]\n";
    EXPECT_EQ(strDescription.substr(nLineEnd, strFunctionPart.size()), strFunctionPart)
        << strDescription;
}

/// The own name of @p oNamed; empty when it has none.
inline std::string graph_object_name(const vexo::streaming::ant::INamedGraphObject& oNamed)
{
    std::string strName;
    oNamed.GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

/// The own names of @p oSource's sub-items, in run order.
inline std::vector<std::string>
sub_item_names(const vexo::streaming::ant::ITriggerPipeSource& oSource)
{
    vexo::dava::ant::object_enum<const vexo::streaming::ant::ITriggerPipeItem> lstItems;
    EXPECT_EQ(code(oSource.GetSubItems(lstItems)), 0);
    std::vector<std::string> vecNames;
    for (const auto& pItem : lstItems)
    {
        std::string strName;
        const auto* pNamed =
            vexo::dava::ant::dava_cast<const vexo::streaming::ant::INamedGraphObject*>(pItem.Get());
        if (pNamed != nullptr)
        {
            pNamed->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
        }
        vecNames.push_back(strName);
    }
    return vecNames;
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_CONNECTION_CHECKS_H
