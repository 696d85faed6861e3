/*
 * Gathers log entries as escaped text lines in numbered buffers that callers create, poll and
 * release. The constructor registers the object as a logger. AddEntry formats an entry once and
 * appends it to the buffers that have not timed out, and GetBufferContent takes a buffer's blocks
 * away and renews its timeout. One mutex guards the buffer map, the memory total and the drop
 * counts, while an atomic buffer count lets AddEntry leave early. Memory is bounded per buffer and
 * for all buffers together by dropping the oldest blocks.
 */
#include <vexocore/rpc_logging_object.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/string.h>
#include <vexo_util/sys/high_res_timer.h>

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

// Has the field order of format_line: time stamp 0, level 0, empty message, empty source.
constexpr const tChar* s_strEndLine = "0\t0\t\t\n";

/// The letter after the backslash for @p i_cChar, as cString::Escape
/// writes it; '\0' for a character kept as it is.
tChar escape_letter(tChar i_cChar)
{
    switch (i_cChar)
    {
    case '\a':
        return 'a';
    case '\b':
        return 'b';
    case '\t':
        return 't';
    case '\n':
        return 'n';
    case '\v':
        return 'v';
    case '\f':
        return 'f';
    case '\r':
        return 'r';
    case '"':
    case '\'':
    case '?':
    case '\\':
        return i_cChar;
    default:
        return '\0';
    }
}

/// escape_letter of every byte value.
struct tEscapeTable
{
    tEscapeTable()
    {
        // The counter is an int because a one-byte type could not reach 256 and the loop would not
        // end.
        for (int nByte = 0; nByte < 256; ++nByte)
        {
            aLetters[nByte] = escape_letter(static_cast<tChar>(nByte));
        }
    }
    tChar aLetters[256];
};

/// Appends @p i_strText escaped as cString::Escape does, without a copy of
/// its own.
tVoid append_escaped(std::string& io_strLine, const tChar* i_strText)
{
    // Built on the first call. C++ makes this initialization thread-safe, which matters because
    // AddEntry formats its line before it takes the mutex.
    static const tEscapeTable s_oTable;
    if (i_strText == nullptr)
    {
        return;
    }
    // Runs of characters kept as they are go in one append.
    const tChar* pRun = i_strText;
    const tChar* pChar = i_strText;
    for (; *pChar != '\0'; ++pChar)
    {
        // Without the cast, bytes above 127 would give a negative index where tChar is signed.
        const tChar cEscape = s_oTable.aLetters[static_cast<unsigned char>(*pChar)];
        if (cEscape != '\0')
        {
            // For a"b this appends the run a, then the backslash and the quote; the run restarts
            // at b, which the append after the loop adds.
            io_strLine.append(pRun, static_cast<tSize>(pChar - pRun));
            io_strLine += '\\';
            io_strLine += cEscape;
            pRun = pChar + 1;
        }
    }
    io_strLine.append(pRun, static_cast<tSize>(pChar - pRun));
}

// Tabs and line feeds inside the texts are escaped, so a raw tab only separates the four fields
// and a raw line feed only ends the line. A null message or source gives an empty field, with its
// separator kept.
std::string format_line(const vexo_util::log::tLogEntry& i_sEntry)
{
    // "%lld\t%d\t" of the time stamp and the level.
    tChar aHead[48];
    // to_chars writes no terminator, so the returned pointer marks the end. At most 24 + 1 + 8 + 1
    // = 34 of the 48 characters are used.
    tChar* pHead = std::to_chars(aHead, aHead + 24, static_cast<long long>(i_sEntry.nTimeStamp)).ptr;
    *pHead++ = '\t';
    pHead = std::to_chars(pHead, pHead + 8, static_cast<int>(i_sEntry.nLogLevel)).ptr;
    *pHead++ = '\t';
    const tSize nHead = static_cast<tSize>(pHead - aHead);
    const tSize nMessage = i_sEntry.strMessage != nullptr ? std::strlen(i_sEntry.strMessage) : 0;
    const tSize nSource = i_sEntry.strSource != nullptr ? std::strlen(i_sEntry.strSource) : 0;
    std::string strLine;
    // Room for the usual line, which has few characters to escape.
    strLine.reserve(nHead + nMessage + nSource + 16);
    strLine.append(aHead, nHead);
    append_escaped(strLine, i_sEntry.strMessage);
    strLine += '\t';
    append_escaped(strLine, i_sEntry.strSource);
    strLine += '\n';
    return strLine;
}

// Callers get an int while the map is keyed by 64 bits; widened gives back the same ID up to
// 2147483647.
int low_bits(tUInt64 i_nID)
{
    return static_cast<int>(static_cast<tUInt32>(i_nID));
}

// Sign-extends: -1 becomes the largest 64-bit value, far from the IDs counted up from 1.
tUInt64 widened(int i_nID)
{
    return static_cast<tUInt64>(static_cast<tInt64>(i_nID));
}

} // namespace

constexpr cLoggingRpc::tLimits cLoggingRpc::s_sDefaultLimits;

cLoggingRpc::cLoggingRpc(tClock i_fnClock, const tLimits& i_sLimits)
    : m_fnClock(i_fnClock ? std::move(i_fnClock) : tClock(&vexo_util::cHighResTimer::GetTime)),
      m_sLimits(i_sLimits), m_nLastBufferID(0), m_nTotalHeld(0), m_nBufferCount(0)
{
    // Done last, when the members are ready, because entries may arrive from here on.
    if (_runtime != nullptr && _runtime->GetObject(m_pLogging).IsOk() && m_pLogging)
    {
        m_pLogging->RegisterLogger(*this);
    }
    else
    {
        // The empty pointer tells the destructor that there is nothing to unregister.
        m_pLogging.Reset();
    }
}

cLoggingRpc::~cLoggingRpc()
{
    if (m_pLogging)
    {
        m_pLogging->UnregisterLogger(*this);
    }
}

// Returns 0 when the limit is reached and no buffer has timed out. IDs start at 1, as the counter
// is incremented before use. The timeout is in the unit of m_fnClock.
int cLoggingRpc::CreateLogBuffer(int i_nTimeout)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    const tTimeStamp nNow = m_fnClock();
    if (m_mapBuffers.size() >= s_nMaxBuffers)
    {
        // Buffers nobody polls make room before a creation is refused.
        for (auto itBuffer = m_mapBuffers.begin(); itBuffer != m_mapBuffers.end();)
        {
            // With a last access at 5000 and a timeout of 1000, the buffer stays at 6000 and goes
            // at 6001.
            itBuffer = nNow - itBuffer->second.nLastAccess > itBuffer->second.nTimeout
                           ? Remove(itBuffer)
                           : std::next(itBuffer);
        }
        m_nBufferCount = m_mapBuffers.size();
        if (m_mapBuffers.size() >= s_nMaxBuffers)
        {
            return 0;
        }
    }
    const tUInt64 nID = ++m_nLastBufferID;
    m_mapBuffers[nID] = tBuffer{static_cast<tInt64>(i_nTimeout), nNow, cLineBlocks(), 0};
    m_nBufferCount = m_mapBuffers.size();
    return low_bits(nID);
}

// An unknown ID is no error, so releasing a buffer that has already timed out succeeds too.
Json::Value cLoggingRpc::ReleaseLogBuffer(int i_nBufferID)
{
    std::deque<std::string> lstBlocks;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const auto itBuffer = m_mapBuffers.find(widened(i_nBufferID));
        if (itBuffer != m_mapBuffers.end())
        {
            // Freed outside the mutex.
            m_nTotalHeld -= itBuffer->second.oLines.GetHeldSize();
            lstBlocks = itBuffer->second.oLines.Take();
            m_mapBuffers.erase(itBuffer);
        }
        m_nBufferCount = m_mapBuffers.size();
    }
    return ToJson(ERR_NOERROR);
}

std::string cLoggingRpc::GetBufferContent(int i_nBufferID)
{
    std::deque<std::string> lstBlocks;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const auto itBuffer = m_mapBuffers.find(widened(i_nBufferID));
        if (itBuffer == m_mapBuffers.end())
        {
            return std::string();
        }
        tBuffer& oBuffer = itBuffer->second;
        // Subtracted before Take empties the lines; afterwards the size to subtract would be lost.
        m_nTotalHeld -= oBuffer.oLines.GetHeldSize();
        lstBlocks = oBuffer.oLines.Take();
        // Polling alone renews the timeout; appended lines do not.
        oBuffer.nLastAccess = m_fnClock();
    }
    return cLineBlocks::Join(std::move(lstBlocks), s_strEndLine);
}

tVoid cLoggingRpc::AddEntry(const vexo_util::log::tLogEntry& i_sEntry)
{
    // Only a shortcut, read without the mutex: an entry logged while a buffer is being created may
    // miss it. The map itself is read under the mutex below.
    if (m_nBufferCount.load(std::memory_order_relaxed) == 0)
    {
        return;
    }
    const std::string strLine = format_line(i_sEntry);
    std::vector<tUInt64> vecFirstDrops;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const tTimeStamp nNow = m_fnClock();
        for (auto itBuffer = m_mapBuffers.begin(); itBuffer != m_mapBuffers.end();)
        {
            if (nNow - itBuffer->second.nLastAccess > itBuffer->second.nTimeout)
            {
                itBuffer = Remove(itBuffer);
                continue;
            }
            Append(itBuffer, strLine, vecFirstDrops);
            ++itBuffer;
        }
        m_nBufferCount = m_mapBuffers.size();
    }
    // Outside the mutex: the warning comes back here as a log entry.
    for (const tUInt64 nID : vecFirstDrops)
    {
        const vexo_util::cString strText = vexo_util::cString::Format(
            "Log buffer %" PRIu64
            " holds more than %" PRIu64 " MiB of unpolled lines, or all log buffers together"
            " more than %" PRIu64 " MiB: its oldest lines are dropped",
            nID, static_cast<tUInt64>(m_sLimits.nMaxBufferSize >> 20),
            static_cast<tUInt64>(m_sLimits.nMaxTotalSize >> 20));
        // An ID is listed only when its drop count leaves zero, so the entry made here cannot
        // cause a second warning for the same buffer.
        vexo_util::log::add_entry(vexo_util::log::Warning, strText.GetPtr(),
                                  VEXO_UTIL_LOG_SOURCE);
    }
}

// Takes the full 64-bit ID, not the int that the callers of CreateLogBuffer get. An unknown ID
// gives 0.
tUInt64 cLoggingRpc::GetDroppedLineCount(tUInt64 i_nBufferID) const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    const auto itBuffer = m_mapBuffers.find(i_nBufferID);
    return itBuffer != m_mapBuffers.end() ? itBuffer->second.nDroppedLines : 0;
}

tSize cLoggingRpc::GetHeldSize(tUInt64 i_nBufferID) const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    const auto itBuffer = m_mapBuffers.find(i_nBufferID);
    return itBuffer != m_mapBuffers.end() ? itBuffer->second.oLines.GetHeldSize() : 0;
}

tSize cLoggingRpc::GetTotalHeldSize() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_nTotalHeld;
}

// The caller holds m_oMutex. Room is made first in this buffer, then among all of them, before the
// new block is allocated.
tVoid cLoggingRpc::Append(tBuffers::iterator i_itBuffer, const std::string& i_strLine,
                          std::vector<tUInt64>& io_vecFirstDrops)
{
    tBuffer& oBuffer = i_itBuffer->second;
    // Uses room in a block that is already counted, so m_nTotalHeld stays as it is.
    if (oBuffer.oLines.AppendInPlace(i_strLine))
    {
        return;
    }
    // The new block's memory, known before it is made.
    const tSize nBlock = cLineBlocks::NewBlockSize(i_strLine.size());
    // This check also lets the loops below end: once enough blocks are dropped, a block within
    // both limits fits.
    if (nBlock > m_sLimits.nMaxBufferSize || nBlock > m_sLimits.nMaxTotalSize)
    {
        // A line above the whole limit never fits; it is the one dropped.
        if (oBuffer.nDroppedLines++ == 0)
        {
            io_vecFirstDrops.push_back(i_itBuffer->first);
        }
        return;
    }
    while (oBuffer.oLines.GetHeldSize() + nBlock > m_sLimits.nMaxBufferSize)
    {
        DropOldestBlock(i_itBuffer, io_vecFirstDrops);
    }
    while (m_nTotalHeld + nBlock > m_sLimits.nMaxTotalSize)
    {
        // The fullest buffer gives way; this one, when it is the fullest.
        auto itFullest = i_itBuffer;
        for (auto itOther = m_mapBuffers.begin(); itOther != m_mapBuffers.end(); ++itOther)
        {
            // On a tie with this buffer, this one gives way, as the comparison is strict.
            if (itOther->second.oLines.GetHeldSize() > itFullest->second.oLines.GetHeldSize())
            {
                itFullest = itOther;
            }
        }
        DropOldestBlock(itFullest, io_vecFirstDrops);
    }
    const tSize nHeldBefore = oBuffer.oLines.GetHeldSize();
    oBuffer.oLines.AppendInNewBlock(i_strLine);
    // Adds the measured growth, not nBlock, so that the total agrees with what the buffers report.
    m_nTotalHeld += oBuffer.oLines.GetHeldSize() - nHeldBefore;
}

tVoid cLoggingRpc::DropOldestBlock(tBuffers::iterator i_itBuffer,
                                   std::vector<tUInt64>& io_vecFirstDrops)
{
    tBuffer& oBuffer = i_itBuffer->second;
    const tSize nHeldBefore = oBuffer.oLines.GetHeldSize();
    const tUInt64 nLines = oBuffer.oLines.DropOldest();
    // Tested before the count is raised, so that only a buffer's first loss is reported.
    if (oBuffer.nDroppedLines == 0 && nLines != 0)
    {
        io_vecFirstDrops.push_back(i_itBuffer->first);
    }
    oBuffer.nDroppedLines += nLines;
    m_nTotalHeld -= nHeldBefore - oBuffer.oLines.GetHeldSize();
}

// The caller holds m_oMutex and updates m_nBufferCount afterwards. Returns the iterator after the
// erased buffer, so loops can go on.
cLoggingRpc::tBuffers::iterator cLoggingRpc::Remove(tBuffers::iterator i_itBuffer)
{
    m_nTotalHeld -= i_itBuffer->second.oLines.GetHeldSize();
    return m_mapBuffers.erase(i_itBuffer);
}

} // namespace ant
} // namespace services
} // namespace vexo
