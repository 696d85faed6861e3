// Result codes of the RPC package, for ku_util::result::ResultInfo<T>.
//
// InvalidCall and FatalError carry no label: they are only used as bare
// codes.
#ifndef RPC_RPC_RESULT_TYPES_H
#define RPC_RPC_RESULT_TYPES_H

#include <cstdint>

namespace rpc
{

struct ResultType_AlreadyRegistered
{
    static int32_t getCode() { return 1; }
    static const char* getLabel() { return "AlreadyRegistered"; }
};

struct ResultType_NotFound
{
    static int32_t getCode() { return 2; }
    static const char* getLabel() { return "NotFound"; }
};

struct ResultType_StartupFailed
{
    static int32_t getCode() { return 3; }
    static const char* getLabel() { return "StartupFailed"; }
};

struct ResultType_InvalidURL
{
    static int32_t getCode() { return 4; }
    static const char* getLabel() { return "InvalidURL"; }
};

struct ResultType_InvalidCall
{
    static int32_t getCode() { return 5; }
};

struct ResultType_FatalError
{
    static int32_t getCode() { return 6; }
};

} // namespace rpc

#endif // RPC_RPC_RESULT_TYPES_H
