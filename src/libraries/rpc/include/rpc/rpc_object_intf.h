// The contract between an RPC server and the objects it calls: the server
// hands a request's bytes to an IRPCObject, which writes its answer through
// an IResponse. Neither interface knows about HTTP, JSON or components.
#ifndef RPC_RPC_OBJECT_INTF_H
#define RPC_RPC_OBJECT_INTF_H

#include <ku_util/result.h>

#include <cstddef>

namespace rpc
{

/// Where an object writes its answer.
class IResponse
{
public:
    /// The bytes become the whole response text; a later Set replaces it.
    virtual void Set(const char* i_pData, std::size_t i_nLength) = 0;

protected:
    ~IResponse() = default;
};

/// An object that answers calls.
class IRPCObject
{
public:
    /**
     * Handles the @p i_nLength request bytes at @p i_pRequest and writes the
     * answer into @p o_oResponse. Success means the call was handled and
     * the response is meant to be sent.
     */
    virtual ku_util::result::Result HandleCall(const char* i_pRequest, std::size_t i_nLength,
                                               IResponse& o_oResponse) = 0;

protected:
    ~IRPCObject() = default;
};

} // namespace rpc

#endif // RPC_RPC_OBJECT_INTF_H
