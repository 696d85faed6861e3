// Reads arbitrary bytes as a graph file and a property file (split at the
// first zero byte), loads both through their repositories, links subgraphs
// and property sets, and validates them with every validator in the order
// of the model start-up: once with the walk that stops at the finding
// limit, once element by element. Bad input must give findings or errors,
// never a crash or a hang.
#include <vexomodelvalidation.h>

#include <vexoxmlbinding/references/property_set_reference_creator.h>
#include <vexoxmlbinding/references/subgraph_reference_creator.h>
#include <vexoxmlbinding/vexoxsdgraph/model/modelrepository_graph_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/modelrepository_properties_model.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

using namespace vexo::model;

namespace
{

/// A directory of this process for the two files, removed at exit.
class cScratchDirectory
{
public:
    cScratchDirectory()
    {
        char aTemplate[] = "/tmp/vexomodelvalidation_fuzz_XXXXXX";
        const char* strPath = ::mkdtemp(aTemplate);
        m_strPath = strPath != nullptr ? strPath : "";
    }
    ~cScratchDirectory()
    {
        std::error_code oError;
        if (!m_strPath.empty())
        {
            std::filesystem::remove_all(m_strPath, oError);
        }
    }
    tBool IsValid() const { return !m_strPath.empty(); }
    std::string Write(const std::string& strName, const std::string& strText) const
    {
        const std::string strFile = m_strPath + "/" + strName;
        std::ofstream oFile(strFile, std::ios::binary | std::ios::trunc);
        oFile << strText;
        return strFile;
    }

private:
    std::string m_strPath;
};

std::shared_ptr<validation::cValidationManager> MakeManager()
{
    auto pManager = std::make_shared<validation::cValidationManager>();
    pManager->Add(std::make_shared<validation::cCleanupValidator>());
    pManager->Add(std::make_shared<ant::cUniqueNameValidator>());
    pManager->Add(std::make_shared<ant::cConnectionValidator>());
    pManager->Add(std::make_shared<ant::cSubGraphValidator>());
    pManager->Add(std::make_shared<ant::cStreamingGraphValidator>());
    pManager->Add(std::make_shared<giant::cUniqueGraphItemValidator>());
    pManager->Add(std::make_shared<joker::cPropertyLinkValidator>());
    pManager->Add(std::make_shared<cNamingConflictValidator>());
    pManager->Add(std::make_shared<lucky::cPropertyRangeValidator>());
    pManager->Add(std::make_shared<ant::cPlugindescriptionValidator>());
    pManager->Add(std::make_shared<ant::cPluginValidator>());
    return pManager;
}

/// Every element of @p oRoot validated on its own; the protocol is emptied
/// now and then so that it stays small.
tVoid ValidateEach(validation::cValidationManager& oManager, IModel& oRoot)
{
    cValidationProtocolModel oProtocol;
    ant::cModelUtil::TraversModelTree(
        oRoot,
        [&](IModel& oModel) -> tResult
        {
            oManager.Validate(oModel, oProtocol);
            if (oProtocol.GetValidationElements()->Count() > 100)
            {
                oProtocol.Clear();
            }
            return ERR_NOERROR;
        },
        -1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    static const cScratchDirectory s_oDirectory;
    static const bool s_bReady = []
    {
        vexo_util::log::set_logger(nullptr);
        return !ant::InitializeXmlPlatform().IsFailed();
    }();
    if (!s_bReady || !s_oDirectory.IsValid())
    {
        return 0;
    }
    const std::string strInput(reinterpret_cast<const char*>(pData), szSize);
    const std::size_t nSplit = strInput.find('\0');
    const std::string strGraph = strInput.substr(0, nSplit);
    const std::string strProperties = nSplit == std::string::npos ? std::string() : strInput.substr(nSplit + 1);

    const std::shared_ptr<validation::cValidationManager> pManager = MakeManager();
    validation::cValidationUtils::s_pValidationManager = pManager;
    auto pGraphs = std::make_shared<cGraphModelRepository>();
    auto pProperties = std::make_shared<cPropertiesModelRepository>();
    if (pGraphs->Load(s_oDirectory.Write("f.vexograph", strGraph), true).IsFailed())
    {
        pGraphs->Clear();
    }
    if (pProperties->Load(s_oDirectory.Write("f.vexoproperties", strProperties), true).IsFailed())
    {
        pProperties->Clear();
    }
    ant::cReferenceManager oReferences;
    oReferences.AddRepository(pGraphs,
                              {std::make_shared<ant::cSubgraphReferenceCreator>(),
                               std::make_shared<ant::cPropertySetReferenceCreator>(pProperties, false)},
                              {});
    oReferences.LinkAll();
    for (const std::shared_ptr<IModel>& pRoot : {pGraphs->GetModel(), pProperties->GetModel()})
    {
        if (pRoot)
        {
            cValidationProtocolModel oProtocol;
            pManager->ValidateRecursive(*pRoot, oProtocol);
            ValidateEach(*pManager, *pRoot);
        }
    }
    validation::cValidationUtils::s_pValidationManager.reset();
    return 0;
}
