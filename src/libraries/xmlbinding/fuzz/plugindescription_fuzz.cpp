// Reads arbitrary bytes as a plug-in description file through the binding's
// stream overload into a Plugindescription and a model tree over it; walks
// the tree, edits its lists (swap, remove, clear, create, add across lists),
// writes one input-chosen value (text, integer, boolean or empty) into one
// index of every model, hashing before and after, and saves the document. Then the bytes as a file
// go through the repository: Load, Save, Load, Save; both saves must be byte-equal and both roots
// hash the same. Bad input must give an error, never a crash.
#include "model_walk.h"

#include <vexoxmlbinding.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    if (!fuzz::XmlReady())
    {
        return 0;
    }
    RoundTrip(pData, szSize);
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
