// Feeds arbitrary bytes as a DAT file to the header helper's readers and to
// the extension writer. The helpers read only from files, so each input is
// written into one temporary file that lives for the whole run.
#include <vexo_util/file/indexed_file_helper.h>
#include <vexo_util/std/log.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

using namespace vexo_util;

namespace
{

struct tScratchFile
{
    tScratchFile()
    {
        char aName[] = "/tmp/vexo_indexed_file_fuzz_XXXXXX";
        hFile = ::mkstemp(aName);
        if (hFile < 0)
        {
            std::abort();
        }
        strName = aName;
        // Logged refusals would only slow the run down.
        log::set_logger(log::logger());
    }
    ~tScratchFile()
    {
        ::close(hFile);
        ::unlink(strName.c_str());
    }

    void Fill(const uint8_t* pData, size_t nSize)
    {
        if (::ftruncate(hFile, 0) != 0 || (nSize > 0 && ::pwrite(hFile, pData, nSize, 0) != static_cast<ssize_t>(nSize)))
        {
            std::abort();
        }
    }

    int hFile;
    std::string strName;
};

void ConvertRecords(const uint8_t* pData, size_t nSize)
{
    if (nSize < sizeof(IIndexedFile::tagFileHeader) + 64)
    {
        return;
    }
    IIndexedFile::tagFileHeader sHeader;
    std::memcpy(&sHeader, pData, sizeof(sHeader));
    cIndexedFileHelper::Stream2FileHeader(&sHeader);
    IIndexedFile::tagChunkRef sChunkRef;
    std::memcpy(&sChunkRef, pData + sizeof(sHeader), sizeof(sChunkRef));
    cIndexedFileHelper::Stream2ChunkRef(&sHeader, &sChunkRef);
    tDateTime sDateTime;
    GetDateTime(sHeader, &sDateTime);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static tScratchFile oScratch;
    oScratch.Fill(pData, nSize);
    const cString strFile(oScratch.strName.c_str());

    ConvertRecords(pData, nSize);
    cIndexedFileHelper::IsVEXODatfile(strFile);
    IIndexedFile::tagFileHeader sHeader;
    cIndexedFileHelper::GetHeader(strFile, &sHeader);

    cString strInfo;
    cStringList lstExtensions;
    cIndexedFileHelper::QueryFileInfo(strFile, strInfo, lstExtensions);
    for (tSize i = 0; i < lstExtensions.GetItemCount() && i < 4; ++i)
    {
        IIndexedFile::tagFileExtension sExtension;
        tVoid* pExtensionData = nullptr;
        cIndexedFileHelper::GetExtension(strFile, lstExtensions[i], &sExtension, &pExtensionData);
        delete[] static_cast<tUInt8*>(pExtensionData);
    }

    // Grow the first extension (moving what follows) and append a new one.
    static const tUInt8 aNewData[300] = {};
    IIndexedFile::tagFileExtension sNew;
    std::memset(&sNew, 0, sizeof(sNew));
    sNew.ui64DataSize = nSize > 0 ? 1 + pData[0] : 1;
    if (lstExtensions.GetItemCount() > 0)
    {
        std::strncpy(sNew.strIdentifier, lstExtensions[0].GetPtr(), sizeof(sNew.strIdentifier) - 1);
        cIndexedFileHelper::WriteExtension(strFile, &sNew, aNewData);
    }
    std::strcpy(sNew.strIdentifier, "fuzz");
    cIndexedFileHelper::WriteExtension(strFile, &sNew, aNewData);

    // What the writer left must read back without harm.
    lstExtensions.Clear();
    cIndexedFileHelper::QueryFileInfo(strFile, strInfo, lstExtensions);
    IIndexedFile::tagFileExtension sExtension;
    tVoid* pExtensionData = nullptr;
    cIndexedFileHelper::GetExtension(strFile, "fuzz", &sExtension, &pExtensionData);
    delete[] static_cast<tUInt8*>(pExtensionData);
    return 0;
}
