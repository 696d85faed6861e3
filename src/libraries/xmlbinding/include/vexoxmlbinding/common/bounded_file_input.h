// Reading a configuration file through an input that stops at a cap, so a
// file that grows while it is read still costs at most the cap:
//
//   cBoundedFileInput oInput(strPath, 64 * 1024 * 1024);
//   std::istream oStream(&oInput);
//   ... parse oStream ...
//   if (oInput.IsCut()) { refuse, naming oInput.GetLine() }
//
// RefuseIrregularOrLarge checks a path before any read: only a regular file
// of at most the cap is read (a FIFO or device would block or never end).
#ifndef VEXOXMLBINDING_COMMON_BOUNDED_FILE_INPUT_H
#define VEXOXMLBINDING_COMMON_BOUNDED_FILE_INPUT_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstdint>
#include <fstream>
#include <streambuf>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

class cBoundedFileInput : public std::streambuf
{
public:
    /// Opens @p strPath for reading; at most @p ui64Cap bytes are delivered.
    cBoundedFileInput(const std::string& strPath, tUInt64 ui64Cap);

    cBoundedFileInput(const cBoundedFileInput&) = delete;
    cBoundedFileInput& operator=(const cBoundedFileInput&) = delete;

    tBool IsOpen() const;
    /// Whether the file held more than the cap: the input ended there.
    tBool IsCut() const;
    /// The line (from 1) of the last byte delivered.
    tUInt64 GetLine() const;

protected:
    int_type underflow() override;

private:
    std::ifstream m_oFile;
    std::vector<char> m_vecBuffer;
    tUInt64 m_ui64Cap;
    tUInt64 m_ui64Delivered = 0;
    tUInt64 m_ui64Newlines = 0;
    tBool m_bCut = false;
};

/**
 * @retval ERR_OPEN_FAILED "<strPath>: <strKind> must be a regular file" for a
 *         directory, FIFO, device or socket
 * @retval ERR_OPEN_FAILED "<strPath>: <strKind> may have at most <cap> bytes"
 *         for a larger file
 * @retval ERR_NOERROR otherwise, also for a path that does not exist (the
 *         parser names that)
 */
tResult RefuseIrregularOrLarge(const std::string& strPath, const tChar* strKind, tUInt64 ui64Cap,
                               const tChar* strSource, const tChar* strFunction);

/// "<strPath>: <strKind> may have at most <cap> bytes".
std::string DescribeSizeCap(const std::string& strPath, const tChar* strKind, tUInt64 ui64Cap);

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_BOUNDED_FILE_INPUT_H
