#include "client_calls.h"

#include <vexoremotesdk/remote_clients.h>

#include <cstdint>

namespace vexo
{
namespace remote
{
namespace ant
{

namespace
{

/// A time text as a signed 64-bit number; 0 on any failure.
template <typename F>
tTimeStamp time_of(F&& fnCall) noexcept
{
    return detail::guarded_value<tTimeStamp>(
        [&]() { return hollow::cVexoJsonConverter::Stoll(fnCall()); }, 0);
}

/// The low 32 bits as a signed 32-bit integer.
template <typename T>
int narrow_32(T nValue)
{
    return static_cast<int>(static_cast<std::uint32_t>(nValue));
}

} // namespace

clock_client::clock_client(const tChar* strURL)
    : rpc_remote_interface(strURL == nullptr ? std::string() : std::string(strURL))
{
}

tTimeStamp clock_client::GetStreamTime() const
{
    return time_of([&]() { return GetStub().GetStreamTime(); });
}

tTimeStamp clock_client::GetTime() const
{
    return time_of([&]() { return GetStub().GetTime(); });
}

const tChar* clock_client::GetClocks() const
{
    return detail::guarded_text(m_strClocks, [&]() { return GetStub().GetClocks(); });
}

tTimeStamp clock_client::GetTimeOfClock(const tChar* strClockName) const
{
    return time_of([&]() { return GetStub().GetTimeOfClock(detail::text_arg(strClockName)); });
}

logging_client::logging_client(const tChar* strURL)
    : rpc_remote_interface(strURL == nullptr ? std::string() : std::string(strURL))
{
}

tSize logging_client::CreateLogBuffer(tTimeStamp tmTimeout)
{
    return detail::guarded_value<tSize>(
        [&]()
        {
            const std::int32_t nId = GetStub().CreateLogBuffer(narrow_32(tmTimeout));
            return static_cast<tSize>(static_cast<std::int64_t>(nId));
        },
        0);
}

tResult logging_client::ReleaseLogBuffer(tSize nBufferID)
{
    return VEXO_REMOTE_RESULT("ReleaseLogBuffer", GetStub().ReleaseLogBuffer(narrow_32(nBufferID)));
}

const tChar* logging_client::GetBufferContent(tSize nBufferID)
{
    return detail::guarded_text(m_strContent,
                                [&]() { return GetStub().GetBufferContent(narrow_32(nBufferID)); });
}

} // namespace ant
} // namespace remote
} // namespace vexo
