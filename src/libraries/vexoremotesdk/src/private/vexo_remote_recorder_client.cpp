#include "client_calls.h"

#include <vexoremotesdk/remote_clients.h>

namespace vexo
{
namespace remote
{
namespace detail
{

template <typename Interface>
recorder_client<Interface>::recorder_client(const tChar* strURL)
    : hollow::rpc_remote_interface<rpc_stubs::cRecorderClientStub, Interface>(
          strURL == nullptr ? std::string() : std::string(strURL))
{
}

template <typename Interface>
const tChar* recorder_client<Interface>::GetCurrentFileName() const
{
    return guarded_text(m_strFile, [&]() { return this->GetStub().GetCurrentFileName(); });
}

template <typename Interface>
tResult recorder_client<Interface>::Start(const tChar* strFileName)
{
    return VEXO_REMOTE_RESULT("Start", this->GetStub().Start(text_arg(strFileName)));
}

template <typename Interface>
tResult recorder_client<Interface>::Stop(const tChar* strFileName)
{
    return VEXO_REMOTE_RESULT("Stop", this->GetStub().Stop(text_arg(strFileName)));
}

template <typename Interface>
tResult recorder_client<Interface>::Split(const tChar* strFileName)
{
    return VEXO_REMOTE_RESULT("Split", this->GetStub().Split(text_arg(strFileName)));
}

template <typename Interface>
tInt8 recorder_client<Interface>::GetCurrentState() const
{
    return guarded_value<tInt8>([&]() { return low_byte(this->GetStub().GetCurrentState()); }, -1);
}

template <typename Interface>
tTimeStamp recorder_client<Interface>::GetFirstTime() const
{
    return guarded_value<tTimeStamp>(
        [&]() { return hollow::cVexoJsonConverter::Stoll(this->GetStub().GetFirstTime()); }, 0);
}

template <typename Interface>
tTimeStamp recorder_client<Interface>::GetLastTime() const
{
    return guarded_value<tTimeStamp>(
        [&]() { return hollow::cVexoJsonConverter::Stoll(this->GetStub().GetLastTime()); }, 0);
}

template <typename Interface>
tResult recorder_client<Interface>::AddMarker(tTimeStamp tmTimeStamp, const tChar* strName)
{
    return VEXO_REMOTE_RESULT(
        "AddMarker", this->GetStub().AddMarker(text_arg(strName),
                                               hollow::cVexoJsonConverter::ToString(tmTimeStamp)));
}

template <typename Interface>
tResult recorder_client<Interface>::DropHistory()
{
    return VEXO_REMOTE_RESULT("DropHistory", this->GetStub().DropHistory());
}

template class recorder_client<ant::IRecorder>;
template class recorder_client<bat::IRecorder>;

} // namespace detail
} // namespace remote
} // namespace vexo
