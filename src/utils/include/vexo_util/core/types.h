// Basic types of the older utility library, used by every part of the system.
#ifndef VEXO_UTIL_CORE_TYPES_H
#define VEXO_UTIL_CORE_TYPES_H

#include <cstddef>
#include <cstdint>

typedef void tVoid;
typedef bool tBool;
typedef char tChar;
typedef std::int8_t tInt8;
typedef std::uint8_t tUInt8;
typedef std::int16_t tInt16;
typedef std::uint16_t tUInt16;
typedef std::int32_t tInt32;
typedef std::uint32_t tUInt32;
typedef std::int64_t tInt64;
typedef std::uint64_t tUInt64;
typedef float tFloat32;
typedef double tFloat64;
typedef std::int32_t tInt;
typedef std::uint32_t tUInt;
typedef std::size_t tSize;
typedef void* tHandle;
// Microseconds.
typedef std::int64_t tTimeStamp;

// Symbols of the library stay private to each deliverable that links it;
// only entry points that must be seen from outside carry this mark.
#define VEXO_EXPORT __attribute__((visibility("default")))

#endif // VEXO_UTIL_CORE_TYPES_H
