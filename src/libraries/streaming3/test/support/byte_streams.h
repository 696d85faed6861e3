// Byte streams for the binary forms: a sink that takes a given number of
// bytes and then fails, and a source over a byte vector with short reads.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_BYTE_STREAMS_H
#define VEXOSTREAMING3_TEST_SUPPORT_BYTE_STREAMS_H

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace vexo_streaming_test
{

// Keeps binary output in memory and plays bytes back, so that a test can inspect what was written
// and provoke a full sink or an early end. The sink's m_vecBytes can be handed to the source's
// constructor to read it back.
class cByteSink : public vexo::dava::catwo::object<vexo::dava::ant::IOutputStream>
{
public:
    /// Writes that would pass @p szLimit bytes fail with ERR_DEVICE_IO.
    explicit cByteSink(std::size_t szLimit = std::numeric_limits<std::size_t>::max())
        : m_szLimit(szLimit)
    {
    }

    tResult Write(const tVoid* pBuffer, tSize szSize, tSize* pWritten) override
    {
        // Checked before anything is stored, so a refused write leaves m_vecBytes and *pWritten as
        // they were. With a limit of 4 and 3 bytes held, a write of 2 fails, yet a following write
        // of 1 still fits.
        if (m_vecBytes.size() + szSize > m_szLimit)
        {
            return tResult(ERR_DEVICE_IO, "the sink is full", __LINE__, "byte_streams.h", "Write");
        }
        const auto* pBytes = static_cast<const std::uint8_t*>(pBuffer);
        m_vecBytes.insert(m_vecBytes.end(), pBytes, pBytes + szSize);
        if (pWritten != nullptr)
        {
            *pWritten = szSize;
        }
        return ERR_NOERROR;
    }

    std::vector<std::uint8_t> m_vecBytes;

private:
    std::size_t m_szLimit;
};

class cByteSource : public vexo::dava::catwo::object<vexo::dava::ant::IInputStream>
{
public:
    explicit cByteSource(std::vector<std::uint8_t> vecBytes) : m_vecBytes(std::move(vecBytes)) {}

    tResult Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const override
    {
        const std::size_t szLeft = m_vecBytes.size() - m_szPosition;
        // Without pRead the caller could not learn of a short read, so it is all or nothing: with
        // 2 bytes left, a request for 4 fails and the position stays. With pRead the same request
        // succeeds and reports 2, and the next one reports 0.
        if (pRead == nullptr && szLeft < szSize)
        {
            return tResult(ERR_END_OF_FILE, "end of the bytes", __LINE__, "byte_streams.h", "Read");
        }
        const std::size_t szTaken = std::min<std::size_t>(szLeft, szSize);
        // An empty vector may give a null data(), which memcpy must not get even for zero bytes.
        if (szTaken > 0)
        {
            std::memcpy(pBuffer, m_vecBytes.data() + m_szPosition, szTaken);
        }
        m_szPosition += szTaken;
        if (pRead != nullptr)
        {
            *pRead = szTaken;
        }
        return ERR_NOERROR;
    }

    std::size_t Position() const { return m_szPosition; }

private:
    std::vector<std::uint8_t> m_vecBytes;
    // Mutable because Read is const in the interface but has to advance.
    mutable std::size_t m_szPosition = 0;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_BYTE_STREAMS_H
