// The extensions of a finished DAT file, read back with the container
// reader, for the tests of what the companions write into recordings.
//
//     for (const vexo_recorder_test::tReadExtension& oExtension :
//          vexo_recorder_test::ReadExtensions(strPath)) ...
#ifndef VEXORECORDER_TEST_SUPPORT_DAT_EXTENSIONS_H
#define VEXORECORDER_TEST_SUPPORT_DAT_EXTENSIONS_H

#include <ifhd/v500/indexed_file_reader.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vexo_recorder_test
{

struct tReadExtension
{
    std::string strName;
    uint32_t nUserValue1;
    uint32_t nUserValue2;
    uint32_t nUserValue3;
    uint64_t nDataPosition;
    std::string strData;
};

/// In the order of the file's extension table.
inline std::vector<tReadExtension> ReadExtensions(const std::string& strPath)
{
    std::vector<tReadExtension> vecExtensions;
    ifhd::v500::IndexedFileReader oReader;
    oReader.open(strPath, -1, 0);
    for (uint32_t nIndex = 0; nIndex < oReader.getExtensionCount(); ++nIndex)
    {
        ifhd::v201_v301::FileExtension* pRecord = nullptr;
        void* pData = nullptr;
        oReader.getExtension(nIndex, &pRecord, &pData);
        const char* pBytes = static_cast<const char*>(pData);
        vecExtensions.push_back(
            {pRecord->name, pRecord->first_identifier, pRecord->second_identifier,
             pRecord->third_identifier, pRecord->data_position,
             pBytes != nullptr ? std::string(pBytes, pRecord->data_size) : std::string()});
    }
    return vecExtensions;
}

/// The extension named @p strName; null when there is none.
inline const tReadExtension* FindExtension(const std::vector<tReadExtension>& vecExtensions,
                                           const std::string& strName)
{
    for (const tReadExtension& oExtension : vecExtensions)
    {
        if (oExtension.strName == strName)
        {
            return &oExtension;
        }
    }
    return nullptr;
}

} // namespace vexo_recorder_test

#endif // VEXORECORDER_TEST_SUPPORT_DAT_EXTENSIONS_H
