// The byte forms of sample-log entry lists, of the names of handles and
// threads and of sample-log traces, each read from the same arbitrary
// bytes: every read succeeds or fails with a result, the counters never
// pass the bytes, a failed list read leaves the list as it was, and a list
// or trace read whole writes back to the very bytes it came from.
#include <vexostreaming3/samplelogentrylist.h>
#include <vexostreaming3/samplelogkernelinfolist.h>
#include <vexostreaming3/samplelogtrace.h>

#include <vexo_dava/memory_stream.h>
#include <vexo_dava/object.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using vexo::dava::ant::cStream;
using vexo::streaming::ant::cSampleLogEntryList;
using vexo::streaming::ant::cSampleLogKernelInfoList;
using vexo::streaming::ant::cSampleLogTrace;

namespace
{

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

/// Fails when the object's byte form differs from the first @p szRead
/// input bytes (the version byte may differ: any is read as version 1).
template <typename T>
void expect_same_bytes(const T& oObject, const std::vector<std::uint8_t>& vecInput, tSize szRead,
                       tSize szVersionAt)
{
    cByteSink oOutput;
    tSize szWritten = 0;
    if (oObject.ToStream(oOutput, szWritten).IsFailed() || szWritten != szRead ||
        oOutput.m_vecBytes.size() != szRead)
    {
        std::abort();
    }
    for (tSize szIndex = 0; szIndex < szRead; ++szIndex)
    {
        if (szIndex != szVersionAt && oOutput.m_vecBytes[szIndex] != vecInput[szIndex])
        {
            std::abort();
        }
    }
}

bool attach(cStream& oInput, std::vector<std::uint8_t>& vecBytes)
{
    return !vecBytes.empty() && oInput.AttachReference(vecBytes.data(), vecBytes.size()).IsOk();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    std::vector<std::uint8_t> vecBytes(pData, pData + szSize);
    {
        cStream oInput(cStream::INPUT_STREAM, 0, 0);
        if (attach(oInput, vecBytes))
        {
            cSampleLogEntryList oList;
            cSampleLogEntryList oEarlier;
            oEarlier.AddEntry({1, 2, 3, 4, 5, nullptr, 0});
            oList = oEarlier;
            tSize szRead = 0;
            const tResult oResult = oList.FromStream(oInput, szRead);
            if (szRead > szSize)
            {
                std::abort();
            }
            if (oResult.IsFailed() && oList.GetSize() != 1)
            {
                std::abort();
            }
            if (oResult.IsOk())
            {
                expect_same_bytes(oList, vecBytes, szRead, 0);
            }
        }
    }
    {
        cStream oInput(cStream::INPUT_STREAM, 0, 0);
        if (attach(oInput, vecBytes))
        {
            cSampleLogKernelInfoList oNames;
            tSize szRead = 0;
            oNames.FromStream(oInput, szRead);
            if (szRead > szSize)
            {
                std::abort();
            }
            cByteSink oOutput;
            tSize szWritten = 0;
            if (oNames.ToStream(oOutput, szWritten).IsFailed())
            {
                std::abort();
            }
            oNames.FindThreadByID(0);
            oNames.FindThreadByProcessAndID(0, 0);
            oNames.FindHandleByID(nullptr);
        }
    }
    {
        cStream oInput(cStream::INPUT_STREAM, 0, 0);
        if (attach(oInput, vecBytes))
        {
            cSampleLogTrace oTrace;
            tSize szRead = 0;
            const tResult oResult = oTrace.FromStream(oInput, szRead);
            if (szRead > szSize)
            {
                std::abort();
            }
            if (oResult.IsOk())
            {
                expect_same_bytes(oTrace, vecBytes, szRead, 12);
            }
        }
    }
    return 0;
}
