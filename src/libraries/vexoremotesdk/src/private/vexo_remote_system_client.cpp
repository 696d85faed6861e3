/*
 * Forwards the calls of the system interfaces to an RPC stub and turns a failed call into an
 * ordinary return value. Text answers go through a buffer picked by a key, numbers have a fallback
 * value, and calls that change something on the server report a tResult. The same template bodies
 * serve five interface versions, which are instantiated at the end of the code.
 */
#include "client_calls.h"

#include <vexoremotesdk/remote_clients.h>

#include <vexo_util/core/string.h>

namespace vexo
{
namespace remote
{
namespace detail
{

namespace
{

/// The text buffer keys, one per text method.
enum tSystemText : size_t
{
    kObjects,
    kRPCIIDForObject,
    kLastErrorString,
    kRPCIIDsForObject,
    kEvents,
    kInterfaceDefinition,
    kSystemStatus,
    kComponents
};

} // namespace

// The macro places s_call inside the lambda, so the stub call runs under guarded_value and not
// before it. When the call fails the caller gets g_strEmptyText, never an exception. Give a new
// text method its own key, otherwise it would share the buffer of another one.
#define VEXO_SYSTEM_TEXT(s_key, s_call)                                                            \
    guarded_value<const tChar*>([&]() { return BufferString(s_call, s_key); }, g_strEmptyText)

// A std::string must not be built from a null pointer, so a null URL becomes an empty one.
template <typename Interface>
system_client<Interface>::system_client(const tChar* strURL)
    : hollow::rpc_remote_interface<rpc_stubs::cSystemClientStub, Interface>(
          strURL == nullptr ? std::string() : std::string(strURL))
{
}

template <typename Interface>
const tChar* system_client<Interface>::GetObjects() const
{
    return VEXO_SYSTEM_TEXT(kObjects, this->GetStub().GetObjects());
}

template <typename Interface>
const tChar* system_client<Interface>::GetRPCIIDForObject(const tChar* strObject) const
{
    return VEXO_SYSTEM_TEXT(kRPCIIDForObject,
                            this->GetStub().GetRPCIIDForObject(text_arg(strObject)));
}

template <typename Interface>
tInt8 system_client<Interface>::GetRunlevel() const
{
    // The fallback -1 is what cVEXORemoteSystem::Ping compares with to detect an unreachable host,
    // so both places have to change together.
    return guarded_value<tInt8>([&]() { return static_cast<tInt8>(this->GetStub().GetRunlevel()); },
                                -1);
}

template <typename Interface>
tResult system_client<Interface>::SetRunlevel(tInt8 nRunLevel)
{
    return VEXO_REMOTE_RESULT("SetRunlevel", this->GetStub().SetRunlevel(nRunLevel));
}

template <typename Interface>
const tChar* system_client<Interface>::GetLastErrorString() const
{
    return VEXO_SYSTEM_TEXT(kLastErrorString, this->GetStub().GetLastErrorString());
}

template <typename Interface>
tResult system_client<Interface>::Shutdown()
{
    return VEXO_REMOTE_RESULT("Shutdown", this->GetStub().Shutdown());
}

template <typename Interface>
tUInt64 system_client<Interface>::GetProcessID() const
{
    return guarded_value<tUInt64>(
        [&]()
        {
            // The stub delivers the id as text. "4711" passes the check of the first character and
            // becomes 4711, while an empty text or "-1" does not start with a digit and is
            // rejected.
            const std::string strId = this->GetStub().GetProcessID();
            // a text that holds no number fails the call
            if (strId.empty() || strId[0] < '0' || strId[0] > '9')
            {
                // Thrown inside the lambda, so guarded_value handles it like a failed call and the
                // method returns 0.
                throw std::invalid_argument("no process id: " + strId);
            }
            return vexo_util::cString(strId.c_str()).AsUInt64();
        },
        0);
}

template <typename Interface>
const tChar* system_client<Interface>::GetRPCIIDsForObject(const tChar* strObject) const
{
    return VEXO_SYSTEM_TEXT(kRPCIIDsForObject,
                            this->GetStub().GetRPCIIDsForObject(text_arg(strObject)));
}

// Returns the id to hand to RetrieveEvents and ReleaseEventBuffer, or -1 when the call fails.
template <typename Interface>
tInt system_client<Interface>::CreateEventBuffer(const tChar* strObject, const tChar* strStructName,
                                                 const tChar* strDDL)
{
    // By position in the keys' alphabetical order, as the server reads them.
    return guarded_value<tInt>(
        [&]()
        {
            return this->GetStub().CreateEventBuffer(text_arg(strObject), text_arg(strStructName),
                                                     text_arg(strDDL));
        },
        -1);
}

template <typename Interface>
tResult system_client<Interface>::ReleaseEventBuffer(tInt nBufferID)
{
    return VEXO_REMOTE_RESULT("ReleaseEventBuffer", this->GetStub().ReleaseEventBuffer(nBufferID));
}

template <typename Interface>
tResult system_client<Interface>::ReleaseAllEventBuffers()
{
    return VEXO_REMOTE_RESULT("ReleaseAllEventBuffers", this->GetStub().ReleaseAllEventBuffers());
}

template <typename Interface>
const tChar* system_client<Interface>::RetrieveEvents(tInt nBufferID)
{
    return VEXO_SYSTEM_TEXT(kEvents, this->GetStub().RetrieveEvents(nBufferID));
}

template <typename Interface>
const tChar* system_client<Interface>::GetInterfaceDefinition(const tChar* strObject)
{
    return VEXO_SYSTEM_TEXT(kInterfaceDefinition,
                            this->GetStub().GetInterfaceDefinition(text_arg(strObject)));
}

template <typename Interface>
const tChar* system_client<Interface>::GetSystemStatus() const
{
    return VEXO_SYSTEM_TEXT(kSystemStatus, this->GetStub().GetSystemStatus());
}

template <typename Interface>
const tChar* system_client<Interface>::GetComponents() const
{
    return VEXO_SYSTEM_TEXT(kComponents, this->GetStub().GetComponents());
}

#undef VEXO_SYSTEM_TEXT

// The member bodies are visible only in this source file, so other sources can link only against
// the versions instantiated here. A further interface version needs its own line, also before
// client_table in remote_system.cpp can use it.
template class system_client<ant::ISystem>;
template class system_client<bat::ISystem>;
template class system_client<catwo::ISystem>;
template class system_client<devil::ISystem>;
template class system_client<hollow::ISystem>;

} // namespace detail
} // namespace remote
} // namespace vexo
