// Writes the seeds of the IPC sample source's fuzz targets below the corpus
// folder given: golden message sequences for ipc_message_sequence_fuzz (a
// welcome, types, samples of every serialization of the seeded streams,
// triggers and older media types, under each flag) and golden stream type
// records for ipc_stream_description_fuzz (for every reader of its input).
//
//   ipc_source_fuzz_seeds src/libraries/ipcsdk/fuzz/corpus
#include "message_sequence_fuzz_input.h"
#include "stream_description_fuzz_input.h"

#include "protocol_test_support.h"

#include <vexoipcsdk/ipc_protocol/message_writer.h>
#include <vexoipcsdk/vexo_file_compatibility/factories.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_wrappers.h>

#include <vexo_file/registries.h>
#include <vexo_file/vexo2/media_type_serializers.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <vexobase/property.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using namespace vexo::ipc::ant::detail;
using vexo::dava::ant::IOutputStream;

// Describes a single struct of one big-endian tUInt32 at byte 0, four bytes in all. The sample
// data 1, 2, 3, 4 in write_sequences fills it exactly and gives n the value 0x01020304. The name
// tCounter has to match the md_struct properties and the text given to legacy_message.
const char* const s_strCounterDefinitions =
    "<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\"><header><language_version>4.00"
    "</language_version><author>a</author><date_creation>20200101</date_creation>"
    "<date_change>20200102</date_change><description>d</description></header><units/>"
    "<datatypes/><enums/><structs><struct name=\"tCounter\" version=\"1\" alignment=\"4\">"
    "<element name=\"n\" type=\"tUInt32\" bytepos=\"0\" arraysize=\"1\" byteorder=\"BE\" "
    "alignment=\"4\"/></struct></structs><streams/></vexo:ddl>";

// Makes a type of the given meta type and sets its properties in list order. A plain key is set on
// the configuration itself, while a key with slashes is set below the path in front of its last
// slash. Values are handed over as text, numbers included.
dava::ant::object_ptr<streaming::ant::IStreamType>
make_type(const char* strMetaType, const std::vector<std::pair<std::string, std::string>>& vecProperties)
{
    auto pType = dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>(strMetaType);
    for (const auto& oProperty : vecProperties)
    {
        // Searching from the end splits off only the last part: "format/width" gives the path
        // "format" and the name "width", and a deeper "a/b/c" would give "a/b" and "c".
        const auto nSlash = oProperty.first.rfind('/');
        const std::string strName = nSlash == std::string::npos ? oProperty.first : oProperty.first.substr(nSlash + 1);
        const vexo::base::ant::property<vexo_util::cString> oValue(strName.c_str(),
                                                                   vexo_util::cString(oProperty.second.c_str()));
        if (nSlash == std::string::npos)
        {
            pType->GetConfig().SetProperty(oValue);
        }
        else
        {
            pType->GetConfig().SetPropertyByPath(oProperty.first.substr(0, nSlash).c_str(), oValue);
        }
    }
    return pType;
}

// Replaces a file of the same name, so a second run refreshes the corpus. The folder must exist
// beforehand.
void write_file(const std::string& strPath, const Bytes& vecBytes)
{
    std::ofstream oFile(strPath, std::ios::binary);
    oFile.write(reinterpret_cast<const char*>(vecBytes.data()), static_cast<std::streamsize>(vecBytes.size()));
}

// Writes one sample message for stream nIndex with a serializer made for this call alone, so no
// state passes from one sample to the next. The caller has to pair index, serialization and type
// the way the stream stands at that point of the sequence.
Bytes sample_message(uint32_t nIndex, const std::string& strSerialization, const streaming::ant::IStreamType& oType,
                     const tSampleContent& sContent)
{
    auto pSerializer = vexo::vexo_file_compatibility::get_factories<vexo_file::SampleSerializerFactories,
                                                                    vexo_file::SampleSerializerFactory>()
                           .build(strSerialization);
    pSerializer->setStreamType(vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(oType));
    const auto pSample = make_sample(sContent);
    return message_of([&](IOutputStream& o) { return write_sample_message(o, nIndex, *pSerializer, *pSample); });
}

/// The record an older serializer writes for @p oType.
Bytes legacy_record(const vexo_file::StreamTypeSerializer& oSerializer, const streaming::ant::IStreamType& oType)
{
    // The result returned is fixed, so a serializer that fails can show it only by throwing.
    // write_descriptions catches that for each seed, while in write_sequences it ends the program.
    // The bytes are the bare record; legacy_message puts id, index and type name in front.
    return message_of([&](IOutputStream& o) {
        vexo::vexo_file_compatibility::cOutputStreamWrapper oOutput(o);
        oSerializer.serialize(vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper(oType), oOutput);
        return tResult(ERR_NOERROR);
    });
}

// Wraps a record from legacy_record into a message 4. Without a struct name the flag byte is 0 and
// the message ends there, and a description passed alone is dropped.
Bytes legacy_message(uint32_t nIndex, const Bytes& vecRecord, const std::string& strStruct = "",
                     const std::string& strDescription = "")
{
    cBytes oBytes;
    oBytes.U32(4).U32(nIndex).Text("vexo.core.media_type").Raw(vecRecord).U8(strStruct.empty() ? 0 : 1);
    if (!strStruct.empty())
    {
        oBytes.Text(strStruct).Text(strDescription);
    }
    return oBytes;
}

// Builds one run of messages and stores it under several flags, then once more behind a welcome of
// its own. Order matters within the run: streams 2, 3 and 4 get their type before their first
// sample, stream 3 is then given an older described type and a second sample, and stream 0 changes
// type only after its sample is through.
void write_sequences(const std::string& strFolder)
{
    const dava::ant::object_ptr<const streaming::ant::IStreamType> pDefault = make_type("vexo/default", {});
    const auto pCounter = make_type("vexo/counter", {{"md_definitions", s_strCounterDefinitions}, {"md_struct", "tCounter"}});
    const auto pLegacy = make_type("vexo2/legacy", {{"flags", "3"}, {"major", "1"}, {"sub", "2"}});
    // Joins the fields of pLegacy with the struct and definitions that the described legacy
    // message carries as texts, so that the second sample of stream 3 is serialized for the type
    // announced just before it.
    const auto pDescribedLegacy =
        make_type("vexo2/legacy", {{"flags", "3"}, {"major", "1"}, {"sub", "2"}, {"md_data_serialized", "false"},
                                   {"md_definitions", s_strCounterDefinitions}, {"md_struct", "tCounter"}});
    const auto pPlain = make_type("vexo2/legacy", {{"flags", "0"}, {"major", "768"}, {"sub", "2"}});
    const vexo_file::vexo2::VexoCoreMediaTypeSerializer oCore;
    const tSampleContent sSample = {123456789, 0x10, 2, Bytes{1, 2, 3, 4}, {}};

    // After the seeded welcome: copy, copy_ns, described, described_ns,
    // media_sample, indexed.
    std::vector<Bytes> vecMessages = {
        message_of([&](IOutputStream& o) { return write_stream_type_message(o, 2, *pCounter); }),
        message_of([&](IOutputStream& o) { return write_stream_type_message(o, 3, *pCounter); }),
        sample_message(0, "sample_copy_serialization.serialization.vexo.cid", *pDefault, sSample),
        sample_message(1, "sample_copy_serialization_ns.serialization.vexo.cid", *pDefault, sSample),
        sample_message(2, "media_description_sample_serialization.serialization.vexo.cid", *pCounter, sSample),
        sample_message(3, "media_description_sample_serialization_ns.serialization.vexo.cid", *pCounter, sSample),
        legacy_message(4, legacy_record(oCore, *pLegacy)),
        sample_message(4, "vexo.core.media_sample.vexo2_support.serialization.vexo.cid", *pLegacy, sSample),
        legacy_message(3, legacy_record(oCore, *pLegacy), "tCounter", s_strCounterDefinitions),
        sample_message(3, "media_description_sample_serialization_ns.serialization.vexo.cid", *pDescribedLegacy,
                       sSample),
        legacy_message(0, legacy_record(oCore, *pPlain)),
        message_of([](IOutputStream& o) { return write_trigger_message(o, 0); }),
        message_of([](IOutputStream& o) { return write_trigger_message(o, 3); }),
    };
    // The messages are joined without separators, so a reader finds the next one only by consuming
    // the one before completely. The fuzz target stops at the first that fails, which would leave
    // the rest of the seed unused.
    Bytes vecAll;
    for (const Bytes& vecMessage : vecMessages)
    {
        vecAll.insert(vecAll.end(), vecMessage.begin(), vecMessage.end());
    }
    // All four variants carry the seeded-welcome flag because vecAll holds no welcome of its own;
    // the other bits switch one condition each.
    const std::vector<std::pair<const char*, unsigned char>> vecFlags = {
        {"seeded", ipc_fuzz::s_nSeededWelcome},
        {"seeded_no_synchronization", ipc_fuzz::s_nSeededWelcome | ipc_fuzz::s_nNoSynchronization},
        {"seeded_not_streaming", ipc_fuzz::s_nSeededWelcome | ipc_fuzz::s_nNotStreaming},
        {"seeded_no_clock", ipc_fuzz::s_nSeededWelcome | ipc_fuzz::s_nNoClock}};
    for (const auto& oFlags : vecFlags)
    {
        // The braces make a vector of one element, the flags byte, which the target reads before
        // any message.
        Bytes vecSeed = {oFlags.second};
        vecSeed.insert(vecSeed.end(), vecAll.begin(), vecAll.end());
        write_file(strFolder + "/" + oFlags.first + ".bin", vecSeed);
    }
    // Its own welcome first, then a second one with fewer streams.
    Bytes vecOwn = {0};
    const Bytes vecWelcome = message_of([&](IOutputStream& o) { return write_welcome_message(o, ipc_fuzz::seeded_streams(pDefault)); });
    // This welcome lists a single stream, so index 0 is the only one it announces, and that stream
    // now has the copy_ns serialization.
    const Bytes vecShort = message_of([&](IOutputStream& o) {
        return write_welcome_message(o, {{"copy_ns", "sample_copy_serialization_ns.serialization.vexo.cid", pDefault}});
    });
    // With a flags byte of 0 no welcome is seeded, so vecWelcome has to come first. The closing
    // vecMessages[3] is the sample for stream 1, an index that the short welcome before it no
    // longer lists. Inserting a message near the front of vecMessages would silently pick another
    // one here.
    for (const Bytes* pPart : std::vector<const Bytes*>{&vecWelcome, &vecAll, &vecShort, &vecMessages[3]})
    {
        vecOwn.insert(vecOwn.end(), pPart->begin(), pPart->end());
    }
    write_file(strFolder + "/own_welcome.bin", vecOwn);
}

void write_descriptions(const std::string& strFolder)
{
    // Covers a property with a child below it and a value holding angle brackets, an ampersand and
    // quotes, characters that markup has to escape.
    const auto pNested = make_type("vexo/test", {{"format", "rgb"}, {"format/width", "640"}, {"name", "a <b> & \"c\""}});
    const Bytes vecRecord = message_of([&](IOutputStream& o) { return write_stream_type_record(o, *pNested); });
    // The first byte selects the reader, and the remainder is that reader's input.
    Bytes vecSeed = {ipc_fuzz::s_nStreamTypeRecord};
    vecSeed.insert(vecSeed.end(), vecRecord.begin(), vecRecord.end());
    write_file(strFolder + "/stream_type_record.bin", vecSeed);
    // The text alone: without the length word and the NUL.
    vecSeed = {ipc_fuzz::s_nStreamDescription};
    // Needs a record of at least five bytes: four for the length and one for the NUL.
    vecSeed.insert(vecSeed.end(), vecRecord.begin() + 4, vecRecord.end() - 1);
    write_file(strFolder + "/stream_description.bin", vecSeed);

    // Keeps a function instead of finished bytes, so that serializing happens inside the loop's
    // try block and not while the table is being built.
    struct tLegacy
    {
        const char* strFile;
        unsigned char nReader;
        std::function<Bytes()> fnRecord;
    };
    // The number added to s_nFirstLegacyClass selects the reader and has to fit the serializer
    // used in the same entry: 0 for the core type, 1 for video, 2 for audio.
    const std::vector<tLegacy> vecLegacy = {
        {"core_legacy", ipc_fuzz::s_nFirstLegacyClass,
         [] {
             // The temporary type lives until the whole return expression is done, so the
             // reference passed to legacy_record stays valid throughout the call.
             return legacy_record(vexo_file::vexo2::VexoCoreMediaTypeSerializer(),
                                  *make_type("vexo2/legacy", {{"flags", "3"}, {"major", "1"}, {"sub", "2"}}));
         }},
        {"core_plain", ipc_fuzz::s_nFirstLegacyClass,
         [] {
             return legacy_record(vexo_file::vexo2::VexoCoreMediaTypeSerializer(),
                                  *make_type("vexo2/legacy", {{"flags", "0"}, {"major", "768"}, {"sub", "7"}}));
         }},
        {"video", ipc_fuzz::s_nFirstLegacyClass + 1,
         [] {
             // The sizes agree with each other: 640 pixels of 24 bits take 1920 bytes a line, and
             // 480 such lines take 921600 bytes.
             return legacy_record(vexo_file::vexo2::VexoCoreMediaTypeVideoSerializer(),
                                  *make_type("vexo/image", {{"pixel_width", "640"},
                                                            {"pixel_height", "480"},
                                                            {"bytes_per_line", "1920"},
                                                            {"max_byte_size", "921600"},
                                                            {"format_name", "3"},
                                                            {"bits_per_pixel", "24"}}));
         }},
        {"audio", ipc_fuzz::s_nFirstLegacyClass + 2,
         [] {
             return legacy_record(vexo_file::vexo2::VexoCoreMediaTypeAudioSerializer(),
                                  *make_type("vexo/audio", {{"channel_count", "2"},
                                                            {"sample_rate_hz", "48000"},
                                                            {"bits_per_sample", "16"},
                                                            {"sample_count", "1024"}}));
         }},
    };
    for (const tLegacy& sLegacy : vecLegacy)
    {
        // One serializer that throws costs only its own seed. The file is written last, so the
        // failure leaves no partial file, though one from an earlier run stays as it was.
        try
        {
            Bytes vecLegacySeed = {sLegacy.nReader};
            const Bytes vecLegacyRecord = sLegacy.fnRecord();
            vecLegacySeed.insert(vecLegacySeed.end(), vecLegacyRecord.begin(), vecLegacyRecord.end());
            write_file(strFolder + "/" + sLegacy.strFile + ".bin", vecLegacySeed);
        }
        catch (const std::exception& oException)
        {
            // The message on stderr is the only sign of a skipped seed; the loop goes on and main
            // still returns 0.
            std::fprintf(stderr, "no seed %s: %s\n", sLegacy.strFile, oException.what());
        }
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
    const std::string strCorpus = argv[1];
    // Both subfolders must already exist below the corpus folder. Sequences come first, so an
    // exception there ends the run before any description seed is written.
    write_sequences(strCorpus + "/ipc_message_sequence_fuzz");
    write_descriptions(strCorpus + "/ipc_stream_description_fuzz");
    return 0;
}
