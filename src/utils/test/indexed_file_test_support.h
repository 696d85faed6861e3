// Builds DAT files byte by byte for the header helper's tests: a header in
// either byte order, extension data one after the other, the table last.
#ifndef VEXO_UTIL_TEST_INDEXED_FILE_TEST_SUPPORT_H
#define VEXO_UTIL_TEST_INDEXED_FILE_TEST_SUPPORT_H

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vexo_test
{

/// Stores @p nValue in @p nWidth bytes at @p nOffset; @p nOrder 1 little,
/// 2 big endian.
inline void PutNumber(std::string& strBytes, size_t nOffset, size_t nWidth, uint64_t nValue,
                      int nOrder)
{
    for (size_t i = 0; i < nWidth; ++i)
    {
        const size_t nShift = nOrder == 1 ? i : nWidth - 1 - i;
        strBytes[nOffset + i] = static_cast<char>((nValue >> (8 * nShift)) & 0xFF);
    }
}

inline uint64_t GetNumber(const std::string& strBytes, size_t nOffset, size_t nWidth, int nOrder)
{
    uint64_t nValue = 0;
    for (size_t i = 0; i < nWidth; ++i)
    {
        const size_t nShift = nOrder == 1 ? i : nWidth - 1 - i;
        nValue |= static_cast<uint64_t>(static_cast<unsigned char>(strBytes[nOffset + i]))
                  << (8 * nShift);
    }
    return nValue;
}

struct tTestHeader
{
    int nOrder = 1;
    uint32_t nVersion = 0x301;
    int32_t nExtensionCount = 0;
    uint64_t nExtensionOffset = 2048;
    uint64_t nDataSize = 0;
    uint64_t nFileTime = 0;
    std::string strDescription;
};

/// A 2048-byte header; bytes not named in @p sHeader are 0.
inline std::string MakeHeader(const tTestHeader& sHeader)
{
    std::string strBytes(2048, '\0');
    std::memcpy(&strBytes[0], "IFHD", 4);
    PutNumber(strBytes, 4, 4, sHeader.nVersion, sHeader.nOrder);
    PutNumber(strBytes, 12, 4, static_cast<uint32_t>(sHeader.nExtensionCount), sHeader.nOrder);
    PutNumber(strBytes, 16, 8, sHeader.nExtensionOffset, sHeader.nOrder);
    PutNumber(strBytes, 32, 8, sHeader.nDataSize, sHeader.nOrder);
    PutNumber(strBytes, 64, 8, sHeader.nFileTime, sHeader.nOrder);
    strBytes[72] = static_cast<char>(sHeader.nOrder);
    strBytes.replace(136, sHeader.strDescription.size(), sHeader.strDescription);
    return strBytes;
}

struct tTestExtension
{
    std::string strIdentifier;
    std::string strData;
};

/// One 512-byte extension record.
inline std::string MakeExtensionRecord(const std::string& strIdentifier, uint64_t nPos,
                                       uint64_t nSize, int nOrder)
{
    std::string strRecord(512, '\0');
    strRecord.replace(0, strIdentifier.size(), strIdentifier);
    PutNumber(strRecord, 400, 8, nPos, nOrder);
    PutNumber(strRecord, 408, 8, nSize, nOrder);
    return strRecord;
}

/// A whole file: header, the extensions' data in order, then the table.
inline std::string MakeDatFile(tTestHeader sHeader,
                               const std::vector<tTestExtension>& vecExtensions)
{
    std::string strData;
    std::string strTable;
    for (const tTestExtension& sExtension : vecExtensions)
    {
        strTable += MakeExtensionRecord(sExtension.strIdentifier, 2048 + strData.size(),
                                        sExtension.strData.size(), sHeader.nOrder);
        strData += sExtension.strData;
    }
    sHeader.nExtensionCount = static_cast<int32_t>(vecExtensions.size());
    sHeader.nExtensionOffset = 2048 + strData.size();
    return MakeHeader(sHeader) + strData + strTable;
}

} // namespace vexo_test

#endif // VEXO_UTIL_TEST_INDEXED_FILE_TEST_SUPPORT_H
