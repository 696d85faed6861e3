// What the validator tests share: the entries of a protocol as plain values
// (code, reject type, name, description), the process-wide validation
// manager for the length of a test, and the fixture files copied into a
// temporary directory, loaded and linked.
#ifndef VEXOMODELVALIDATION_TEST_VALIDATOR_TEST_SUPPORT_H
#define VEXOMODELVALIDATION_TEST_VALIDATOR_TEST_SUPPORT_H

#include "../../ce_init/test/session_fixture.h"
#include "../../../xmlbinding/test/reference_test_support.h"

#include <vexomodelvalidation.h>

#include <vexoxmlbinding/references/property_set_reference_creator.h>
#include <vexoxmlbinding/references/subgraph_reference_creator.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/modelrepository_graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/modelrepository_properties_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_model.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#ifndef VEXOMODELVALIDATION_TEST_FILES
#error "VEXOMODELVALIDATION_TEST_FILES names the directory of the fixture files"
#endif

namespace vexo
{
namespace model
{
namespace test
{

typedef IValidationElementModel::tRejectType tRejectType;

/// One protocol entry as the tests compare it.
struct tEntry
{
    std::string strCode;
    tInt32 nType;
    std::string strName;
    std::string strDescription;
};

inline bool operator==(const tEntry& sFirst, const tEntry& sSecond)
{
    return sFirst.strCode == sSecond.strCode && sFirst.nType == sSecond.nType && sFirst.strName == sSecond.strName &&
           sFirst.strDescription == sSecond.strDescription;
}

inline std::ostream& operator<<(std::ostream& oStream, const tEntry& sEntry)
{
    return oStream << "{" << sEntry.strCode << ", " << sEntry.nType << ", \"" << sEntry.strName << "\", \""
                   << sEntry.strDescription << "\"}";
}

/// The entries of @p pProtocol in order; none for an empty protocol.
inline std::vector<tEntry> Entries(const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    std::vector<tEntry> vecEntries;
    if (!pProtocol)
    {
        return vecEntries;
    }
    pProtocol->GetValidationElements()->ForEach(
        [&](std::shared_ptr<IValidationElementModel>& pElement) -> tResult
        {
            vecEntries.push_back({pElement->GetCode(), static_cast<tInt32>(pElement->GetRejectType()),
                                  pElement->GetName(), pElement->GetDescription()});
            return ERR_NOERROR;
        });
    return vecEntries;
}

inline std::vector<tEntry> Entries(IValidationProtocolModel& oProtocol)
{
    std::vector<tEntry> vecEntries;
    oProtocol.GetValidationElements()->ForEach(
        [&](std::shared_ptr<IValidationElementModel>& pElement) -> tResult
        {
            vecEntries.push_back({pElement->GetCode(), static_cast<tInt32>(pElement->GetRejectType()),
                                  pElement->GetName(), pElement->GetDescription()});
            return ERR_NOERROR;
        });
    return vecEntries;
}

/// The entries of the protocol attached to @p oModel; none without one.
inline std::vector<tEntry> OwnEntries(IModel& oModel)
{
    validation::IValidateableModel* pValidateable = dynamic_cast<validation::IValidateableModel*>(&oModel);
    return pValidateable != nullptr ? Entries(pValidateable->GetValidationProtocol()) : std::vector<tEntry>();
}

/// "<code> <name>" of each entry, for the tests that look at order and names.
inline std::vector<std::string> CodesAndNames(IValidationProtocolModel& oProtocol)
{
    std::vector<std::string> vecLines;
    for (const tEntry& sEntry : Entries(oProtocol))
    {
        vecLines.push_back(sEntry.strCode + " " + sEntry.strName);
    }
    return vecLines;
}

/// A new element of @p pList named @p strName.
template <typename LIST>
auto Add(const LIST& pList, const std::string& strName)
{
    auto pModel = pList->Create()->GetCreateObject();
    pModel->SetName(strName);
    return pModel;
}

/// The object path text of @p oModel.
inline std::string PathOf(IModel& oModel)
{
    return ant::cModelUtil::GetObjectPath(oModel).ToString();
}

/// The manager that GetOrCreate asks, for the lifetime of this object.
class cPublishedValidationManager
{
public:
    cPublishedValidationManager() : m_pManager(std::make_shared<validation::cValidationManager>())
    {
        validation::cValidationUtils::s_pValidationManager = m_pManager;
    }
    ~cPublishedValidationManager() { validation::cValidationUtils::s_pValidationManager.reset(); }
    cPublishedValidationManager(const cPublishedValidationManager&) = delete;
    cPublishedValidationManager& operator=(const cPublishedValidationManager&) = delete;

    std::shared_ptr<validation::cValidationManager> m_pManager;
};

/// The text of a fixture file.
inline std::string FixtureText(const std::string& strName)
{
    std::ifstream oFile(std::string(VEXOMODELVALIDATION_TEST_FILES) + "/" + strName, std::ios::binary);
    std::ostringstream oText;
    oText << oFile.rdbuf();
    return oText.str();
}

/// A fixture file copied into @p oDir; its path there.
inline std::string CopyFixture(const cSessionDir& oDir, const std::string& strName)
{
    return oDir.Write(strName, FixtureText(strName));
}

/**
 * A graph file and its property file, copied from the fixture files (or
 * written from texts) into a temporary directory, loaded and linked by the
 * subgraph and property-set reference creators; the validation manager is
 * published meanwhile.
 */
class cLoadedGraph
{
public:
    explicit cLoadedGraph(const std::string& strGraphText = FixtureText("clean.vexograph"),
                          const std::string& strPropertyText = FixtureText("clean.vexoproperties"))
        : m_pGraphs(std::make_shared<cGraphModelRepository>()),
          m_pProperties(std::make_shared<cPropertiesModelRepository>()),
          m_pReferences(std::make_shared<ant::cReferenceManager>())
    {
        m_oLoaded = m_pGraphs->Load(m_oDir.Write("g.vexograph", strGraphText), false);
        if (m_oLoaded.IsOk())
        {
            m_oLoaded = m_pProperties->Load(m_oDir.Write("g.vexoproperties", strPropertyText), false);
        }
        m_pReferences->AddRepository(
            m_pGraphs,
            {std::make_shared<ant::cSubgraphReferenceCreator>(),
             std::make_shared<ant::cPropertySetReferenceCreator>(m_pProperties, false)},
            {});
        Link();
    }

    tVoid Link() { m_pReferences->LinkAll(); }

    std::shared_ptr<IGraphFileModel> File() { return std::dynamic_pointer_cast<IGraphFileModel>(m_pGraphs->GetModel()); }

    /// The model at @p strPath below the graph file ("F/graphs/main" and so on).
    template <typename T = IModel>
    std::shared_ptr<T> At(const std::string& strPath)
    {
        std::shared_ptr<IModel> pFound;
        m_pGraphs->FindObject(ant::cModelPath(strPath), pFound);
        return std::dynamic_pointer_cast<T>(pFound);
    }

    std::shared_ptr<IGraphModel> Graph(const std::string& strName) { return At<IGraphModel>("F/graphs/" + strName); }
    std::shared_ptr<IStreamingGraphModel> Streaming()
    {
        return At<IStreamingGraphModel>("F/streaming_graphs/Streaming");
    }

    cSessionDir m_oDir;
    cPublishedValidationManager m_oManager;
    std::shared_ptr<cGraphModelRepository> m_pGraphs;
    std::shared_ptr<cPropertiesModelRepository> m_pProperties;
    std::shared_ptr<ant::cReferenceManager> m_pReferences;
    tResult m_oLoaded;
};

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_TEST_VALIDATOR_TEST_SUPPORT_H
