#include "client_calls.h"

#include <vexoremotesdk/remote_clients.h>

namespace vexo
{
namespace remote
{
namespace detail
{

namespace
{

/// The text buffer keys, one per text method.
enum tSessionText : size_t
{
    kSessionUrl,
    kSystemUrl,
    kSystemPropertiesUrl,
    kGraphUrl,
    kGraphPropertiesUrl,
    kSessionName,
    kActiveFilterGraph,
    kActiveStreamingGraph,
    kObjects,
    kProperties,
    kProperty,
    kObjectProperties,
    kPropertyType
};

} // namespace

#define VEXO_SESSION_TEXT(s_key, s_call)                                                           \
    guarded_value<const tChar*>([&]() { return BufferString(s_call, s_key); }, g_strEmptyText)

template <typename Interface>
session_client<Interface>::session_client(const tChar* strURL)
    : hollow::rpc_remote_interface<rpc_stubs::cSessionClientStub, Interface>(
          strURL == nullptr ? std::string() : std::string(strURL))
{
}

template <typename Interface>
const tChar* session_client<Interface>::GetSessionUrl() const
{
    return VEXO_SESSION_TEXT(kSessionUrl, this->GetStub().GetSessionUrl());
}

template <typename Interface>
const tChar* session_client<Interface>::GetSystemUrl() const
{
    return VEXO_SESSION_TEXT(kSystemUrl, this->GetStub().GetSystemUrl());
}

template <typename Interface>
const tChar* session_client<Interface>::GetSystemPropertiesUrl() const
{
    return VEXO_SESSION_TEXT(kSystemPropertiesUrl, this->GetStub().GetSystemPropertiesUrl());
}

template <typename Interface>
const tChar* session_client<Interface>::GetGraphUrl() const
{
    return VEXO_SESSION_TEXT(kGraphUrl, this->GetStub().GetGraphUrl());
}

template <typename Interface>
const tChar* session_client<Interface>::GetGraphPropertiesUrl() const
{
    return VEXO_SESSION_TEXT(kGraphPropertiesUrl, this->GetStub().GetGraphPropertiesUrl());
}

template <typename Interface>
const tChar* session_client<Interface>::GetSessionName() const
{
    return VEXO_SESSION_TEXT(kSessionName, this->GetStub().GetSessionName());
}

template <typename Interface>
tResult session_client<Interface>::LoadGraphFromUrl(const tChar* strGraphFile)
{
    return VEXO_REMOTE_RESULT("LoadGraphFromUrl",
                              this->GetStub().LoadGraphFromUrl(text_arg(strGraphFile)));
}

template <typename Interface>
tResult session_client<Interface>::LoadGraphPropertiesFromUrl(const tChar* strPropertiesFile)
{
    return VEXO_REMOTE_RESULT(
        "LoadGraphPropertiesFromUrl",
        this->GetStub().LoadGraphPropertiesFromUrl(text_arg(strPropertiesFile)));
}

template <typename Interface>
const tChar* session_client<Interface>::GetActiveFilterGraph() const
{
    return VEXO_SESSION_TEXT(kActiveFilterGraph, this->GetStub().GetActiveFilterGraph());
}

template <typename Interface>
tResult session_client<Interface>::SetActiveFilterGraph(const tChar* strConfig)
{
    return VEXO_REMOTE_RESULT("SetActiveFilterGraph",
                              this->GetStub().SetActiveFilterGraph(text_arg(strConfig)));
}

template <typename Interface>
const tChar* session_client<Interface>::GetActiveStreamingGraph() const
{
    return VEXO_SESSION_TEXT(kActiveStreamingGraph, this->GetStub().GetActiveStreamingGraph());
}

template <typename Interface>
tResult session_client<Interface>::SetActiveStreamingGraph(const tChar* strConfig)
{
    return VEXO_REMOTE_RESULT("SetActiveStreamingGraph",
                              this->GetStub().SetActiveStreamingGraph(text_arg(strConfig)));
}

template <typename Interface>
const tChar* session_client<Interface>::GetObjects() const
{
    return VEXO_SESSION_TEXT(kObjects, this->GetStub().GetObjects());
}

template <typename Interface>
const tChar* session_client<Interface>::GetProperties(const tChar* strObject) const
{
    return VEXO_SESSION_TEXT(kProperties, this->GetStub().GetProperties(text_arg(strObject)));
}

template <typename Interface>
const tChar* session_client<Interface>::GetProperty(const tChar* strObject,
                                                    const tChar* strPropertyName) const
{
    return VEXO_SESSION_TEXT(
        kProperty, this->GetStub().GetProperty(text_arg(strObject), text_arg(strPropertyName)));
}

template <typename Interface>
tResult session_client<Interface>::SetProperty(const tChar* strObject, const tChar* strPropertyName,
                                               const tChar* strPropertyValue)
{
    return VEXO_REMOTE_RESULT(
        "SetProperty", this->GetStub().SetProperty(text_arg(strObject), text_arg(strPropertyName),
                                                   text_arg(strPropertyValue)));
}

template <typename Interface>
const tChar* session_client<Interface>::GetObjectProperties(const tChar* strObject,
                                                            tUInt32 nFlags) const
{
    // the same bits as a signed 32-bit integer; the stub takes its keys in order
    return VEXO_SESSION_TEXT(kObjectProperties, this->GetStub().GetObjectProperties(
                                                    static_cast<int>(nFlags), text_arg(strObject)));
}

template <typename Interface>
const tChar* session_client<Interface>::GetPropertyType(const tChar* strObject,
                                                        const tChar* strPropertyName) const
{
    return VEXO_SESSION_TEXT(kPropertyType, this->GetStub().GetPropertyType(
                                                text_arg(strObject), text_arg(strPropertyName)));
}

#undef VEXO_SESSION_TEXT

template class session_client<ant::ISession>;
template class session_client<catwo::ISession>;
template class session_client<hollow::ISession>;

} // namespace detail
} // namespace remote
} // namespace vexo
