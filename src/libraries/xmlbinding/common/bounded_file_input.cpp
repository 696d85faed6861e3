/*
 * Supplies a file to a stream reader in chunks, up to a byte cap, and remembers whether the file
 * went on beyond it. underflow does the work: it refills the buffer and updates the delivered
 * bytes and newlines that the cap test and GetLine rely on. A separate check can refuse an
 * irregular or oversized file by its status, before anything is read.
 */
#include <vexoxmlbinding/common/bounded_file_input.h>

#include <algorithm>
#include <sys/stat.h>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

constexpr std::size_t s_nChunk = 64 * 1024;

} // namespace

cBoundedFileInput::cBoundedFileInput(const std::string& strPath, tUInt64 ui64Cap)
    : m_oFile(strPath, std::ios::in | std::ios::binary), m_vecBuffer(s_nChunk), m_ui64Cap(ui64Cap)
{
    // The empty read area makes the first read call underflow.
    setg(m_vecBuffer.data(), m_vecBuffer.data(), m_vecBuffer.data());
}

tBool cBoundedFileInput::IsOpen() const
{
    return m_oFile.is_open();
}

tBool cBoundedFileInput::IsCut() const
{
    return m_bCut;
}

// Counts newlines per loaded chunk, so this is the line at the end of the loaded data, which may
// lie ahead of the reader's position. After "a\nb" it is 2.
tUInt64 cBoundedFileInput::GetLine() const
{
    return m_ui64Newlines + 1;
}

cBoundedFileInput::int_type cBoundedFileInput::underflow()
{
    if (gptr() < egptr())
    {
        return traits_type::to_int_type(*gptr());
    }
    // Once cut, the input stays at its end, and the probe below is not repeated.
    if (m_bCut || !m_oFile.is_open())
    {
        return traits_type::eof();
    }
    if (m_ui64Delivered >= m_ui64Cap)
    {
        // One byte beyond the cap tells a file of exactly the cap from a larger one.
        char cNext = 0;
        if (m_oFile.read(&cNext, 1).gcount() == 1)
        {
            m_bCut = true;
        }
        return traits_type::eof();
    }
    // Never asks for more than the cap leaves: with a cap of 100000, the first read wants 65536
    // bytes and the second 34464.
    const std::size_t nWanted = static_cast<std::size_t>(
        std::min<tUInt64>(m_vecBuffer.size(), m_ui64Cap - m_ui64Delivered));
    m_oFile.read(m_vecBuffer.data(), static_cast<std::streamsize>(nWanted));
    const std::size_t nRead = static_cast<std::size_t>(m_oFile.gcount());
    // End of file and a failed read look the same here, and neither sets m_bCut.
    if (nRead == 0)
    {
        return traits_type::eof();
    }
    m_ui64Delivered += nRead;
    m_ui64Newlines +=
        static_cast<tUInt64>(std::count(m_vecBuffer.data(), m_vecBuffer.data() + nRead, '\n'));
    setg(m_vecBuffer.data(), m_vecBuffer.data(), m_vecBuffer.data() + nRead);
    return traits_type::to_int_type(*gptr());
}

std::string DescribeSizeCap(const std::string& strPath, const tChar* strKind, tUInt64 ui64Cap)
{
    return strPath + ": " + strKind + " may have at most " + std::to_string(ui64Cap) + " bytes";
}

tResult RefuseIrregularOrLarge(const std::string& strPath, const tChar* strKind, tUInt64 ui64Cap,
                               const tChar* strSource, const tChar* strFunction)
{
    struct stat sStat = {};
    // A path that stat cannot examine passes this check.
    if (::stat(strPath.c_str(), &sStat) != 0)
    {
        return ERR_NOERROR;
    }
    // stat follows symbolic links, so a link to a regular file is accepted, while a folder or a
    // named pipe is refused.
    if (!S_ISREG(sStat.st_mode))
    {
        const std::string strText = strPath + ": " + strKind + " must be a regular file";
        return tResult(ERR_OPEN_FAILED, strText.c_str(), __LINE__, strSource, strFunction);
    }
    // A file of exactly the cap passes, as it does in underflow.
    if (static_cast<tUInt64>(sStat.st_size) > ui64Cap)
    {
        const std::string strText = DescribeSizeCap(strPath, strKind, ui64Cap);
        return tResult(ERR_OPEN_FAILED, strText.c_str(), __LINE__, strSource, strFunction);
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace model
} // namespace vexo
