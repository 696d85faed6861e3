// Declares a module's typed result codes. Inside the module's namespace,
//
//     KU_UTIL_DEFINE_RESULT(-20, ERR_NOT_FOUND)
//
// declares, in an unnamed namespace, the tag type ResultType_ERR_NOT_FOUND
// (code -20, label "ERR_NOT_FOUND") and the constant ERR_NOT_FOUND. Tags of
// equal value from different modules compare equal through the code.
#ifndef KU_UTIL_RESULT_RESULT_CODE_H
#define KU_UTIL_RESULT_RESULT_CODE_H

#include <ku_util/result.h>

#include <cstdint>

#define KU_UTIL_DEFINE_RESULT(code_value, name)                                                  \
    namespace                                                                                    \
    {                                                                                            \
    struct ResultType_##name : public ::ku_util::result::ResultInfo<ResultType_##name>           \
    {                                                                                            \
        static int32_t getCode() { return (code_value); }                                        \
        static const char* getLabel() { return #name; }                                          \
    };                                                                                           \
    const ::ku_util::result::ResultInfo<ResultType_##name> name{};                               \
    }

#endif // KU_UTIL_RESULT_RESULT_CODE_H
