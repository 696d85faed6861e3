// The text lines of one buffer kept in blocks of s_nBlockSize bytes, a
// longer line in a block of its own, and the memory they take counted with
// the strings and the heap's overhead: a buffer's limit bounds the memory
// it holds, not only its text. The owner guards it and enforces the limits:
//
//     if (!oLines.AppendInPlace(strLine))
//     {
//         const tSize nBlock = cLineBlocks::NewBlockSize(strLine.size());
//         // ... drop the oldest blocks while nBlock does not fit ...
//         oLines.AppendInNewBlock(strLine);
//     }
#ifndef VEXOCORE_LINE_BLOCKS_H
#define VEXOCORE_LINE_BLOCKS_H

#include <vexo_util/core/types.h>

#include <deque>
#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

class cLineBlocks
{
public:
    /// The usual block's capacity.
    static constexpr tSize s_nBlockSize = 64 * 1024;

    /// The memory a new block for a line of @p i_nLine bytes takes.
    static tSize NewBlockSize(tSize i_nLine);
    /// The memory @p i_strBlock takes as a block of a buffer.
    static tSize HeldSize(const std::string& i_strBlock);

    /// Appends to the last block when it has room; false when the line
    /// needs a new block.
    bool AppendInPlace(const std::string& i_strLine);
    /// Appends in a new block of NewBlockSize(i_strLine.size()).
    tVoid AppendInNewBlock(const std::string& i_strLine);
    /// Drops the oldest block, if any; the lines it held.
    tUInt64 DropOldest();
    /// Hands the blocks out, oldest first; the buffer is empty after.
    std::deque<std::string> Take();

    bool IsEmpty() const { return m_lstBlocks.empty(); }
    /// The memory of the blocks and their overhead.
    tSize GetHeldSize() const { return m_nHeld; }

    /// The blocks' text followed by @p i_strEnd; each block is freed as
    /// soon as it is copied.
    static std::string Join(std::deque<std::string>&& i_lstBlocks, const std::string& i_strEnd);

private:
    std::deque<std::string> m_lstBlocks;
    tSize m_nHeld = 0;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_LINE_BLOCKS_H
