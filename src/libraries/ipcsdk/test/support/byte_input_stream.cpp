/*
 * Serves reads from a byte vector by moving a position forward; appended bytes go behind the end
 * and leave the position alone.
 */
#include "byte_input_stream.h"

#include <cstring>

namespace vexo_ipc_test
{

tResult cByteInputStream::Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const
{
    if (szSize > Remaining())
    {
        return tResult(ERR_END_OF_FILE, "fewer bytes remain than asked for", __LINE__, __FILE__, __func__);
    }
    // An empty read may come with a null buffer, which memcpy must not be given even for zero
    // bytes.
    if (szSize > 0)
    {
        std::memcpy(pBuffer, m_vecBytes.data() + m_szPosition, szSize);
    }
    m_szPosition += szSize;
    if (pRead != nullptr)
    {
        *pRead = szSize;
    }
    return ERR_NOERROR;
}

tResult cByteInputStream::WaitForData() const
{
    return Remaining() > 0 ? tResult(ERR_NOERROR) : tResult(ERR_TIMEOUT);
}

void cByteInputStream::Append(const tBytes& vecBytes)
{
    m_vecBytes.insert(m_vecBytes.end(), vecBytes.begin(), vecBytes.end());
}

} // namespace vexo_ipc_test
