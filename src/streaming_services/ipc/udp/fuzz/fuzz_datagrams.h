// The input of the UDP fuzz targets: a sequence of records, each a 16-bit
// little-endian length and that many bytes (fewer at the end of the input).
#ifndef VEXOIPCUDP_FUZZ_DATAGRAMS_H
#define VEXOIPCUDP_FUZZ_DATAGRAMS_H

#include <cstddef>
#include <cstdint>

namespace vexo_udp_fuzz
{

class cRecords
{
public:
    cRecords(const std::uint8_t* pData, std::size_t szSize) : m_pData(pData), m_szSize(szSize) {}

    /// The next record; false at the end of the input.
    bool Next(const std::uint8_t*& pRecord, std::size_t& szRecord)
    {
        if (m_szSize < 2)
        {
            return false;
        }
        std::size_t szWanted =
            static_cast<std::size_t>(m_pData[0]) | (static_cast<std::size_t>(m_pData[1]) << 8);
        m_pData += 2;
        m_szSize -= 2;
        szRecord = szWanted < m_szSize ? szWanted : m_szSize;
        pRecord = m_pData;
        m_pData += szRecord;
        m_szSize -= szRecord;
        return true;
    }

    /// One byte of the input; 0 at its end.
    std::uint8_t Byte()
    {
        if (m_szSize == 0)
        {
            return 0;
        }
        --m_szSize;
        return *m_pData++;
    }

private:
    const std::uint8_t* m_pData;
    std::size_t m_szSize;
};

} // namespace vexo_udp_fuzz

#endif // VEXOIPCUDP_FUZZ_DATAGRAMS_H
