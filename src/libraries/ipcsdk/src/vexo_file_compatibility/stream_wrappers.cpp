/*
 * Passes raw reads and writes of a given size on to the wrapped stream and turns a failed result
 * into an exception.
 */
#include <vexoipcsdk/vexo_file_compatibility/stream_wrappers.h>

#include "compatibility_source.h"

namespace vexo
{
namespace vexo_file_compatibility
{

void cInputStreamWrapper::read(void* o_pData, size_t i_szSize)
{
    detail::throw_if_failed(m_oStream.Read(o_pData, i_szSize, nullptr));
}

void cOutputStreamWrapper::write(const void* i_pData, size_t i_szSize)
{
    detail::throw_if_failed(m_oStream.Write(i_pData, i_szSize, nullptr));
}

} // namespace vexo_file_compatibility
} // namespace vexo
