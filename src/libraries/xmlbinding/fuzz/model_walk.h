// What the fuzz targets of the configuration files share: Xerces-C set up
// once with the log silenced, and the walk of a model tree that reads every
// property (and one index beyond), the object name and the hash of every
// model down to a depth, and the input written to a file for a repository.
#ifndef VEXOXMLBINDING_FUZZ_MODEL_WALK_H
#define VEXOXMLBINDING_FUZZ_MODEL_WALK_H

#include <vexomodel.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace fuzz
{

/// True once Xerces-C is ready; the log stays silent.
inline tBool XmlReady()
{
    static const tBool s_bReady = []
    {
        vexo_util::log::set_logger(nullptr);
        return !ant::InitializeXmlPlatform().IsFailed();
    }();
    return s_bReady;
}

/// The input as the file @p strPath; false when it cannot be written.
inline tBool WriteInput(const std::string& strPath, const std::uint8_t* pData, std::size_t szSize)
{
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (pFile == nullptr)
    {
        return false;
    }
    const tBool bWritten = szSize == 0 || std::fwrite(pData, 1, szSize, pFile) == szSize;
    return std::fclose(pFile) == 0 && bWritten;
}

inline tVoid Walk(IModel& oModel, std::size_t nDepth, std::size_t nMaxDepth)
{
    for (tUInt32 ui32Index = 0; ui32Index <= oModel.CountProperties(); ++ui32Index)
    {
        vexo_util::cVariant oValue;
        oModel.GetProperty(ui32Index, oValue);
    }
    oModel.GetObjectName();
    oModel.GetHash();
    if (nDepth > nMaxDepth)
    {
        return;
    }
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            Walk(*pChild, nDepth + 1, nMaxDepth);
            return tResult();
        },
        true);
}

} // namespace fuzz
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_FUZZ_MODEL_WALK_H
