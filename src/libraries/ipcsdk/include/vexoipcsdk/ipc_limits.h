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

/// The largest string field of the IPC protocol itself (stream names, class
/// ids, class and struct names): at most 4 KiB after the length word.
constexpr tSize s_szMaxProtocolStringSize = 4096;

/// The largest string inside a record of an IPC message (a stream
/// description, a DDL text): 16 MiB.
constexpr tSize s_szMaxRecordStringSize = tSize{16} * 1024 * 1024;

/// The most bytes one legacy media type record may take: as a record string.
constexpr tSize s_szMaxLegacyMediaTypeRecordSize = s_szMaxRecordStringSize;

/// The most streams one welcome message may announce.
constexpr tSize s_nMaxStreamCount = 65536;

} // namespace ant
} // namespace ipc
} // namespace vexo

#endif // VEXOIPCSDK_IPC_LIMITS_H
