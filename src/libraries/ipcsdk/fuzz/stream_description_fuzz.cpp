// Fuzzes the reading of stream types from outside bytes into the read
// wrapper and on into a streaming stream type: stream type records as
// message 1 carries them, bare XML stream descriptions and the records of
// the older media types (stream_description_fuzz_input.h). A type that
// reads is built (GetVEXOStreamType), every property the wrapper reports
// must be found again under its path, and the built type is written back
// through the write wrapper and read again. Every refusal must carry a
// text; a crash, a sanitizer report or memory beyond the caps ends the run.
#include "stream_description_fuzz_input.h"

#include "support/byte_input_stream.h"

#include <vexoipcsdk/ipc_limits.h>
#include <vexoipcsdk/ipc_protocol/message_fields.h>
#include <vexoipcsdk/ipc_protocol/messages.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/registries.h>
#include <vexo_file/streams.h>
#include <vexo_file/vexo3/stream_type_serializer.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace dava = vexo::dava;
using vexo::vexo_file_compatibility::cPropertyStreamTypeReadWrapper;
using vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper;

[[noreturn]] void fail(const char* strWhat)
{
    std::fprintf(stderr, "%s\n", strWhat);
    __builtin_trap();
}

void check(const tResult& nResult)
{
    if (nResult.IsFailed() && (nResult.GetDescription() == nullptr || nResult.GetDescription()[0] == '\0'))
    {
        fail("a refusal without a text");
    }
}

void check(const std::exception& oException)
{
    if (oException.what() == nullptr || oException.what()[0] == '\0')
    {
        fail("an exception without a text");
    }
}

const vexo_file::StreamTypeDeserializers& legacy_deserializers()
{
    static const vexo_file::StreamTypeDeserializers s_oDeserializers =
        vexo::vexo_file_compatibility::get_factories<vexo_file::StreamTypeDeserializers,
                                                     vexo_file::StreamTypeDeserializer>();
    return s_oDeserializers;
}

/// Whether the bytes give a type; refusals are checked for their texts.
bool read_type(unsigned char nReader, const std::uint8_t* pData, std::size_t szSize,
               cPropertyStreamTypeReadWrapper& oType)
{
    auto pInput = dava::ant::make_object_ptr<vexo_ipc_test::cByteInputStream>(pData, szSize);
    try
    {
        if (nReader == ipc_fuzz::s_nStreamTypeRecord)
        {
            const tResult nResult =
                vexo::ipc::ant::detail::read_stream_type_record(*pInput, vexo::ipc::ant::IPC_MSG_STREAM_TYPE, oType);
            check(nResult);
            return nResult.IsOk();
        }
        if (nReader == ipc_fuzz::s_nStreamDescription)
        {
            if (szSize >= vexo::ipc::ant::s_szMaxRecordStringSize)
            {
                return false;
            }
            std::vector<char> vecRecord(sizeof(std::uint32_t) + szSize + 1, '\0');
            const std::uint32_t nLength = static_cast<std::uint32_t>(szSize + 1);
            std::memcpy(vecRecord.data(), &nLength, sizeof(nLength));
            if (szSize > 0)
            {
                std::memcpy(vecRecord.data() + sizeof(nLength), pData, szSize);
            }
            vexo_file::BufferInputStream oRecord(vecRecord.data(), vecRecord.size());
            vexo_file::vexo3::StreamTypeDeserializer().deserialize(oRecord, oType);
            return true;
        }
        const char* strClass = ipc_fuzz::s_aLegacyClasses[nReader - ipc_fuzz::s_nFirstLegacyClass];
        vexo::ipc::ant::detail::cBoundedInputStream oRecord(*pInput, vexo::ipc::ant::s_szMaxLegacyMediaTypeRecordSize,
                                                            vexo::ipc::ant::IPC_MSG_LEGACY_MEDIA_TYPE,
                                                            "legacy media type");
        legacy_deserializers().Deserialize(std::string(strClass) + vexo::ipc::ant::s_strLegacyMediaTypeSuffix, oRecord,
                                           oType);
        return true;
    }
    catch (const std::exception& oException)
    {
        check(oException);
        return false;
    }
}

/// Every reported property is found again under its path, as reported.
void check_lookups(const cPropertyStreamTypeReadWrapper& oType)
{
    std::vector<std::string> vecPaths;
    std::vector<std::pair<std::string, std::string>> vecValues;
    oType.iterateProperties([&](const char* strName, const char* strType, const char* strValue) {
        vecPaths.emplace_back(strName);
        vecValues.emplace_back(strType, strValue);
    });
    for (std::size_t n = 0; n < vecPaths.size(); ++n)
    {
        try
        {
            // Type and value as the callback sees them: up to a NUL.
            const auto oFound = oType.getProperty(vecPaths[n]);
            if (std::make_pair(std::string(oFound.first.c_str()), std::string(oFound.second.c_str())) != vecValues[n])
            {
                std::fprintf(stderr, "'%s'\n", vecPaths[n].c_str());
                fail("a reported property reads back otherwise");
            }
        }
        catch (const std::exception& oException)
        {
            std::fprintf(stderr, "'%s': %s\n", vecPaths[n].c_str(), oException.what());
            fail("a reported property is not found under its path");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    if (szSize == 0)
    {
        return 0;
    }
    const unsigned char nReader = static_cast<unsigned char>(pData[0] % ipc_fuzz::s_nReaders);
    cPropertyStreamTypeReadWrapper oType;
    if (!read_type(nReader, pData + 1, szSize - 1, oType))
    {
        return 0;
    }
    check_lookups(oType);
    try
    {
        const auto pBuilt = oType.GetVEXOStreamType();
        if (!pBuilt)
        {
            fail("no stream type built");
        }
        // Written back as a stream description and read again.
        struct cCollect : vexo_file::OutputStream
        {
            std::vector<char>& vecBytes;
            explicit cCollect(std::vector<char>& v) : vecBytes(v) {}
            void write(const void* pBytes, size_t szBytes) override
            {
                vecBytes.insert(vecBytes.end(), static_cast<const char*>(pBytes),
                                static_cast<const char*>(pBytes) + szBytes);
            }
        };
        std::vector<char> vecWritten;
        cCollect oCollect(vecWritten);
        vexo_file::vexo3::StreamTypeSerializer().serialize(cPropertyStreamTypeWriteWrapper(*pBuilt), oCollect);
        vexo_file::BufferInputStream oAgain(vecWritten.data(), vecWritten.size());
        cPropertyStreamTypeReadWrapper oReadAgain;
        vexo_file::vexo3::StreamTypeDeserializer().deserialize(oAgain, oReadAgain);
        if (oReadAgain.getMetaType() != oType.getMetaType())
        {
            fail("the meta type changed on the way back");
        }
        check_lookups(oReadAgain);
    }
    catch (const std::exception& oException)
    {
        check(oException);
    }
    return 0;
}
