#include <vexocore/line_blocks.h>

#include <algorithm>
#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

/// What the heap takes beside each block it hands out.
constexpr tSize s_nAllocatorHeader = 16;

} // namespace

tSize cLineBlocks::NewBlockSize(tSize i_nLine)
{
    return sizeof(std::string) + std::max(s_nBlockSize, i_nLine) + 1 + s_nAllocatorHeader;
}

tSize cLineBlocks::HeldSize(const std::string& i_strBlock)
{
    // The string in its place in the deque, and its heap block with the
    // allocator's header; short strings live inside the string itself.
    constexpr tSize nInPlace = 15;
    const tSize nCapacity = i_strBlock.capacity();
    return sizeof(std::string) + (nCapacity > nInPlace ? nCapacity + 1 + s_nAllocatorHeader : 0);
}

bool cLineBlocks::AppendInPlace(const std::string& i_strLine)
{
    if (m_lstBlocks.empty())
    {
        return false;
    }
    std::string& strLast = m_lstBlocks.back();
    if (strLast.capacity() - strLast.size() < i_strLine.size())
    {
        return false;
    }
    strLast += i_strLine;
    return true;
}

tVoid cLineBlocks::AppendInNewBlock(const std::string& i_strLine)
{
    std::string strBlock;
    strBlock.reserve(std::max(s_nBlockSize, i_strLine.size()));
    strBlock += i_strLine;
    m_nHeld += HeldSize(strBlock);
    m_lstBlocks.push_back(std::move(strBlock));
}

tUInt64 cLineBlocks::DropOldest()
{
    if (m_lstBlocks.empty())
    {
        return 0;
    }
    const std::string& strOldest = m_lstBlocks.front();
    const tUInt64 nLines = static_cast<tUInt64>(std::count(strOldest.begin(), strOldest.end(), '\n'));
    m_nHeld -= HeldSize(strOldest);
    m_lstBlocks.pop_front();
    return nLines;
}

std::deque<std::string> cLineBlocks::Take()
{
    std::deque<std::string> lstBlocks;
    lstBlocks.swap(m_lstBlocks);
    m_nHeld = 0;
    return lstBlocks;
}

std::string cLineBlocks::Join(std::deque<std::string>&& i_lstBlocks, const std::string& i_strEnd)
{
    tSize nSize = i_strEnd.size();
    for (const std::string& strBlock : i_lstBlocks)
    {
        nSize += strBlock.size();
    }
    std::string strText;
    strText.reserve(nSize);
    for (std::string& strBlock : i_lstBlocks)
    {
        strText += strBlock;
        std::string().swap(strBlock);
    }
    strText += i_strEnd;
    return strText;
}

} // namespace ant
} // namespace services
} // namespace vexo
