// Sample log entries read from arbitrary bytes, one after the other until
// the bytes end: each read succeeds or fails with a result, the counter
// never passes the bytes, and an entry read whole writes back to the very
// bytes it came from (unless its data were too large to keep) and prints.
#include <vexostreaming3/samplelogentry.h>

#include <vexo_dava/memory_stream.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using vexo::dava::ant::cStream;
using vexo::streaming::ant::cSampleLogEntry;

namespace
{

/// Keeps what is written.
class cByteSink : public vexo::dava::catwo::object<vexo::dava::ant::IOutputStream>
{
public:
    tResult Write(const tVoid* pBuffer, tSize szSize, tSize* pWritten) override
    {
        const auto* pBytes = static_cast<const std::uint8_t*>(pBuffer);
        m_vecBytes.insert(m_vecBytes.end(), pBytes, pBytes + szSize);
        if (pWritten != nullptr)
        {
            *pWritten = szSize;
        }
        return ERR_NOERROR;
    }

    std::vector<std::uint8_t> m_vecBytes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    std::vector<std::uint8_t> vecBytes(pData, pData + szSize);
    cStream oInput(cStream::INPUT_STREAM, 0, 0);
    if (szSize == 0 || oInput.AttachReference(vecBytes.data(), szSize).IsFailed())
    {
        return 0;
    }
    std::size_t szOffset = 0;
    while (szOffset < szSize)
    {
        cSampleLogEntry oEntry;
        tSize szRead = 0;
        const tResult oResult = oEntry.FromStream(oInput, szRead);
        if (szOffset + szRead > szSize)
        {
            std::abort();
        }
        if (oResult.IsFailed())
        {
            break;
        }
        const tSize szData = oEntry.GetEntry().szAdditionalDataSize;
        if (szRead == 36 + szData)
        {
            cByteSink oOutput;
            tSize szWritten = 0;
            if (oEntry.ToStream(oOutput, szWritten).IsFailed() || szWritten != szRead ||
                oOutput.m_vecBytes.size() != szRead ||
                std::memcmp(oOutput.m_vecBytes.data(), vecBytes.data() + szOffset, szRead) != 0)
            {
                std::abort();
            }
        }
        vexo_util::cString strText;
        oEntry.ToString("fuzz", strText, nullptr, "");
        oEntry.ToString("fuzz", strText, nullptr, ";");
        szOffset += szRead;
        if (szRead == 0)
        {
            break;
        }
    }
    return 0;
}
