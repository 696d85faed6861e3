// The text of a failure of the file layer as the recorder reports it: a
// write that the system refused names the file and the system's reason,
//
//     write failed on '/data/counts.vexodat.tmp0': No space left on device
//
// every other exception keeps its own text.
#ifndef VEXORECORDER_WRITE_FAILURE_H
#define VEXORECORDER_WRITE_FAILURE_H

#include <vexo_util/core/filename.h>
#include <vexo_util/core/string.h>

#include <exception>

namespace vexo
{
namespace recorder
{

/// Without a file name a failed write reads "write failed: <reason>".
vexo_util::cString DescribeFailure(const std::exception& oException,
                                   const vexo_util::cFilename& strFileName);

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_WRITE_FAILURE_H
