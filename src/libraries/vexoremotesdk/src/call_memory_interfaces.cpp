#include <vexoremotesdk/call_memory_interfaces.h>

namespace vexo
{
namespace remote
{
namespace ant
{

cRequestMemoryInterface::cRequestMemoryInterface(const tVoid* i_pvData, tSize i_nSize)
    : m_pvData(i_pvData), m_nSize(i_pvData != nullptr ? i_nSize : 0)
{
}

tResult cRequestMemoryInterface::Set(const tVoid*, tSize)
{
    return tResult(ERR_NOT_SUPPORTED, "A request is read only", __LINE__, __FILE__, __func__);
}

tSize cRequestMemoryInterface::GetSize() const
{
    return m_nSize;
}

const tVoid* cRequestMemoryInterface::Get() const
{
    return m_pvData;
}

cResponseMemoryInterface::cResponseMemoryInterface(rpc::IResponse& o_oResponse)
    : m_oResponse(o_oResponse)
{
}

tResult cResponseMemoryInterface::Set(const tVoid* i_pvData, tSize i_nSize)
{
    if (i_pvData == nullptr)
    {
        if (i_nSize != 0)
        {
            return tResult(ERR_POINTER, "No response data given", __LINE__, __FILE__, __func__);
        }
        m_oResponse.Set("", 0);
        return ERR_NOERROR;
    }
    m_oResponse.Set(static_cast<const char*>(i_pvData), i_nSize);
    return ERR_NOERROR;
}

tSize cResponseMemoryInterface::GetSize() const
{
    return 0;
}

const tVoid* cResponseMemoryInterface::Get() const
{
    return nullptr;
}

} // namespace ant
} // namespace remote
} // namespace vexo
