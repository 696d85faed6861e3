// Loads arbitrary bytes as a file of the test kind (file-version check
// included), then walks, hashes and exports what loaded. Bad input must give
// an error result, never a crash.
#include <vexomodel_testing/test_file_kind.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace vexo::model;

namespace
{

const std::string& InputPath()
{
    static const std::string s_strPath = "/tmp/vexomodel_load_fuzz_" + std::to_string(::getpid()) + ".vexotest";
    return s_strPath;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    static const bool s_bQuiet = []
    {
        vexo_util::log::set_logger(nullptr);
        return true;
    }();
    (void)s_bQuiet;
    std::FILE* pFile = std::fopen(InputPath().c_str(), "wb");
    if (pFile == nullptr)
    {
        return 0;
    }
    if (szSize > 0)
    {
        std::fwrite(pData, 1, szSize, pFile);
    }
    std::fclose(pFile);

    for (const bool bAcceptMismatch : {false, true})
    {
        auto pRepository = std::make_shared<test::cTestModelRepository>();
        const tResult oResult = pRepository->Load(InputPath(), bAcceptMismatch);
        if (oResult.IsFailed())
        {
            const tInt32 nCode = oResult.GetErrorCode().value;
            if (nCode != ERR_FAILED.error_code && nCode != ERR_INVALID_VERSION.error_code &&
                nCode != ERR_OUT_OF_RANGE.error_code && nCode != ERR_POINTER.error_code)
            {
                std::abort();
            }
            continue;
        }
        std::shared_ptr<IModel> pRoot = pRepository->GetModel();
        if (!pRoot)
        {
            std::abort();
        }
        pRoot->GetHash();
        ant::cModelUtil::TraversModelTree(pRoot, [](std::shared_ptr<IModel>& pModel) { pModel->GetHash(); return tResult(ERR_NOERROR); }, -1);
        try
        {
            dynamic_cast<ISerializableModel&>(*pRoot).Serialize({});
        }
        catch (const tResult&)
        {
            // Invalid UTF-8 or colliding names: an error, as it should be.
        }
    }
    std::remove(InputPath().c_str());
    return 0;
}
