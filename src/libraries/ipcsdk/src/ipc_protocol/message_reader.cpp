/*
 * Reads protocol messages from a connection and reports their contents to an IMessageReceiver.
 * ReadMessage takes the message id and hands the rest of the message to the matching Read method.
 * They share m_vecStreams, the table of sample deserializers: a welcome message rebuilds it, type
 * messages configure its entries, and samples are decoded with them. A welcome therefore has to
 * come first, since stream indices are checked against this table. Errors come back as results,
 * with exceptions from the file layer converted along the way.
 */
#include <vexoipcsdk/ipc_protocol/message_reader.h>

#include <vexoipcsdk/ipc_limits.h>
#include <vexoipcsdk/ipc_protocol/message_fields.h>
#include <vexoipcsdk/ipc_protocol/messages.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexomediadescription/media_description_type.h>

#include <vexo_file/registries.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/result_to_string.h>

#include <cstdio>
#include <exception>
#include <stdexcept>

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

/// A sample record's bytes, read straight from the connection.
class cRecordInput : public vexo_file::InputStream
{
public:
    explicit cRecordInput(const dava::ant::IInputStream& oStream) : m_oStream(oStream) {}

    // The interface returns nothing, so a failed read has to leave as an exception. It passes
    // through the deserializer and becomes a result again in the catch block of ReadSample.
    void read(void* pData, size_t szSize) override
    {
        const tResult nResult = m_oStream.Read(pData, szSize, nullptr);
        if (nResult.IsFailed())
        {
            throw std::runtime_error(vexo_util::to_string(nResult).GetPtr());
        }
    }

private:
    const dava::ant::IInputStream& m_oStream;
};

/// The exception being handled as ERR_FAILED with its text.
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

// Adds the calling function to the result on its way up. The extra text is empty because the
// reading functions have already put the message and field into the error.
tResult passed_on(const tResult& nResult, const tChar* strFunction)
{
    return annotate_result(nResult, __FILE__, __LINE__, strFunction, "");
}

} // namespace

cMessageReader::cMessageReader(IMessageReceiver& oReceiver) : m_oReceiver(oReceiver) {}

cMessageReader::~cMessageReader() = default;

tSize cMessageReader::GetStreamCount() const
{
    return m_vecStreams.size();
}

// Reads exactly one message per call. After a failure the stream may stand in the middle of a
// message, so the next four bytes need not be a message id.
tResult cMessageReader::ReadMessage(const dava::ant::IInputStream& oStream)
{
    tUInt32 nId = 0;
    // The id is not known yet, so an error at this point is reported under message number 0.
    tResult nResult = read_u32(oStream, nId, 0, "message id");
    if (nResult.IsFailed())
    {
        return passed_on(nResult, __func__);
    }
    switch (nId)
    {
    case IPC_MSG_STREAMS:
        nResult = ReadStreams(oStream);
        break;
    case IPC_MSG_STREAM_TYPE:
        nResult = ReadStreamType(oStream);
        break;
    case IPC_MSG_SAMPLE:
        nResult = ReadSample(oStream);
        break;
    case IPC_MSG_TRIGGER:
        nResult = ReadTrigger(oStream);
        break;
    case IPC_MSG_LEGACY_MEDIA_TYPE:
        nResult = ReadVEXO2MediaType(oStream);
        break;
    default:
    {
        char strText[64];
        // The cast matches the %d format, so ids from 2^31 up appear negative: 0xFFFFFFFF is
        // printed as -1. The longest text takes 42 bytes with its NUL and fits the buffer.
        std::snprintf(strText, sizeof(strText), "Received unsupported message: %d", static_cast<tInt32>(nId));
        return tResult(ERR_UNKNOWN_FORMAT, strText, __LINE__, __FILE__, __func__);
    }
    }
    if (nResult.IsFailed())
    {
        return passed_on(nResult, __func__);
    }
    return ERR_NOERROR;
}

// Rebuilds the stream table from a welcome message: version, stream count, then per stream a name,
// a serialization, a type flag and, if the flag is set, the type. After a failure the table holds
// just the streams accepted before it, so messages for the others are refused by their index.
tResult cMessageReader::ReadStreams(const dava::ant::IInputStream& oStream)
{
    try
    {
        // The old table goes first, so no entry of an earlier welcome survives, even if this one
        // turns out to be invalid.
        m_vecStreams.clear();
        // The receiver hears of the welcome before the version and the count are checked, so
        // OnWelcome does not mean that the message will be accepted.
        tResult nResult = m_oReceiver.OnWelcome();
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __func__);
        }
        const auto oFactories = vexo_file_compatibility::get_factories<vexo_file::SampleDeserializerFactories,
                                                                       vexo_file::SampleDeserializerFactory>();
        tUInt32 nVersion = 0;
        nResult = read_u32(oStream, nVersion, IPC_MSG_STREAMS, "protocol version");
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __func__);
        }
        // The version has to match exactly. Nothing after it is read otherwise, as the layout of
        // the rest depends on it.
        if (nVersion != IPC_PROTOCOL_VERSION)
        {
            char strText[64];
            std::snprintf(strText, sizeof(strText), "Invalid IPC protocol version 0x%08x", nVersion);
            return tResult(ERR_INVALID_VERSION, strText, __LINE__, __FILE__, __func__);
        }
        tUInt32 nCount = 0;
        nResult = read_u32(oStream, nCount, IPC_MSG_STREAMS, "stream count");
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __func__);
        }
        if (nCount > s_nMaxStreamCount)
        {
            const std::string strText = "message 0, field 'stream count': IPC stream count of " +
                                        std::to_string(nCount) + " exceeds " + std::to_string(s_nMaxStreamCount);
            return tResult(ERR_OUT_OF_RANGE, strText.c_str(), __LINE__, __FILE__, __func__);
        }
        // Not reserved from the count: the table grows with the records that
        // actually arrive.
        for (tUInt32 nStream = 0; nStream < nCount; ++nStream)
        {
            std::string strName;
            std::string strSerialization;
            nResult = read_protocol_string(oStream, strName, s_szMaxProtocolStringSize, IPC_MSG_STREAMS,
                                           "stream name");
            if (nResult.IsOk())
            {
                nResult = read_protocol_string(oStream, strSerialization, s_szMaxProtocolStringSize,
                                               IPC_MSG_STREAMS, "sample serialization");
            }
            if (nResult.IsFailed())
            {
                return passed_on(nResult, __func__);
            }
            tStream oEntry;
            // The deserializer is chosen by the serialization name even if no type follows; such a
            // stream can get its type later from a stream type message.
            oEntry.pDeserializer = oFactories.build(strSerialization);
            tUInt8 nHasType = 0;
            nResult = read_u8(oStream, nHasType, IPC_MSG_STREAMS, "has type");
            if (nResult.IsFailed())
            {
                return passed_on(nResult, __func__);
            }
            // Stays empty when the flag is 0, and the receiver is then given this empty pointer as
            // the stream's type.
            dava::ant::object_ptr<streaming::ant::IStreamType> pType;
            if (nHasType != 0)
            {
                vexo_file_compatibility::cPropertyStreamTypeReadWrapper oType;
                nResult = read_stream_type_record(oStream, IPC_MSG_STREAMS, oType);
                if (nResult.IsFailed())
                {
                    return passed_on(nResult, __func__);
                }
                // The deserializer gets the type before the receiver does, so the entry is ready
                // to decode samples once it is in the table.
                oEntry.pDeserializer->setStreamType(oType);
                pType = oType.GetVEXOStreamType();
            }
            // The table's size before the push is the index of the new stream: 0 for the first, 1
            // for the second. A stream that the receiver refuses is not added.
            nResult = m_oReceiver.OnStream(m_vecStreams.size(), strName, pType);
            if (nResult.IsFailed())
            {
                return passed_on(nResult, __func__);
            }
            m_vecStreams.push_back(std::move(oEntry));
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return caught_to_result(__func__);
    }
}

// Replaces the type of a stream that is already in the table. The record is read and parsed in
// full first, so a broken one leaves the deserializer with its former type.
tResult cMessageReader::ReadStreamType(const dava::ant::IInputStream& oStream)
{
    try
    {
        tSize nIndex = 0;
        tResult nResult = read_stream_index(oStream, IPC_MSG_STREAM_TYPE, m_vecStreams.size(), nIndex);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __func__);
        }
        vexo_file_compatibility::cPropertyStreamTypeReadWrapper oType;
        nResult = read_stream_type_record(oStream, IPC_MSG_STREAM_TYPE, oType);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __func__);
        }
        // Set before the receiver is told, because samples that follow on this stream are laid out
        // for the new type.
        m_vecStreams[nIndex].pDeserializer->setStreamType(oType);
        nResult = m_oReceiver.OnStreamType(nIndex, oType.GetVEXOStreamType());
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __func__);
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return caught_to_result(__func__);
    }
}

// Decodes a sample with the deserializer that the welcome message chose for its stream, including
// the type set last.
tResult cMessageReader::ReadSample(const dava::ant::IInputStream& oStream)
{
    try
    {
        // Called before the index is read, so the receiver also sees a begin for a sample that
        // then fails; OnSample follows only when decoding succeeds.
        m_oReceiver.OnSampleBegin();
        tSize nIndex = 0;
        tResult nResult = read_stream_index(oStream, IPC_MSG_SAMPLE, m_vecStreams.size(), nIndex);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __func__);
        }
        vexo_file_compatibility::cReadSampleWrapper oSample;
        cRecordInput oInput(oStream);
        // The deserializer itself decides how many bytes it takes from the connection. It has to
        // consume the record exactly, or the next message would start at the wrong place.
        m_vecStreams[nIndex].pDeserializer->deserialize(oSample, oInput);
        nResult = m_oReceiver.OnSample(nIndex, oSample.GetVEXOSample());
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __func__);
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return caught_to_result(__func__);
    }
}

// A trigger carries nothing but its stream index, so no deserializer is involved and the table
// stays as it is.
tResult cMessageReader::ReadTrigger(const dava::ant::IInputStream& oStream)
{
    tSize nIndex = 0;
    tResult nResult = read_stream_index(oStream, IPC_MSG_TRIGGER, m_vecStreams.size(), nIndex);
    if (nResult.IsOk())
    {
        nResult = m_oReceiver.OnTrigger(nIndex);
    }
    if (nResult.IsFailed())
    {
        return passed_on(nResult, __func__);
    }
    return ERR_NOERROR;
}

// Reads a legacy media type: stream index, class name, the record for that class, a flag and, if
// it is set, a struct name with its description. The stream's deserializer is not touched until
// all of this has been read, so a failure on the way leaves it with its former type.
tResult cMessageReader::ReadVEXO2MediaType(const dava::ant::IInputStream& oStream)
{
    try
    {
        tSize nIndex = 0;
        tResult nResult = read_stream_index(oStream, IPC_MSG_LEGACY_MEDIA_TYPE, m_vecStreams.size(), nIndex);
        std::string strClass;
        if (nResult.IsOk())
        {
            nResult = read_protocol_string(oStream, strClass, s_szMaxProtocolStringSize, IPC_MSG_LEGACY_MEDIA_TYPE,
                                           "class name");
        }
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __func__);
        }
        const auto oDeserializers = vexo_file_compatibility::get_factories<vexo_file::StreamTypeDeserializers,
                                                                           vexo_file::StreamTypeDeserializer>();
        vexo_file_compatibility::cPropertyStreamTypeReadWrapper oLegacy;
        // The record comes without a length in front, so the limit is enforced while the
        // deserializer reads. Going past it throws, and the catch block below makes a result of
        // that.
        cBoundedInputStream oRecord(oStream, s_szMaxLegacyMediaTypeRecordSize, IPC_MSG_LEGACY_MEDIA_TYPE,
                                    "legacy media type");
        // The class name with the suffix added is the key that selects the deserializer for this
        // record.
        oDeserializers.Deserialize(strClass + s_strLegacyMediaTypeSuffix, oRecord, oLegacy);
        dava::ant::object_ptr<streaming::ant::IStreamType> pType = oLegacy.GetVEXOStreamType();
        // Read from the connection directly, not through the bounded stream, since the flag is no
        // longer part of the record.
        tUInt8 nHasDescription = 0;
        nResult = read_u8(oStream, nHasDescription, IPC_MSG_LEGACY_MEDIA_TYPE, "has description");
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __func__);
        }
        if (nHasDescription != 0)
        {
            std::string strStruct;
            std::string strDescription;
            nResult = read_protocol_string(oStream, strStruct, s_szMaxProtocolStringSize, IPC_MSG_LEGACY_MEDIA_TYPE,
                                           "struct name");
            if (nResult.IsOk())
            {
                // The description may be as long as a record string, while names are held to the
                // cap for protocol strings.
                nResult = read_protocol_string(oStream, strDescription, s_szMaxRecordStringSize,
                                               IPC_MSG_LEGACY_MEDIA_TYPE, "description");
            }
            if (nResult.IsOk())
            {
                // The description is attached to the stream type itself, so the deserializer and
                // the receiver both get it below.
                nResult = mediadescription::ant::set_stream_type_media_description(
                    *pType, strStruct.c_str(), strDescription.c_str(), vexo_ddl::deserialized);
            }
            if (nResult.IsFailed())
            {
                return passed_on(nResult, __func__);
            }
        }
        // Wrapped anew from the finished stream type, because oLegacy was filled before the
        // description was added. The wrapper refers to the type that the receiver is given next.
        const vexo_file_compatibility::cPropertyStreamTypeWriteWrapper oWrapped(*pType);
        m_vecStreams[nIndex].pDeserializer->setStreamType(oWrapped);
        nResult = m_oReceiver.OnStreamType(nIndex, pType);
        if (nResult.IsFailed())
        {
            return passed_on(nResult, __func__);
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return caught_to_result(__func__);
    }
}

} // namespace detail
} // namespace ant
} // namespace ipc
} // namespace vexo
