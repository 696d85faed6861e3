// Reads arbitrary bytes as an environment file: through the binding's
// stream overload into an Environment_file and a model tree over it, and
// through the multi-environment repository (file version check, includes,
// macros); walks every tree, edits its lists and saves it. Bad input must
// give an error, never a crash.
#include "model_walk.h"

#include <vexoxmlbinding.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace vexo::model;
using namespace vexo::model::environment;

namespace
{

/// A directory of its own, so that includes find nothing but the input.
const std::string& Directory()
{
    static const std::string s_strDirectory = []
    {
        char aTemplate[] = "/tmp/vexoxmlbinding_environment_fuzz_XXXXXX";
        const char* strPath = ::mkdtemp(aTemplate);
        return std::string(strPath != nullptr ? strPath : "/tmp");
    }();
    return s_strDirectory;
}

tVoid Walk(IModel& oModel, std::size_t nDepth)
{
    fuzz::Walk(oModel, nDepth, 8);
}

tVoid Edit(IEnvironmentFileModel& oFile)
{
    const auto pMacros = oFile.GetMacros();
    if (pMacros->Count() >= 2)
    {
        pMacros->Swap(pMacros->Get(0), pMacros->Get(pMacros->Count() - 1));
    }
    std::shared_ptr<IIncludeModel> pInclude = oFile.GetIncludes()->Get(0);
    if (pInclude)
    {
        oFile.GetIncludes()->Remove(pInclude);
        Walk(*pInclude, 0);
    }
    oFile.GetDocumentation()->Create();
    oFile.SetProperty(4, vexo_util::cVariant("FUZZ_DIR"));
}

/// Wildcards that could reach beyond the input's directory are not searched.
tBool IncludesStayHome(const vexo::xsd::environment::Environment_file& oFile)
{
    for (const auto& oInclude : oFile.getIncludes().getInclude())
    {
        const std::string& strUrl = oInclude.getUrl();
        if (strUrl.find('*') != std::string::npos &&
            (strUrl.find('/') == 0 || strUrl.find("..") != std::string::npos ||
             strUrl.find('$') != std::string::npos || strUrl.find('\\') != std::string::npos))
        {
            return false;
        }
    }
    return true;
}

/// Whether the multi repository may read the input.
tBool ThroughTheBinding(const std::string& strText)
{
    std::unique_ptr<vexo::xsd::environment::Environment_file> pDocument;
    try
    {
        std::istringstream oInput(strText);
        pDocument = vexo::xsd::environment::parseEnvironment_file(oInput, ant::g_nBindingReadFlags);
    }
    catch (const ::xsd::cxx::tree::exception<char>&)
    {
        return true;
    }
    const tBool bHome = IncludesStayHome(*pDocument);
    {
        auto pFile = std::make_shared<cEnvironmentFileModel>(pDocument.get());
        Walk(*pFile, 0);
        Edit(*pFile);
        Walk(*pFile, 0);
    }
    std::ostringstream oOutput;
    vexo::xsd::environment::serializeEnvironment_file(
        oOutput, *pDocument, ant::DefaultNamespaceMap("vexo/xsd/environment"), "UTF-8",
        ant::g_nBindingWriteFlags);
    return bHome;
}

tVoid ThroughTheRepository(const std::uint8_t* pData, std::size_t szSize)
{
    const std::string strInput = Directory() + "/input.vexoenvironment";
    if (!fuzz::WriteInput(strInput, pData, szSize))
    {
        return;
    }
    auto pRepository =
        std::make_shared<cEnvironmentModelRepository::cMultiEnvironmentModelRepository>();
    pRepository->AddFile(strInput.c_str());
    Walk(*pRepository->GetModel(), 0);
    ant::cPathUtil::ResolveMacros("$(FUZZ_DIR)/x");
    pRepository->GetEnvironmentfileList()->GetEnvironmentfiles()->ForEach(
        [](std::shared_ptr<IEnvironmentFileModel>& pFile)
        {
            Edit(*pFile);
            return tResult();
        });
    pRepository->Clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    if (!fuzz::XmlReady())
    {
        return 0;
    }
    if (ThroughTheBinding(std::string(reinterpret_cast<const char*>(pData), szSize)))
    {
        ThroughTheRepository(pData, szSize);
    }
    return 0;
}
