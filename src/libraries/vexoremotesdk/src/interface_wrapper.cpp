#include <vexoremotesdk/interface_wrapper.h>

#include <vexoremotesdk/call_memory_interfaces.h>
#include <vexoremotesdk/json_converter.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/result.h>

namespace vexo
{
namespace remote
{
namespace ant
{

cInterfaceWrapper::cInterfaceWrapper(const dava::ant::iobject_ptr<IRPCObjectServer>& i_pServer)
    : m_pServer(i_pServer)
{
    if (!m_pServer)
    {
        throw tResult(ERR_POINTER, "No RPC object server to wrap", __LINE__, __FILE__,
                      "cInterfaceWrapper");
    }
}

ku_util::result::Result cInterfaceWrapper::HandleCall(const char* i_pRequest, std::size_t i_nLength,
                                                      rpc::IResponse& o_oResponse)
{
    try
    {
        return hollow::cVexoJsonConverter::ToResult5(m_pServer->Receive(
            cRequestMemoryInterface(i_pRequest, i_nLength), cResponseMemoryInterface(o_oResponse)));
    }
    catch (...)
    {
        return hollow::cVexoJsonConverter::ToResult5(
            dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__));
    }
}

const dava::ant::object_ptr<IRPCObjectServer>& cInterfaceWrapper::GetObject() const
{
    return m_pServer;
}

} // namespace ant
} // namespace remote
} // namespace vexo
