// Reads arbitrary bytes as a plug-in description file through the binding's
// stream overload into a Plugindescription and a model tree over it; walks
// the tree, edits its lists (swap, remove, clear, create, add across lists),
// writes one input-chosen value (text, integer, boolean or empty) into one
// index of every model, hashing before and after, and saves the document. Then the bytes as a file
// go through the repository: Load, Save, Load, Save; both saves must be byte-equal and both roots
// hash the same. Bad input must give an error, never a crash.
// Last the file joins a collection beside two fixed descriptions (the
// second of the same file name, so the two pair): every class and interface
// identifier in it goes through the lookups, each of which must end, and no
// dependency list may hold a service twice.
#include "model_walk.h"

#include <vexoxmlbinding.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <set>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vexo::model;

namespace
{

tVoid Walk(IModel& oModel, std::size_t nDepth)
{
    fuzz::Walk(oModel, nDepth, 12);
}

/// Swaps the first and last entry, removes the first, walks the removed one.
tVoid Shuffle(ant::IModelEventObjectList& oList)
{
    if (oList.Count() >= 2)
    {
        oList.SwapModel(oList.GetModel(0), oList.GetModel(oList.Count() - 1));
    }
    std::shared_ptr<IModel> pFirst = oList.GetModel(0);
    if (pFirst)
    {
        oList.RemoveModel(pFirst);
        Walk(*pFirst, 0);
    }
}

tVoid Edit(cPlugindescriptionModel& oRoot)
{
    const auto pFilter = oRoot.GetFilterDescriptions()->Get(0);
    if (pFilter)
    {
        Shuffle(*pFilter->GetPinSetDescription()->GetRunnerDescriptions());
        Shuffle(*pFilter->GetPinSetDescription()->GetPinDescriptions());
        oRoot.GetStreamingSinkDescriptions()->Add(pFilter);
    }
    const auto pService = oRoot.GetServiceDescriptions()->Get(0);
    if (pService)
    {
        Shuffle(*pService->GetPropertySetDescription()->GetPropertyDescriptions());
        pService->GetProvidedInterfaces()->Create();
    }
    Shuffle(*oRoot.GetServiceDescriptions());
    Shuffle(*oRoot.GetFilterDescriptions());
    Shuffle(*oRoot.GetPlatformDependencies());
    oRoot.GetVersions()->Clear();
    oRoot.GetPlatformDependencies()->Create();
}

/// Picks the index and the kind of value for each model from the input.
class cWriter
{
public:
    cWriter(const std::uint8_t* pData, std::size_t szSize) : m_pData(pData), m_szSize(szSize) {}

    tVoid Write(IModel& oModel, std::size_t nDepth)
    {
        const tUInt32 ui32Choice = Next();
        const tUInt32 ui32Index = ui32Choice % (oModel.CountProperties() + 1);
        oModel.GetHash();
        oModel.SetProperty(ui32Index, Value(ui32Choice >> 8));
        oModel.GetHash();
        if (nDepth > 12)
        {
            return;
        }
        oModel.ForEachChild(
            [&](std::shared_ptr<IModel>& pChild)
            {
                Write(*pChild, nDepth + 1);
                return tResult();
            },
            false);
    }

private:
    tUInt32 Next()
    {
        tUInt32 ui32Value = 0;
        for (int nByte = 0; nByte < 4 && m_szSize > 0; ++nByte)
        {
            ui32Value = (ui32Value << 8) | m_pData[m_szAt % m_szSize];
            ++m_szAt;
        }
        return ui32Value;
    }

    vexo_util::cVariant Value(tUInt32 ui32Choice)
    {
        switch (ui32Choice % 4)
        {
        case 0:
        {
            const std::size_t szLength = m_szSize == 0 ? 0 : (ui32Choice >> 2) % 16;
            std::string strText;
            for (std::size_t szIndex = 0; szIndex < szLength; ++szIndex)
            {
                strText.push_back(static_cast<char>(m_pData[(m_szAt + szIndex) % m_szSize]));
            }
            return ant::TextValue(strText);
        }
        case 1:
            return vexo_util::cVariant(static_cast<tInt32>(Next()));
        case 2:
            return vexo_util::cVariant((ui32Choice & 4) != 0);
        default:
            return vexo_util::cVariant();
        }
    }

    const std::uint8_t* m_pData;
    std::size_t m_szSize;
    std::size_t m_szAt = 0;
};

std::string ReadAll(const std::string& strPath)
{
    std::ifstream oFile(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

/// Load, Save, Load, Save of the bytes as a file: what one save wrote, the
/// next load and save give again.
tVoid RoundTrip(const std::uint8_t* pData, std::size_t szSize)
{
    const std::string strInput =
        "/tmp/vexoxmlbinding_fuzz_" + std::to_string(::getpid()) + ".plugindescription";
    const std::string strFirst = strInput + ".first";
    const std::string strSecond = strInput + ".second";
    if (!fuzz::WriteInput(strInput, pData, szSize))
    {
        return;
    }
    auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    if (pRepository->Load(strInput, true).IsOk() && pRepository->Save(strFirst).IsOk())
    {
        const std::size_t nFirst = pRepository->GetModel()->GetHash();
        auto pAgain = std::make_shared<cPlugindescriptionModelRepository>();
        if (pAgain->Load(strFirst, true).IsFailed() || pAgain->Save(strSecond).IsFailed() ||
            ReadAll(strFirst) != ReadAll(strSecond) || pAgain->GetModel()->GetHash() != nFirst)
        {
            std::abort();
        }
    }
    std::remove(strInput.c_str());
    std::remove(strFirst.c_str());
    std::remove(strSecond.c_str());
}

namespace xsdpd = vexo::xsd::plugindescription;
typedef cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository tCollection;

xsdpd::Service_description Service(const std::string& strCid,
                                   const std::vector<std::string>& vecProvides,
                                   const std::vector<std::string>& vecRequires)
{
    xsdpd::Service_description oService = cServiceDescriptionModelHelper::CreateEmptyDataObject();
    oService.setName(strCid);
    for (const std::string& strIid : vecProvides)
    {
        oService.getProvided_interfaces().getInterface_description().push_back(
            xsdpd::Interface_description(strIid));
    }
    for (const std::string& strIid : vecRequires)
    {
        oService.getRequired_interfaces().getInterface_description().push_back(
            xsdpd::Interface_description(strIid));
    }
    return oService;
}

/// A fixed description of services that provide and need the identifiers
/// the seeds use, themselves and each other included.
std::string FixedText(const std::string& strPrefix)
{
    xsdpd::Plugindescription oDocument = cPlugindescriptionModelHelper::CreateEmptyDataObject();
    oDocument.setName(strPrefix);
    auto& oServices = oDocument.getService_descriptions().getService_description();
    oServices.push_back(Service(strPrefix + "_self.cid", {"fuzz_a.iid"}, {"fuzz_a.iid"}));
    oServices.push_back(Service(strPrefix + "_x.cid", {"fuzz_b.iid"}, {"fuzz_c.iid"}));
    oServices.push_back(
        Service(strPrefix + "_y.cid", {"fuzz_c.iid"}, {"fuzz_b.iid", "fuzz_a.iid"}));
    oServices.push_back(Service("demo.service.cid", {"fuzz_d.iid"}, {"fuzz_e.iid"}));
    std::ostringstream oOutput;
    xsdpd::serializePlugindescription(oOutput, oDocument,
                                      ant::DefaultNamespaceMap("vexo/xsd/plugindescription"),
                                      "UTF-8", ant::g_nBindingWriteFlags);
    return oOutput.str();
}

/// The directories r/ and d/ of this process, d/ holding the fixed
/// descriptions; removed again after each input.
std::string FuzzDirectory()
{
    static const std::string s_strFixed = FixedText("fixed");
    static const std::string s_strPaired = FixedText("paired");
    const std::string strDirectory =
        "/tmp/vexoxmlbinding_fuzz_collection_" + std::to_string(::getpid());
    std::error_code oError;
    std::filesystem::create_directories(strDirectory + "/r", oError);
    std::filesystem::create_directories(strDirectory + "/d", oError);
    std::ofstream(strDirectory + "/d/fixed.plugindescription") << s_strFixed;
    std::ofstream(strDirectory + "/d/fuzzed.plugindescription") << s_strPaired;
    return strDirectory;
}

tVoid CollectIids(const std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>& pList,
                  std::set<std::string>& setIids)
{
    pList->ForEach(
        [&](std::shared_ptr<IInterfaceDescriptionModel>& pInterface)
        {
            setIids.insert(pInterface->GetIid());
            return tResult();
        });
}

template <typename I>
tVoid CollectIdentifiers(const std::shared_ptr<ant::IEventObjectList<I>>& pList,
                         std::set<std::string>& setCids, std::set<std::string>& setIids)
{
    pList->ForEach(
        [&](std::shared_ptr<I>& pComponent)
        {
            setCids.insert(pComponent->GetName());
            CollectIids(pComponent->GetProvidedInterfaces(), setIids);
            CollectIids(pComponent->GetRequiredInterfaces(), setIids);
            CollectIids(pComponent->GetRequiredOptionalInterfaces(), setIids);
            return tResult();
        });
}

/// The file in a collection beside the fixed descriptions, and the lookups
/// for every identifier of all three.
tVoid Lookups(const std::uint8_t* pData, std::size_t szSize)
{
    const std::string strDirectory = FuzzDirectory();
    const std::string strInput = strDirectory + "/r/fuzzed.plugindescription";
    std::error_code oError;
    if (!fuzz::WriteInput(strInput, pData, szSize))
    {
        std::filesystem::remove_all(strDirectory, oError);
        return;
    }
    tCollection oCollection;
    oCollection.AddFile((strDirectory + "/d/fixed.plugindescription").c_str());
    oCollection.AddFile(strInput.c_str());
    oCollection.AddFile((strDirectory + "/d/fuzzed.plugindescription").c_str());
    std::set<std::string> setCids;
    std::set<std::string> setIids;
    oCollection.GetEnvironmentfileList()->GetPlugindescriptions()->ForEach(
        [&](std::shared_ptr<IPlugindescriptionModel>& pDescription)
        {
            for (const auto& pRoot : {pDescription, pDescription->GetOtherBuildType()})
            {
                if (!pRoot)
                {
                    continue;
                }
                CollectIdentifiers(pRoot->GetServiceDescriptions(), setCids, setIids);
                CollectIdentifiers(pRoot->GetFilterDescriptions(), setCids, setIids);
                CollectIdentifiers(pRoot->GetActiverunnerDescriptions(), setCids, setIids);
                CollectIdentifiers(pRoot->GetSamplestreamDescriptions(), setCids, setIids);
                CollectIdentifiers(pRoot->GetBindingproxyDescriptions(), setCids, setIids);
                CollectIdentifiers(pRoot->GetStreamingSinkDescriptions(), setCids, setIids);
                CollectIdentifiers(pRoot->GetStreamingSourceDescriptions(), setCids, setIids);
            }
            return tResult();
        });
    for (const std::string& strCid : setCids)
    {
        std::shared_ptr<IModel> pElement;
        oCollection.FindElementDescriptionByCID(strCid, pElement);
        std::shared_ptr<IPlugindescriptionModel> pPlugin;
        oCollection.FindPluginByCID(strCid, pPlugin);
        std::shared_ptr<IServiceDescriptionModel> pService;
        oCollection.FindServiceByCID(strCid, pService);
        std::shared_ptr<IGraphObjectDescriptionModel> pFilter;
        oCollection.FindGraphObjectByCID(strCid, pFilter);
        tCollection::tServiceList lstServices;
        oCollection.FindAllDependenciesRecursive(strCid, lstServices);
        std::set<IServiceDescriptionModel*> setSeen;
        for (const auto& pNeeded : lstServices)
        {
            if (!setSeen.insert(pNeeded.get()).second)
            {
                std::abort();
            }
        }
    }
    for (const std::string& strIid : setIids)
    {
        tCollection::tServiceList lstServices;
        oCollection.FindServicesByProvidedIID(strIid, lstServices);
    }
    oCollection.Clear();
    std::filesystem::remove_all(strDirectory, oError);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    if (!fuzz::XmlReady())
    {
        return 0;
    }
    RoundTrip(pData, szSize);
    Lookups(pData, szSize);
    std::unique_ptr<vexo::xsd::plugindescription::Plugindescription> pDocument;
    try
    {
        std::istringstream oInput(std::string(reinterpret_cast<const char*>(pData), szSize));
        pDocument =
            vexo::xsd::plugindescription::parsePlugindescription(oInput, ant::g_nBindingReadFlags);
    }
    catch (const ::xsd::cxx::tree::exception<char>&)
    {
        return 0;
    }
    {
        auto pRoot = std::make_shared<cPlugindescriptionModel>(pDocument.get());
        Walk(*pRoot, 0);
        Edit(*pRoot);
        Walk(*pRoot, 0);
        cWriter(pData, szSize).Write(*pRoot, 0);
        Walk(*pRoot, 0);
    }
    std::ostringstream oOutput;
    vexo::xsd::plugindescription::serializePlugindescription(
        oOutput, *pDocument, ant::DefaultNamespaceMap("vexo/xsd/plugindescription"), "UTF-8",
        ant::g_nBindingWriteFlags);
    return 0;
}
