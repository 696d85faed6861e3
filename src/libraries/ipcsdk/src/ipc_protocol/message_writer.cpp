#include <vexoipcsdk/ipc_protocol/message_writer.h>

#include <vexoipcsdk/ipc_protocol/messages.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_wrappers.h>

#include <vexo_file/vexo3/sample_copy_serializer.h>
#include <vexo_file/vexo3/stream_type_serializer.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/stream_helpers.h>

#include <exception>
#include <limits>
#include <typeinfo>

namespace vexo
{
namespace ipc
{
namespace ant
{
namespace detail
{

namespace
{

using dava::kiwi::detail::annotate_result;

/// The exception being handled as a failed result at the given place.
tResult caught_to_result(const tChar* strFunction)
{
    try
    {
        throw;
    }
    catch (const std::exception& oException)
    {
        return tResult(ERR_FAILED, oException.what(), __LINE__, __FILE__, strFunction);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, strFunction);
    }
}

/// Id and index in little-endian order.
tVoid make_head(tUInt8* pHead, tUInt32 nId, tUInt32 nIndex)
{
    for (tSize nByte = 0; nByte < 4; ++nByte)
    {
        pHead[nByte] = static_cast<tUInt8>(nId >> (8 * nByte));
        pHead[4 + nByte] = static_cast<tUInt8>(nIndex >> (8 * nByte));
    }
}

/// Id and index in one write: a write per field costs more than the two
/// fields of a small message.
tResult write_head(dava::ant::IOutputStream& oStream, tUInt32 nId, tUInt32 nIndex)
{
    tUInt8 aHead[8];
    make_head(aHead, nId, nIndex);
    tSize szTotal = 0;
    const tResult nResult = dava::ant::dava_write_to_stream_buffer(oStream, aHead, sizeof(aHead), szTotal);
    if (nResult.IsOk() && szTotal != sizeof(aHead))
    {
        return tResult(ERR_END_OF_FILE, "IPC message head cut off", __LINE__, __FILE__, __func__);
    }
    return nResult;
}

/// What write_whole returns for a write that failed (@p nResult) or was
/// cut off; out of the way of the writes that go through.
__attribute__((noinline, cold)) tResult failed_whole(const tResult& nResult)
{
    if (nResult.IsFailed())
    {
        return annotate_result(nResult, __FILE__, __LINE__, "write_whole", "");
    }
    return tResult(ERR_END_OF_FILE, "IPC sample message cut off", __LINE__, __FILE__,
                   "write_whole");
}

/// All of @p szSize bytes in one write; a shorter write is a cut-off message.
__attribute__((always_inline)) inline tResult write_whole(dava::ant::IOutputStream& oStream,
                                                          const tVoid* pData, tSize szSize)
{
    tSize szWritten = 0;
    tResult nResult = oStream.Write(pData, szSize, &szWritten);
    if (nResult.IsFailed() || szWritten != szSize)
    {
        return failed_whole(nResult);
    }
    return nResult;
}

typedef dava::ant::object_ptr_shared_locked<const streaming::ant::ISampleBuffer> tBufferLock;

namespace vexo3 = vexo_file::vexo3;

/// Id, index and the fixed part of a copy record, with @p nFlags as the
/// sample gives them.
tVoid make_copy_fixed(tUInt8* pFixed, tUInt32 nIndex, tInt64 nTimeNs, tBool bNanoseconds,
                      tUInt32 nFlags, tSize szSize)
{
    typedef vexo_file_compatibility::cWriteSampleWrapper tWrapper;
    make_head(pFixed, IPC_MSG_SAMPLE, nIndex);
    vexo3::makeSampleCopyHead(pFixed + 8, nTimeNs, bNanoseconds,
                              tWrapper::FlagsOf(nFlags) & ~(vexo3::sample_flag_has_info |
                                                            vexo3::sample_flag_has_sub_stream_id),
                              szSize);
}

constexpr tSize s_szCopyFixed = 8 + vexo3::sample_copy_head_size;

/// A failed write of a sample message, as write_sample_message reports it.
__attribute__((noinline, cold)) tResult failed_sample(const tResult& nResult)
{
    return annotate_result(nResult, __FILE__, __LINE__, "write_sample_message", "");
}

/// Where a sample read in place goes.
enum class tInPlace
{
    /// Its message is written.
    Written,
    /// To the serializer: it has information, or a substream id that the
    /// record stores, or its lock for a lent buffer was refused.
    Serializer
};

/// write_in_place of a buffer lent to @p oLender: the same buffer is locked
/// by @p pLock as well, for as long as it is lent; a refused lock is the
/// serializer's to report.
__attribute__((always_inline)) inline tResult
write_lent_in_place(dava::ant::IOutputStream& oStream, tUInt32 nIndex, tBool bNanoseconds,
                    const streaming::ant::ISample& oSample,
                    const streaming::ant::cSample::tSharedRead& sRead, cMessageBuffer& oLender,
                    tBufferLock& pLock, tInPlace& eNext)
{
    if (oSample.Lock(pLock).IsFailed() || pLock.Get() != sRead.pBuffer)
    {
        pLock.Reset();
        eNext = tInPlace::Serializer;
        return ERR_NOERROR;
    }
    tUInt8 aFixed[s_szCopyFixed];
    make_copy_fixed(aFixed, nIndex, sRead.tmTime.nCount, bNanoseconds, sRead.ui32Flags,
                    sRead.szSize);
    tResult nResult = write_whole(oStream, aFixed, sizeof(aFixed));
    if (nResult.IsOk())
    {
        nResult = oLender.Lend(sRead.pData, sRead.szSize);
    }
    return nResult.IsOk() ? nResult : failed_sample(nResult);
}

/// The copy record's message of @p oSample read in place by @p sRead,
/// whose buffer's lock (when it took one) is let go here; @p eNext tells
/// whether it was written. A buffer lent to @p pLender is locked by
/// @p pLock as well, which outlives the call.
__attribute__((always_inline)) inline tResult
write_in_place(dava::ant::IOutputStream& oStream, tUInt32 nIndex, tBool bNanoseconds,
               const streaming::ant::ISample& oSample,
               const streaming::ant::cSample::tSharedRead& sRead, cMessageBuffer* pLender,
               tBufferLock& pLock, tInPlace& eNext)
{
    struct tUnlock
    {
        const streaming::ant::ISampleBuffer* pLocked;
        ~tUnlock()
        {
            // An unlock that throws fails nothing: the bytes have been
            // read by then.
            try
            {
                if (pLocked != nullptr)
                {
                    pLocked->UnlockShared();
                }
            }
            catch (...)
            {
            }
        }
    } oUnlock{sRead.pLocked};
    eNext = tInPlace::Written;
    try
    {
        if ((sRead.pSampleInfo != nullptr && !sRead.pSampleInfo->IsEmpty()) ||
            (bNanoseconds && sRead.ui32SubStreamId != 0))
        {
            eNext = tInPlace::Serializer;
            return ERR_NOERROR;
        }
        if (__builtin_expect(pLender != nullptr && sRead.szSize >= s_szLentSampleBufferSize, 0))
        {
            return write_lent_in_place(oStream, nIndex, bNanoseconds, oSample, sRead, *pLender,
                                       pLock, eNext);
        }
        tUInt8 aFixed[s_szCopyFixed];
        make_copy_fixed(aFixed, nIndex, sRead.tmTime.nCount, bNanoseconds, sRead.ui32Flags,
                        sRead.szSize);
        {
            const tResult nResult = write_whole(oStream, aFixed, sizeof(aFixed));
            if (nResult.IsFailed())
            {
                return failed_sample(nResult);
            }
        }
        if (sRead.szSize != 0)
        {
            const tResult nResult = write_whole(oStream, sRead.pData, sRead.szSize);
            if (nResult.IsFailed())
            {
                return failed_sample(nResult);
            }
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return caught_to_result("write_sample_message");
    }
}

/// The copy record's message without the serializer, for a sample that is
/// not read in place, without information and (in nanoseconds) without
/// substream id, whose buffer can be read. A large buffer is lent to
/// @p pLender when there is one, and @p pBuffer is then left holding its
/// shared lock. @p bWritten tells whether this path took the sample; when
/// not, nothing was written.
tResult write_plain_copy_message(dava::ant::IOutputStream& oStream, tUInt32 nIndex, tBool bNanoseconds,
                                 const streaming::ant::ISample& oSample, cMessageBuffer* pLender,
                                 tBufferLock& pBuffer, tBool& bWritten)
{
    typedef vexo_file_compatibility::cWriteSampleWrapper tWrapper;
    bWritten = false;
    if (tWrapper::HasRawSampleInfo(oSample) ||
        (bNanoseconds && streaming::hollow::get_sample_substream_id(oSample) != 0))
    {
        return ERR_NOERROR;
    }
    // A refused lock is the serializer's to report.
    if (oSample.Lock(pBuffer).IsFailed() || !pBuffer)
    {
        return ERR_NOERROR;
    }
    bWritten = true;
    const tSize szSize = pBuffer->GetSize();
    tUInt8 aFixed[s_szCopyFixed];
    make_copy_fixed(aFixed, nIndex, streaming::giant::get_sample_time(oSample).nCount, bNanoseconds,
                    oSample.GetFlags(), szSize);
    tResult nResult = write_whole(oStream, aFixed, sizeof(aFixed));
    if (pLender != nullptr && szSize >= s_szLentSampleBufferSize)
    {
        return nResult.IsOk() ? pLender->Lend(pBuffer->GetPtr(), szSize) : nResult;
    }
    if (nResult.IsOk() && szSize != 0)
    {
        nResult = write_whole(oStream, pBuffer->GetPtr(), szSize);
    }
    pBuffer.Reset();
    return nResult;
}

} // namespace

tResult write_u32(dava::ant::IOutputStream& oStream, tUInt32 nValue)
{
    tSize szTotal = 0;
    return dava::ant::dava_write_to_stream(oStream, nValue, szTotal);
}

tResult write_u8(dava::ant::IOutputStream& oStream, tUInt8 nValue)
{
    tSize szTotal = 0;
    return dava::ant::dava_write_to_stream(oStream, nValue, szTotal);
}

tResult write_protocol_string(dava::ant::IOutputStream& oStream, const std::string& strText)
{
    if (strText.empty())
    {
        return write_u32(oStream, 0);
    }
    if (strText.size() >= std::numeric_limits<tUInt32>::max())
    {
        return tResult(ERR_OUT_OF_RANGE, "IPC string field too long", __LINE__, __FILE__, __func__);
    }
    tResult nResult = write_u32(oStream, static_cast<tUInt32>(strText.size() + 1));
    if (nResult.IsFailed())
    {
        return nResult;
    }
    // The characters and the NUL that c_str ends with.
    tSize szTotal = 0;
    nResult = dava::ant::dava_write_to_stream_buffer(oStream, strText.c_str(), strText.size() + 1, szTotal);
    if (nResult.IsOk() && szTotal != strText.size() + 1)
    {
        return tResult(ERR_END_OF_FILE, "IPC string field cut off", __LINE__, __FILE__, __func__);
    }
    return nResult;
}

tResult write_stream_type_record(dava::ant::IOutputStream& oStream, const streaming::ant::IStreamType& oType)
{
    try
    {
        const vexo_file_compatibility::cPropertyStreamTypeWriteWrapper oWrapped(oType);
        vexo_file_compatibility::cOutputStreamWrapper oOutput(oStream);
        vexo_file::vexo3::StreamTypeSerializer().serialize(oWrapped, oOutput);
        return ERR_NOERROR;
    }
    catch (...)
    {
        return caught_to_result(__func__);
    }
}

tResult write_welcome_message(dava::ant::IOutputStream& oStream, const std::vector<tWelcomeStream>& vecStreams)
{
    if (vecStreams.size() > std::numeric_limits<tUInt32>::max())
    {
        return tResult(ERR_OUT_OF_RANGE, "too many streams for a welcome message", __LINE__, __FILE__, __func__);
    }
    tResult nResult = write_u32(oStream, IPC_MSG_STREAMS);
    if (nResult.IsOk())
    {
        nResult = write_u32(oStream, IPC_PROTOCOL_VERSION);
    }
    if (nResult.IsOk())
    {
        nResult = write_u32(oStream, static_cast<tUInt32>(vecStreams.size()));
    }
    for (auto itStream = vecStreams.begin(); nResult.IsOk() && itStream != vecStreams.end(); ++itStream)
    {
        nResult = write_protocol_string(oStream, itStream->strName);
        if (nResult.IsOk())
        {
            nResult = write_protocol_string(oStream, itStream->strSampleSerialization);
        }
        if (nResult.IsOk())
        {
            nResult = write_u8(oStream, itStream->pType ? 1 : 0);
        }
        if (nResult.IsOk() && itStream->pType)
        {
            nResult = write_stream_type_record(oStream, *itStream->pType);
        }
    }
    if (nResult.IsFailed())
    {
        return annotate_result(nResult, __FILE__, __LINE__, __func__, "");
    }
    return ERR_NOERROR;
}

tResult send_welcome_message(IIPCOutputStream& oClient, const std::vector<tWelcomeStream>& vecStreams)
{
    tResult nResult = oClient.OpenMessage();
    if (nResult.IsOk())
    {
        nResult = write_welcome_message(oClient, vecStreams);
    }
    if (nResult.IsOk())
    {
        nResult = oClient.CloseMessage();
    }
    if (nResult.IsFailed())
    {
        return annotate_result(nResult, __FILE__, __LINE__, __func__, "");
    }
    return ERR_NOERROR;
}

tResult write_stream_type_message(dava::ant::IOutputStream& oStream, tUInt32 nIndex,
                                  const streaming::ant::IStreamType& oType)
{
    tResult nResult = write_head(oStream, IPC_MSG_STREAM_TYPE, nIndex);
    if (nResult.IsOk())
    {
        nResult = write_stream_type_record(oStream, oType);
    }
    if (nResult.IsFailed())
    {
        return annotate_result(nResult, __FILE__, __LINE__, __func__, "");
    }
    return ERR_NOERROR;
}

tResult write_sample_message(dava::ant::IOutputStream& oStream, tUInt32 nIndex,
                             vexo_file::SampleSerializer& oSerializer, const streaming::ant::ISample& oSample)
{
    tResult nResult = write_head(oStream, IPC_MSG_SAMPLE, nIndex);
    if (nResult.IsFailed())
    {
        return annotate_result(nResult, __FILE__, __LINE__, __func__, "");
    }
    try
    {
        const vexo_file_compatibility::cWriteSampleWrapper oWrapped(oSample);
        vexo_file_compatibility::cOutputStreamWrapper oOutput(oStream);
        oSerializer.serialize(oWrapped, oOutput);
        return ERR_NOERROR;
    }
    catch (...)
    {
        return caught_to_result(__func__);
    }
}

tSampleRecord sample_record_of(const vexo_file::SampleSerializer& oSerializer)
{
    if (typeid(oSerializer) == typeid(vexo_file::vexo3::SampleCopySerializer))
    {
        return tSampleRecord::CopyMicroseconds;
    }
    if (typeid(oSerializer) == typeid(vexo_file::vexo3::SampleCopySerializerNs))
    {
        return tSampleRecord::CopyNanoseconds;
    }
    return tSampleRecord::Serialized;
}

tResult write_sample_message(dava::ant::IOutputStream& oStream, tUInt32 nIndex,
                             vexo_file::SampleSerializer& oSerializer, tSampleRecord eRecord,
                             const streaming::ant::ISample& oSample)
{
    tBufferLock pLock;
    return write_sample_message(oStream, nIndex, oSerializer, eRecord, oSample, nullptr, pLock);
}

tResult write_sample_message(dava::ant::IOutputStream& oStream, tUInt32 nIndex,
                             vexo_file::SampleSerializer& oSerializer, tSampleRecord eRecord,
                             const streaming::ant::ISample& oSample, cMessageBuffer* pLender,
                             tBufferLock& pLock)
{
    if (eRecord != tSampleRecord::Serialized)
    {
        const tBool bNanoseconds = eRecord == tSampleRecord::CopyNanoseconds;
        // A plain sample is read in place, without a locked pointer (a
        // buffer to lend takes one as well); any other through its
        // interface.
        streaming::ant::cSample::tSharedRead sRead;
        if (streaming::ant::cSample::ReadShared(oSample, sRead))
        {
            if (sRead.pBuffer == nullptr)
            {
                // A refused lock is the serializer's to report.
                return write_sample_message(oStream, nIndex, oSerializer, oSample);
            }
            tInPlace eNext = tInPlace::Written;
            tResult nResult = write_in_place(oStream, nIndex, bNanoseconds, oSample, sRead, pLender,
                                             pLock, eNext);
            if (eNext == tInPlace::Written)
            {
                return nResult;
            }
            return write_sample_message(oStream, nIndex, oSerializer, oSample);
        }
        tBool bWritten = false;
        tResult nResult;
        try
        {
            nResult = write_plain_copy_message(oStream, nIndex, bNanoseconds, oSample, pLender,
                                               pLock, bWritten);
        }
        catch (...)
        {
            return caught_to_result(__func__);
        }
        if (bWritten)
        {
            if (nResult.IsFailed())
            {
                return annotate_result(nResult, __FILE__, __LINE__, __func__, "");
            }
            return ERR_NOERROR;
        }
    }
    return write_sample_message(oStream, nIndex, oSerializer, oSample);
}

tResult write_trigger_message(dava::ant::IOutputStream& oStream, tUInt32 nIndex)
{
    const tResult nResult = write_head(oStream, IPC_MSG_TRIGGER, nIndex);
    if (nResult.IsFailed())
    {
        return annotate_result(nResult, __FILE__, __LINE__, __func__, "");
    }
    return ERR_NOERROR;
}

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo
