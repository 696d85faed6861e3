// What a graph holds, by name, for tests of the graph classes:
//
//     EXPECT_EQ(names_of_kind<IGraphConnection>(*pGraph.Get()), (std::vector<std::string>{"c1"}));
//     EXPECT_EQ(parent_of(*pObject.Get()), nullptr);
//     pGraph->AddNamedGraphObject(named(pFilter), 0);
#ifndef VEXOSTREAMING3_TEST_SUPPORT_GRAPH_LISTING_H
#define VEXOSTREAMING3_TEST_SUPPORT_GRAPH_LISTING_H

#include <vexostreaming3/graph_connection_intf.h>
#include <vexostreaming3/graph_intf.h>
#include <vexostreaming3/named_graph_object_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>

#include <string>
#include <vector>

namespace vexo_streaming_test
{

/// @p pObject seen as a named graph object.
template <typename T>
vexo::dava::ant::object_ptr<vexo::streaming::ant::INamedGraphObject>
named(const vexo::dava::ant::object_ptr<T>& pObject)
{
    return vexo::dava::ant::object_ptr<vexo::streaming::ant::INamedGraphObject>(pObject);
}

/// The own name of @p pObject; empty for null.
template <typename T>
std::string name_of(const T* pObject)
{
    const auto* pNamed =
        vexo::dava::ant::dava_cast<const vexo::streaming::ant::INamedGraphObject*>(pObject);
    std::string strName;
    if (pNamed != nullptr)
    {
        pNamed->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    }
    return strName;
}

/// The names of @p oGraph's own objects of kind @p T, in its order.
template <typename T>
std::vector<std::string> names_of_kind(const vexo::streaming::ant::IGraph& oGraph)
{
    vexo::dava::ant::object_enum<T, vexo::streaming::ant::INamedGraphObject> lstObjects;
    oGraph.GetNamedGraphObjects(lstObjects);
    std::vector<std::string> vecNames;
    for (const auto& pObject : lstObjects)
    {
        vecNames.push_back(name_of(pObject.Get()));
    }
    return vecNames;
}

/// The names of the items of @p lstItems, in order.
template <typename LIST>
std::vector<std::string> names_in(LIST& lstItems)
{
    std::vector<std::string> vecNames;
    for (const auto& pItem : lstItems)
    {
        vecNames.push_back(name_of(pItem.Get()));
    }
    return vecNames;
}

/// The parent @p oObject names; null without one.
inline const vexo::dava::ant::IObject*
parent_of(const vexo::streaming::ant::INamedGraphObject& oObject)
{
    const vexo::dava::ant::IObject* pParent = nullptr;
    return oObject.GetParent(pParent).IsOk() ? pParent : nullptr;
}

/// The names @p oConnection was made with: source, source connector,
/// destination, destination connector.
inline std::vector<std::string>
connection_names(const vexo::streaming::ant::IGraphConnection& oConnection)
{
    std::vector<std::string> vecNames(4);
    oConnection.GetSourceName(vexo::base::ant::vexo_string<std::string>(&vecNames[0]));
    oConnection.GetSourceConnectorName(vexo::base::ant::vexo_string<std::string>(&vecNames[1]));
    oConnection.GetDestinationName(vexo::base::ant::vexo_string<std::string>(&vecNames[2]));
    oConnection.GetDestinationConnectorName(
        vexo::base::ant::vexo_string<std::string>(&vecNames[3]));
    return vecNames;
}

/// The object @p oGraph finds under @p strName as @p T; empty when none.
template <typename T>
vexo::dava::ant::object_ptr<T> find_in(const vexo::streaming::ant::IGraph& oGraph,
                                       const char* strName)
{
    vexo::dava::ant::object_ptr<T> pFound;
    oGraph.GetNamedGraphObject(strName, pFound);
    return pFound;
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_GRAPH_LISTING_H
