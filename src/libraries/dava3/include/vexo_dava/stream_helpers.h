// Writing and reading integers and strings in a fixed byte form while
// counting the bytes moved:
//     tSize szTotal = 0;
//     tResult r = dava_write_to_stream(oStream, ui8Version, szTotal);
//     ... r = dava_write_to_stream(oStream, strName, szTotal);
// Integers are little endian, whatever the host. A string is an unsigned
// 32-bit length L and then L bytes: its characters and one zero byte, or
// nothing at all (L = 0) for the empty string.
//
// The buffer helpers pass the stream's count on, so a short read or write
// succeeds with a smaller count. An integer or a string is moved whole or
// not at all: a stream that ends inside one gives ERR_END_OF_FILE.
#ifndef VEXO_DAVA_STREAM_HELPERS_H
#define VEXO_DAVA_STREAM_HELPERS_H

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/sys/system.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vexo
{
namespace dava
{
namespace ant
{

inline tSize get_min(tSize i_szA, tSize i_szB)
{
    return i_szA < i_szB ? i_szA : i_szB;
}

/// @p io_szTotal grows by the bytes written; unchanged on failure.
tResult dava_write_to_stream_buffer(IOutputStream& i_oStream, const tVoid* i_pBuffer,
                                    tSize i_szSize, tSize& io_szTotal);

/// @p io_szTotal grows by the bytes read; unchanged on failure.
tResult dava_read_from_stream_buffer(const IInputStream& i_oStream, tVoid* o_pBuffer,
                                     tSize i_szSize, tSize& io_szTotal);

tResult dava_write_to_stream_string(IOutputStream& i_oStream, const vexo_util::cString& i_strText,
                                    tSize& io_szTotal);

/// A length of 0 leaves @p o_strText as it was; a failed read of the
/// characters leaves it empty.
tResult dava_read_from_stream_string(const IInputStream& i_oStream, vexo_util::cString& o_strText,
                                     tSize& io_szTotal);

namespace detail
{

template <tSize Size>
struct unsigned_of_size;

template <>
struct unsigned_of_size<1>
{
    typedef tUInt8 type;
};

template <>
struct unsigned_of_size<2>
{
    typedef tUInt16 type;
};

template <>
struct unsigned_of_size<4>
{
    typedef tUInt32 type;
};

template <>
struct unsigned_of_size<8>
{
    typedef tUInt64 type;
};

/// Reverses the bytes of @p io_oValue through the unsigned type of its size.
template <typename T>
tResult swap_endian(T& io_oValue)
{
    typename unsigned_of_size<sizeof(T)>::type oBits;
    std::memcpy(&oBits, &io_oValue, sizeof(T));
    const tResult oSwap = vexo_util::cSystem::SwapEndian(&oBits);
    std::memcpy(&io_oValue, &oBits, sizeof(T));
    return oSwap;
}

/// Integers, not bool: arbitrary bytes are no valid bool.
template <typename T>
using is_streamed_integer =
    std::integral_constant<bool, std::is_integral<T>::value && !std::is_same<T, bool>::value>;

} // namespace detail

template <typename T, typename Enable = void>
struct dava_type_streamer;

/// Integer types: sizeof(T) bytes, little endian.
template <typename T>
struct dava_type_streamer<T, std::enable_if_t<detail::is_streamed_integer<T>::value>>
{
    static tResult Write(IOutputStream& i_oStream, const T& i_oValue, tSize& io_szTotal)
    {
        T oValue = i_oValue;
        if (IStream::m_ui8PlatformByteOrder == 2)
        {
            const tResult oSwap = detail::swap_endian(oValue);
            if (oSwap.IsFailed())
            {
                return kiwi::detail::annotate_result(oSwap, __FILE__, __LINE__, __func__, "");
            }
        }
        tSize szWritten = 0;
        const tResult oWrite =
            dava_write_to_stream_buffer(i_oStream, &oValue, sizeof(T), szWritten);
        if (oWrite.IsFailed())
        {
            return kiwi::detail::annotate_result(oWrite, __FILE__, __LINE__, __func__, "");
        }
        io_szTotal += szWritten;
        if (szWritten != sizeof(T))
        {
            return kiwi::detail::annotate_result(tResult(ERR_END_OF_FILE), __FILE__, __LINE__,
                                                 __func__,
                                                 "integer cut off at the end of the stream");
        }
        return ERR_NOERROR;
    }

    /// @p o_oValue stays unchanged unless the whole integer is read.
    static tResult Read(const IInputStream& i_oStream, T& o_oValue, tSize& io_szTotal)
    {
        T oValue{};
        tSize szRead = 0;
        const tResult oRead = dava_read_from_stream_buffer(i_oStream, &oValue, sizeof(T), szRead);
        if (oRead.IsFailed())
        {
            return kiwi::detail::annotate_result(oRead, __FILE__, __LINE__, __func__, "");
        }
        io_szTotal += szRead;
        if (szRead != sizeof(T))
        {
            return kiwi::detail::annotate_result(tResult(ERR_END_OF_FILE), __FILE__, __LINE__,
                                                 __func__, "stream ends inside an integer");
        }
        if (IStream::m_ui8PlatformByteOrder == 2)
        {
            const tResult oSwap = detail::swap_endian(oValue);
            if (oSwap.IsFailed())
            {
                return kiwi::detail::annotate_result(oSwap, __FILE__, __LINE__, __func__, "");
            }
        }
        o_oValue = oValue;
        return ERR_NOERROR;
    }
};

template <>
struct dava_type_streamer<vexo_util::cString>
{
    static tResult Write(IOutputStream& i_oStream, const vexo_util::cString& i_strValue,
                         tSize& io_szTotal)
    {
        return dava_write_to_stream_string(i_oStream, i_strValue, io_szTotal);
    }

    static tResult Read(const IInputStream& i_oStream, vexo_util::cString& o_strValue,
                        tSize& io_szTotal)
    {
        return dava_read_from_stream_string(i_oStream, o_strValue, io_szTotal);
    }
};

template <typename T>
tResult dava_write_to_stream(IOutputStream& i_oStream, const T& i_oValue, tSize& io_szTotal)
{
    return dava_type_streamer<T>::Write(i_oStream, i_oValue, io_szTotal);
}

template <typename T>
tResult dava_read_from_stream(const IInputStream& i_oStream, T& o_oValue, tSize& io_szTotal)
{
    return dava_type_streamer<T>::Read(i_oStream, o_oValue, io_szTotal);
}

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_STREAM_HELPERS_H
