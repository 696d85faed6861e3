// The caps on sizes and counts that arrive from files and peers. Every size
// read from outside is checked against its cap before anything is allocated
// or walked; a refusal names the field, the value and the cap.
#ifndef VEXOIPCSDK_IPC_LIMITS_H
#define VEXOIPCSDK_IPC_LIMITS_H

#include <vexo_util/core/types.h>

namespace vexo
{
namespace ipc
{
namespace ant
{

/// The largest sample buffer a read sample takes: 256 MiB.
constexpr tSize s_szMaxSampleBufferSize = tSize{256} * 1024 * 1024;

/// The most levels of a property path ("a/b/c" has 3).
constexpr tSize s_nMaxPropertyPathLevels = 1024;

} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_LIMITS_H
