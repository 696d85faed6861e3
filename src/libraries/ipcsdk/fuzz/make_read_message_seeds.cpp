// Writes the seeds of the read-message fuzz target into the folder given:
// the golden messages of every kind, each once behind the byte that reads
// it whole and once behind the byte of its own handler.
//
//   cd src/libraries/ipcsdk/fuzz/corpus
//   ipc_read_message_fuzz_seeds ipc_read_message_fuzz
#include "read_message_fuzz_input.h"

#include "adapter_test_support.h"

#include <vexoipcsdk/ipc_protocol/message_buffer.h>
#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexo_file/registries.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <vexobase/property.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using namespace vexo::ipc::ant::detail;

// Builds one golden message: the writer fills a freshly opened buffer, whose bytes are returned. A
// failed write throws, and since main catches nothing, the program ends there instead of storing a
// broken seed.
Bytes message(const std::function<tResult(vexo::dava::ant::IOutputStream&)>& fnWrite)
{
    auto pBuffer = dava::ant::make_object_ptr<cMessageBuffer>();
    pBuffer->OpenMessage();
    if (fnWrite(*pBuffer).IsFailed())
    {
        throw std::runtime_error("a seed could not be written");
    }
    return pBuffer->GetBytes();
}

// Appends the value least significant byte first, whatever the host's byte order: 0x300 becomes 00
// 03 00 00.
void put_u32(Bytes& vecBytes, uint32_t nValue)
{
    for (int nByte = 0; nByte < 4; ++nByte)
    {
        vecBytes.push_back(static_cast<uint8_t>(nValue >> (8 * nByte)));
    }
}

// The length word counts the closing NUL, so "tPoint" is stored as 7 followed by seven bytes. An
// empty text is a length of 0 with nothing after it, not even the NUL.
void put_text(Bytes& vecBytes, const std::string& strText)
{
    put_u32(vecBytes, strText.empty() ? 0 : static_cast<uint32_t>(strText.size() + 1));
    if (!strText.empty())
    {
        vecBytes.insert(vecBytes.end(), strText.begin(), strText.end());
        vecBytes.push_back(0);
    }
}

// Stores a message as two files, name.bin and name_handler.bin. The message must begin with its
// four-byte id, because the handler form takes its first byte from there and skips all four. The
// folder has to exist already, as opening a stream creates only the file.
void write_seed(const std::string& strFolder, const std::string& strName, const Bytes& vecMessage)
{
    for (const bool bWhole : {true, false})
    {
        Bytes vecSeed;
        // The handler byte is the message id; its handler reads what follows the id.
        vecSeed.push_back(bWhole ? ipc_fuzz::s_nWholeMessages : vecMessage[0]);
        // For legacy_plain, a message of 46 bytes with id 4, the whole form is the selector byte
        // plus all 46, and the handler form is the byte 4 plus the 42 that follow the id.
        vecSeed.insert(vecSeed.end(), vecMessage.begin() + (bWhole ? 0 : 4), vecMessage.end());
        std::ofstream oFile(strFolder + "/" + strName + (bWhole ? "" : "_handler") + ".bin", std::ios::binary);
        oFile.write(reinterpret_cast<const char*>(vecSeed.data()), static_cast<std::streamsize>(vecSeed.size()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string strFolder = argv[1];
    // This one type serves the seeded welcome, the stream type message and both sample
    // serializers, so those seeds agree with each other.
    auto pType = dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>("vexo/default");
    pType->GetConfig().SetProperty(vexo::base::ant::property<vexo_util::cString>("md_struct", "tPoint"));
    const dava::ant::object_ptr<const streaming::ant::IStreamType> pConstType = pType;

    // The empty list is the boundary case of a welcome that announces no stream at all.
    write_seed(strFolder, "welcome_empty", message([](vexo::dava::ant::IOutputStream& o) {
                   return write_welcome_message(o, {});
               }));
    write_seed(strFolder, "welcome_streams", message([&](vexo::dava::ant::IOutputStream& o) {
                   return write_welcome_message(o, ipc_fuzz::seeded_streams(pConstType));
               }));
    write_seed(strFolder, "stream_type", message([&](vexo::dava::ant::IOutputStream& o) {
                   return write_stream_type_message(o, 1, *pConstType);
               }));
    const auto oFactories = vexo::vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                                         vexo_file::SampleSerializerFactory>();
    const std::vector<std::string> vecSerializers = {"sample_copy_serialization.serialization.vexo.cid",
                                                     "sample_copy_serialization_ns.serialization.vexo.cid"};
    // The index is at once the place in vecSerializers, the stream index written into the message
    // and the suffix of the seed's name, so reordering the list changes what sample_0 and sample_1
    // hold.
    for (uint32_t nIndex = 0; nIndex < vecSerializers.size(); ++nIndex)
    {
        auto pSerializer = oFactories.build(vecSerializers[nIndex]);
        // The serializer is told the stream type before it is handed a sample to write.
        pSerializer->setStreamType(vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(*pConstType));
        const auto pSample = make_sample({123456789, 0x10, 2, Bytes{1, 2, 3, 4, 5, 6, 7, 8}, {}});
        write_seed(strFolder, "sample_" + std::to_string(nIndex), message([&](vexo::dava::ant::IOutputStream& o) {
                       return write_sample_message(o, nIndex, *pSerializer, *pSample);
                   }));
    }
    write_seed(strFolder, "trigger", message([](vexo::dava::ant::IOutputStream& o) {
                   return write_trigger_message(o, 2);
               }));
    // Message 4, which no writer of this system sends: a plain type, and an
    // older one with a description.
    Bytes vecPlain;
    // From here the fields are laid down by hand, so nothing checks them: their order and widths
    // alone make this a message 4. Id and stream index come first, then the type name, three words
    // and a flag byte.
    put_u32(vecPlain, 4);
    put_u32(vecPlain, 0);
    put_text(vecPlain, "vexo.core.media_type");
    put_u32(vecPlain, 0x300);
    put_u32(vecPlain, 2);
    put_u32(vecPlain, 0);
    // Zero ends the message here; no struct name or description follows.
    vecPlain.push_back(0);
    write_seed(strFolder, "legacy_plain", vecPlain);
    Bytes vecDescribed;
    put_u32(vecDescribed, 4);
    put_u32(vecDescribed, 1);
    put_text(vecDescribed, "vexo.core.media_type");
    put_u32(vecDescribed, 1);
    put_u32(vecDescribed, 2);
    put_u32(vecDescribed, 3);
    // One announces two more texts, the struct name and its description. Flag and texts have to
    // change together, or the seed no longer matches its own layout.
    vecDescribed.push_back(1);
    put_text(vecDescribed, "tPoint");
    put_text(vecDescribed, "<ddl/>");
    write_seed(strFolder, "legacy_described", vecDescribed);
    return 0;
}
