// Fuzzes the description merge: the bytes are a merge file, loaded through
// the repository and merged with the generator's handlers into a fresh
// load of the example plug-in's description, which is then saved and loaded
// again. Bad input must end in a failed result, never in a crash; a merge
// never adds or removes a component; what is saved loads again.
#include "description_merge.h"

#include <vexoxmlbinding.h>

#include <vexo_util/std/log.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{

using namespace vexo::model;

std::shared_ptr<IPlugindescriptionModel>
root_of(const std::shared_ptr<cPlugindescriptionModelRepository>& pRepository)
{
    return std::dynamic_pointer_cast<IPlugindescriptionModel>(pRepository->GetModel());
}

template <typename T>
std::size_t count(const std::shared_ptr<ant::IEventObjectList<T>>& pList)
{
    return pList ? pList->Count() : 0;
}

std::vector<std::size_t> components_of(IPlugindescriptionModel& oRoot)
{
    return {
        count(oRoot.GetFilterDescriptions()),         count(oRoot.GetServiceDescriptions()),
        count(oRoot.GetActiverunnerDescriptions()),   count(oRoot.GetSamplestreamDescriptions()),
        count(oRoot.GetBindingproxyDescriptions()),   count(oRoot.GetStreamingSinkDescriptions()),
        count(oRoot.GetStreamingSourceDescriptions())};
}

/// Files of this process below the temporary folder, removed at the end.
struct tFiles
{
    std::string strFolder =
        "/tmp/vexoplugindescriptiongenerator_merge_fuzz_" + std::to_string(::getpid());
    std::string strInput = strFolder + ".merge.plugindescription";
    std::string strOutput = strFolder + ".merged.plugindescription";
    ~tFiles()
    {
        std::remove(strInput.c_str());
        std::remove(strOutput.c_str());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    // The merge logs failed property copies: quiet for the fuzzer.
    static const bool s_bQuiet = []
    {
        vexo_util::log::set_logger(nullptr);
        return true;
    }();
    (void)s_bQuiet;
    const tFiles oFiles;
    {
        std::ofstream oInput(oFiles.strInput, std::ios::binary | std::ios::trunc);
        oInput.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(szSize));
        if (!oInput)
        {
            return 0;
        }
    }
    auto pMerge = std::make_shared<cPlugindescriptionModelRepository>();
    if (pMerge->Load(oFiles.strInput, false).IsFailed() || !root_of(pMerge))
    {
        return 0;
    }
    auto pTarget = std::make_shared<cPlugindescriptionModelRepository>();
    if (pTarget->Load(EXAMPLE_DESCRIPTION, false).IsFailed() || !root_of(pTarget))
    {
        std::abort();
    }
    const std::vector<std::size_t> vecBefore = components_of(*root_of(pTarget));
    plugin_description_generator::make_description_merger()->Merge(pMerge->GetModel(),
                                                                   pTarget->GetModel());
    if (components_of(*root_of(pTarget)) != vecBefore)
    {
        std::abort();
    }
    // A merged text that is no valid UTF-8 is refused by the save.
    if (pTarget->Save(oFiles.strOutput).IsOk())
    {
        auto pAgain = std::make_shared<cPlugindescriptionModelRepository>();
        if (pAgain->Load(oFiles.strOutput, false).IsFailed() ||
            components_of(*root_of(pAgain)) != vecBefore)
        {
            std::abort();
        }
    }
    return 0;
}
