// Writes the seeds of the file layer's fuzz targets into the two folders
// given: DAT files of targets 2, 3 and 4 written by the writer with the
// standard serializers (samples with and without information and substream
// ids, type changes, triggers, a history, an extension and a description),
// and one payload per standard deserializer, made by its serializer where
// there is one, prefixed with the picking bytes of the payload target.
//
//   cd src/libraries/dat_file_layer/fuzz/corpus
//   dat_file_fuzz_seeds dat_file_reader_fuzz dat_payload_fuzz
#include "payload_stream_types.h"
#include "standard_registries.h"

#include <ddl/codec/codec_factory.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using dat_fuzz::streamTypeFor;
using vexo_file::Writer;
using vexo_file_test::Bytes;
using vexo_file_test::TestStreamType;
using vexo_file_test::TestWriteSample;

// Every Writer in the generator gets this as its last constructor argument, so all file seeds are
// recorded with the same flags.
constexpr uint32_t recording_flags = 2;

// Replaces whatever is already at the path. A failed open needs no check of its own: the stream
// stays in its failed state through the write and ends at the same throw.
void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream)
    {
        throw std::runtime_error("cannot write " + path);
    }
}

// Reads in binary mode, so the bytes come back unchanged. A file that cannot be opened yields an
// empty string, not an exception.
std::string readBytes(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

/// The host layout size of the seeds' described structure.
size_t signalSize()
{
    // The packed form takes 23 bytes, but the element alignments (1, 4, 2, 8, 4) leave gaps in the
    // host layout, so the size is asked from the codec instead of being written down. Samples for
    // streams that convert by this description must have exactly this size.
    const ddl::CodecFactory factory("tSignal", dat_fuzz::signalDefinitions().c_str());
    return factory.getStaticBufferSize(ddl::deserialized);
}

// The data is the fill byte repeated, so each sample is easy to tell apart in a dump. The time is
// in nanoseconds and may be negative, as one payload seed uses.
TestWriteSample sample(int64_t time, size_t size, uint8_t fill, bool info, uint32_t sub_stream)
{
    TestWriteSample written;
    written.time_stamp = std::chrono::nanoseconds(time);
    written.data.assign(size, fill);
    written.sub_stream_id = sub_stream;
    if (info)
    {
        // The flag and the entries are set together, so a sample never announces information it
        // lacks. The two entries have different data types, which exercises more than one value
        // width.
        written.flags = vexo_file::vexo3::sample_flag_has_info;
        written.info = {{1, vexo_file::DataType::uint32, 7}, {2, vexo_file::DataType::int64, 99}};
    }
    return written;
}

// Called anew for every stream instead of sharing one object, because a serializer carries state:
// samplePayload() shows that it is told its stream type before it serializes.
std::shared_ptr<vexo_file::SampleSerializer> serializer(const char* class_id)
{
    return dat_fuzz::standardRegistries().sample_serializer_factories.build(class_id);
}

// The numbers fit each other: 4 lines of 8 bytes make the 32 bytes of max_byte_size, which is also
// the size of the video samples in writeOlder(). Change them together.
TestStreamType videoType()
{
    return TestStreamType("vexo/image", {{"pixel_width", "tUInt32", "8"},
                                         {"pixel_height", "tUInt32", "4"},
                                         {"bytes_per_line", "tUInt32", "8"},
                                         {"max_byte_size", "tUInt32", "32"},
                                         {"format_name", "cString", "GREY(8)"}});
}

// 4 samples of 2 channels at 16 bits make 16 bytes, the size of the audio samples in writeOlder().
TestStreamType audioType()
{
    return TestStreamType("vexo/audio", {{"channel_count", "tUInt32", "2"},
                                         {"sample_rate_hz", "tUInt32", "48000"},
                                         {"bits_per_sample", "tUInt32", "16"},
                                         {"sample_count", "tUInt32", "4"}});
}

/// The older format: generic media types converted and copied, video and
/// audio, written with the binary media sample serializer.
void writeOlder(const std::string& path, bool history)
{
    using vexo_file::vexo2::VexoCoreMediaSampleSerializer;
    // A history of 2 ms is shorter than the span of the items below, which run from 1 ms to just
    // over 4 ms. Zero stands for recording without a history, and quitHistory() is then not
    // called.
    Writer writer(path, history ? 2ms : 0ns, dat_fuzz::standardRegistries().type_serializers,
                  Writer::vexo_2, 0, 0, 0, recording_flags);
    const uint64_t converted = writer.createStream(
        "converted", streamTypeFor(dat_fuzz::type_legacy_converted),
        serializer(VexoCoreMediaSampleSerializer::class_id));
    const uint64_t copied = writer.createStream("copied", streamTypeFor(dat_fuzz::type_legacy_copied),
                                                serializer(VexoCoreMediaSampleSerializer::class_id));
    const uint64_t video =
        writer.createStream("video", videoType(), serializer(VexoCoreMediaSampleSerializer::class_id));
    const uint64_t audio =
        writer.createStream("audio", audioType(), serializer(VexoCoreMediaSampleSerializer::class_id));
    for (int64_t index = 0; index < 4; ++index)
    {
        // Rounds are 1 ms apart, and the offsets of 10, 20 and 30 ns keep the items of one round
        // in ascending order: the third round is written at 3000000, 3000010, 3000020 and 3000030
        // ns. The samples' own time stamps stay at the round's time without the offset.
        const int64_t time = 1000000 * (index + 1);
        // The converted stream is described by tSignal and needs samples of its host size, while
        // the copied stream below can take any size, here 9 bytes.
        writer.write(converted, std::chrono::nanoseconds(time), sample(time, signalSize(), 0x11, false, 0));
        writer.write(copied, std::chrono::nanoseconds(time + 10), sample(time, 9, 0x22, false, 0));
        writer.write(video, std::chrono::nanoseconds(time + 20), sample(time, 32, 0x33, false, 0));
        writer.write(audio, std::chrono::nanoseconds(time + 30), sample(time, 16, 0x44, false, 0));
    }
    if (history)
    {
        writer.quitHistory();
        // Written once the history has ended, at a time well behind the last item of the loop, so
        // the file holds items from both phases.
        writer.write(copied, 9ms, sample(9000000, 3, 0x55, false, 0));
    }
    writer.setFileDescription("older seed");
    writer.finish();
}

/// The newer format: sample copy and media-description streams, type
/// changes, triggers, information and substream ids.
void writeNewer(const std::string& path, Writer::TargetVEXOVersion target, bool history,
                bool extension)
{
    using namespace vexo_file::vexo3;
    // The target decides which serializers the two sample streams use: the Ns variants for vexo_4,
    // the others for vexo_3.
    const bool ns = target == Writer::vexo_4;
    Writer writer(path, history ? 2ms : 0ns, dat_fuzz::standardRegistries().type_serializers, target, 0, 0,
                  0, recording_flags);
    const uint64_t copy = writer.createStream(
        "copy", streamTypeFor(dat_fuzz::type_plain),
        serializer(ns ? SampleCopySerializerNs::class_id : SampleCopySerializer::class_id));
    const uint64_t described = writer.createStream(
        "described", streamTypeFor(dat_fuzz::type_media_description),
        serializer(ns ? MediaDescriptionSerializerNs::class_id : MediaDescriptionSerializer::class_id));
    // Only triggers are written to this stream, never samples, so its serializer does not depend
    // on the target.
    const uint64_t triggers = writer.createStream(
        "triggers", TestStreamType("vexo/trigger"), serializer(SampleCopySerializer::class_id));
    for (int64_t index = 0; index < 4; ++index)
    {
        // The extra 7 ns keep the times off whole microseconds: 1000007, 2000007 and so on.
        const int64_t time = 1000000 * (index + 1) + 7;
        // Sizes grow from 5 to 8 bytes. Indexes 1 and 3 carry information and only index 2 has a
        // substream id, so each feature shows up on its own as well as samples with neither.
        writer.write(copy, std::chrono::nanoseconds(time),
                     sample(time, 5 + index, static_cast<uint8_t>(index), index % 2 == 1,
                            index == 2 ? 3 : 0));
        writer.write(described, std::chrono::nanoseconds(time + 10),
                     sample(time, signalSize(), 0x5a, index == 3, 0));
        writer.writeTrigger(triggers, std::chrono::nanoseconds(time + 20));
        if (index == 1)
        {
            // The change lands at 2000037 ns, between the second and the third sample of this
            // stream, so two loop samples precede it and two follow. The value contains characters
            // that are special in XML, and a tab.
            writer.write(copy, std::chrono::nanoseconds(time + 30),
                         TestStreamType("vexo/default", {{"name", "cString", "changed <&\"> \t"}}));
        }
    }
    if (history)
    {
        writer.quitHistory();
        writer.write(copy, 9ms, sample(9000000, 2, 0x66, false, 0));
    }
    if (extension)
    {
        // The local reference to the extension stream ends with this block, before finish()
        // completes the file.
        const std::shared_ptr<vexo_file::OutputStream> stream = writer.getExtensionStream("seed", 1, 2, 3);
        *stream << std::string("extension data") << uint32_t(42);
    }
    writer.setFileDescription("newer seed");
    writer.finish();
}

/// A media-description stream whose type changes to another structure and
/// back; the samples behind each change are stored in its layout.
void writeRetyped(const std::string& path)
{
    using vexo_file::vexo3::MediaDescriptionSerializerNs;
    // tPair differs from tSignal in size, element types and byte order: a little-endian tInt32 at
    // byte 0 and a big-endian tUInt16 at byte 4. Decoding a sample with the wrong one of the two
    // structures therefore cannot go unnoticed by size alone.
    static const std::string pair_definitions =
        "<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\"><header>"
        "<language_version>4.00</language_version><author>a</author>"
        "<date_creation>20200101</date_creation><date_change>20200102</date_change>"
        "<description>d</description></header><units/><datatypes/><enums/><structs>"
        "<struct name=\"tPair\" version=\"1\" alignment=\"4\">"
        "<element name=\"x\" type=\"tInt32\" bytepos=\"0\" arraysize=\"1\" byteorder=\"LE\" "
        "alignment=\"4\"/>"
        "<element name=\"y\" type=\"tUInt16\" bytepos=\"4\" arraysize=\"1\" byteorder=\"BE\" "
        "alignment=\"2\"/>"
        "</struct></structs><streams/></vexo:ddl>";
    const TestStreamType pair("vexo/default", {{"md_struct", "cString", "tPair"},
                                               {"md_definitions", "cString", pair_definitions}});
    // Again the host size, worked out by the codec from the definitions above, because the samples
    // are handed over in host layout.
    const size_t pair_size = ddl::CodecFactory("tPair", pair_definitions.c_str())
                                 .getStaticBufferSize(ddl::deserialized);
    Writer writer(path, 0ns, dat_fuzz::standardRegistries().type_serializers, Writer::vexo_4, 0, 0,
                  0, recording_flags);
    const uint64_t described =
        writer.createStream("described", streamTypeFor(dat_fuzz::type_media_description),
                            serializer(MediaDescriptionSerializerNs::class_id));
    // The order of these five writes is the point of the seed. Each sample must have the host size
    // of the type in force at that moment: tSignal at 1 ms, tPair at 3 ms after the change at 2
    // ms, and tSignal again at 5 ms.
    writer.write(described, 1ms, sample(1000000, signalSize(), 0x21, false, 0));
    writer.write(described, 2ms, pair);
    writer.write(described, 3ms, sample(3000000, pair_size, 0x43, true, 0));
    writer.write(described, 4ms, streamTypeFor(dat_fuzz::type_media_description));
    writer.write(described, 5ms, sample(5000000, signalSize(), 0x65, false, 0));
    writer.finish();
}

/// What kills and power losses leave of a recording: the unfinished file
/// after a flush, the finished one cut inside the index behind its chunks,
/// and the unfinished one cut back to an earlier flush.
void writeKilled(const std::string& folder, const std::string& scratch)
{
    using vexo_file::vexo3::SampleCopySerializerNs;
    std::string unfinished;
    std::string at_first_flush;
    {
        // The writer lives in its own block so that it is finished and destroyed before the
        // complete file is read below.
        Writer writer(scratch, 0ns, dat_fuzz::standardRegistries().type_serializers,
                      Writer::vexo_4, 0, 0, 0, recording_flags);
        const uint64_t copy = writer.createStream("copy", streamTypeFor(dat_fuzz::type_plain),
                                                  serializer(SampleCopySerializerNs::class_id));
        for (int64_t index = 0; index < 8; ++index)
        {
            // Samples are 250 ms apart, from 0.25 s to 2 s, and grow from 40 to 103 bytes.
            const int64_t time = 250000000 * (index + 1);
            writer.write(copy, std::chrono::nanoseconds(time),
                         sample(time, 40 + 9 * static_cast<size_t>(index),
                                static_cast<uint8_t>(index), index % 3 == 0, 0));
            if (index == 3)
            {
                // The file is read while the writer still has it open, so it must be flushed
                // first; otherwise data still buffered would be absent from the snapshot. This one
                // covers the first four samples.
                writer.flush();
                at_first_flush = readBytes(scratch);
            }
        }
        writer.flush();
        // Has to be taken before finish(), which adds the index that the unfinished state must
        // lack.
        unfinished = readBytes(scratch);
        writer.finish();
    }
    const std::string finished = readBytes(scratch);
    std::remove(scratch.c_str());
    // The journal beside the scratch file is removed too. The results of both removals are
    // ignored, so a file that is already gone is no error.
    std::remove(vexo_file::journalPath(scratch).c_str());
    // These three seeds bypass the read-back check of writeFileSeeds(), since damaged files are
    // not required to deliver every item.
    writeBytes(folder + "/killed_unfinished.dat", unfinished);
    // Cuts halfway through what finish() appended: with 1000 bytes unfinished and 1400 finished,
    // 1200 are kept. This relies on finish() making the file longer.
    writeBytes(folder + "/killed_in_index.dat",
               finished.substr(0, unfinished.size() + (finished.size() - unfinished.size()) / 2));
    // Only the length comes from the earlier flush; the bytes come from the later snapshot.
    // Anything rewritten in place between the two flushes is thus present in its later state.
    writeBytes(folder + "/power_loss_cut.dat", unfinished.substr(0, at_first_flush.size()));
}

/// Fails unless every item of the file reads back.
void checkReadable(const std::string& path, const std::string& name)
try
{
    const dat_fuzz::StandardRegistries& registries = dat_fuzz::standardRegistries();
    // The final false refuses unsupported streams, so a seed with a stream that has no matching
    // deserializer fails here instead of being read in part.
    vexo_file::Reader reader(path, registries.type_deserializers,
                             registries.sample_deserializer_factories,
                             std::make_shared<dat_fuzz::RawReadSampleFactory>(),
                             std::make_shared<dat_fuzz::TestStreamTypeFactory>(), false);
    for (uint64_t index = 0; index < reader.getItemCount(); ++index)
    {
        // The item itself is dropped; a failure to read it arrives as an exception.
        reader.getNextItem();
    }
}
catch (const std::exception& error)
{
    // The function's try block also covers opening the reader. The seed's name is added because
    // the path is the same scratch file for each of them.
    throw std::runtime_error(name + " does not read back: " + error.what());
}

void writeFileSeeds(const std::string& folder)
{
    const std::string scratch = folder + "/.scratch.dat";
    // Checks first and copies afterwards, so a seed that does not read back never enters the
    // corpus. Removing the scratch file lets the next writer start without leftovers.
    auto keep = [&](const std::string& name)
    {
        checkReadable(scratch, name);
        writeBytes(folder + "/" + name, readBytes(scratch));
        std::remove(scratch.c_str());
    };
    writeOlder(scratch, false);
    keep("target_2.dat");
    writeOlder(scratch, true);
    keep("target_2_history.dat");
    writeNewer(scratch, Writer::vexo_3, false, false);
    keep("target_3.dat");
    writeNewer(scratch, Writer::vexo_3, true, true);
    keep("target_3_history_extension.dat");
    writeNewer(scratch, Writer::vexo_4, false, true);
    keep("target_4_extension.dat");
    writeNewer(scratch, Writer::vexo_4, true, false);
    keep("target_4_history.dat");
    writeRetyped(scratch);
    keep("media_description_retyped.dat");
    writeKilled(folder, scratch);
}

// Gathers serializer output in memory. Each write appends, so consecutive samples lie back to
// back, and the public buffer lets callers put the picking bytes in front before anything is
// serialized.
class Collect : public vexo_file::OutputStream
{
public:
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), size);
    }
    std::string bytes;
};

/// @p deserializer picks the target's deserializer, @p type its stream type.
std::string samplePayload(uint8_t deserializer, uint8_t type, const char* class_id,
                          const std::vector<TestWriteSample>& samples)
{
    Collect collected;
    // The payload target takes byte 0 as the deserializer, byte 1 as the stream type and the rest
    // as payload, so these two must come first and in this order.
    collected.bytes.push_back(static_cast<char>(deserializer));
    collected.bytes.push_back(static_cast<char>(type));
    const std::shared_ptr<vexo_file::SampleSerializer> written = serializer(class_id);
    // Must precede serialize(), and must be the type named by the second byte, because the target
    // gives its deserializer that same type.
    written->setStreamType(streamTypeFor(type));
    for (const TestWriteSample& each : samples)
    {
        written->serialize(each, collected);
    }
    return collected.bytes;
}

void writePayloadSeeds(const std::string& folder)
{
    using namespace vexo_file::vexo3;
    using vexo_file::vexo2::VexoCoreMediaSampleSerializer;
    const dat_fuzz::StandardRegistries& registries = dat_fuzz::standardRegistries();
    const size_t samples = registries.sample_deserializer_list.size();
    // Turns a class id into the first picking byte, its position in the sample deserializer list.
    // The target reduces that byte modulo the length of both lists together, which leaves the
    // position unchanged. The cast to one byte holds as long as the lists have no more than 256
    // entries in total.
    auto pickOf = [&](const std::string& class_id)
    {
        for (size_t index = 0; index < samples; ++index)
        {
            if (registries.sample_deserializer_list[index]->getId() == class_id)
            {
                return static_cast<uint8_t>(index);
            }
        }
        throw std::runtime_error("no deserializer " + class_id);
    };
    TestWriteSample raw = sample(123456789, 6, 0x77, false, 5);
    // Supplies the information as 32 ready-made bytes instead of typed entries, which the other
    // samples use.
    raw.raw_info = vexo_file_test::TestRawInfo{Bytes(32, 0x01), 1};
    // Covers a plain sample, one with a negative time stamp, information and a substream id, and
    // the raw one. The sizes are free because these samples are copied, not converted.
    const std::vector<TestWriteSample> copies = {sample(1000, 6, 0x70, false, 0),
                                                 sample(-3000, 3, 0x71, true, 9), raw};
    for (const char* id : {SampleCopySerializer::class_id, SampleCopySerializerNs::class_id})
    {
        writeBytes(folder + "/" + id + ".bin", samplePayload(pickOf(id), dat_fuzz::type_plain, id, copies));
    }
    // Both samples have the host size of tSignal, since the serializers they go to convert by that
    // description.
    const std::vector<TestWriteSample> described = {sample(2000, signalSize(), 0x12, false, 0),
                                                    sample(4000, signalSize(), 0x34, true, 0)};
    for (const char* id : {MediaDescriptionSerializer::class_id, MediaDescriptionSerializerNs::class_id})
    {
        writeBytes(folder + "/" + id + ".bin",
                   samplePayload(pickOf(id), dat_fuzz::type_media_description, id, described));
    }
    // One deserializer serves both seeds below; only the stream type byte decides whether it
    // converts or copies.
    const uint8_t media = pickOf(VexoCoreMediaSampleSerializer::class_id);
    writeBytes(folder + "/media_sample_converted.bin",
               samplePayload(media, dat_fuzz::type_legacy_converted,
                             VexoCoreMediaSampleSerializer::class_id, described));
    writeBytes(folder + "/media_sample_copied.bin",
               samplePayload(media, dat_fuzz::type_legacy_copied,
                             VexoCoreMediaSampleSerializer::class_id, copies));

    // Indexed data: the binary media sample header, its size counting the
    // substream id that comes before the data.
    Collect indexed;
    indexed.bytes.push_back(static_cast<char>(
        pickOf(vexo_file::vexo2::IndexedDataMediaSampleDeserializer::class_id)));
    indexed.bytes.push_back(static_cast<char>(dat_fuzz::type_plain));
    // The size field is 9: 4 bytes for the substream id 3 written last on this line, plus the 5
    // data bytes that follow.
    indexed << uint8_t(4) << uint32_t(4 + 5) << uint64_t(77) << uint32_t(0) << uint32_t(3);
    indexed.write("abcde", 5);
    writeBytes(folder + "/indexed_data_sample.bin", indexed.bytes);

    // Stream types: picks after the sample deserializers, in list order.
    const TestStreamType legacy = streamTypeFor(dat_fuzz::type_legacy_converted);
    const TestStreamType video = videoType();
    const TestStreamType audio = audioType();
    for (size_t index = 0; index < registries.type_deserializer_list.size(); ++index)
    {
        const std::string id = registries.type_deserializer_list[index]->getId();
        Collect type;
        // Stream types need one picking byte only; their payload starts right behind it. With 5
        // sample deserializers, type entry 2 is stored as 7, and the target subtracts 5 to get
        // back to 2.
        type.bytes.push_back(static_cast<char>(samples + index));
        if (id == vexo_file::vexo2::VexoCoreMediaTypeVideoDeserializer::class_id)
        {
            vexo_file::vexo2::VexoCoreMediaTypeVideoSerializer().serialize(video, type);
        }
        else if (id == vexo_file::vexo2::VexoCoreMediaTypeAudioDeserializer::class_id)
        {
            vexo_file::vexo2::VexoCoreMediaTypeAudioSerializer().serialize(audio, type);
        }
        else if (id == vexo_file::vexo2::VexoCoreMediaTypeDeserializer::class_id)
        {
            vexo_file::vexo2::VexoCoreMediaTypeSerializer().serialize(legacy, type);
        }
        else if (id == vexo_file::vexo2::IndexedDataDescriptionMediaTypeDeserializer::class_id)
        {
            // The generic type's common part, then the substream list.
            vexo_file::vexo2::VexoCoreMediaTypeSerializer().serialize(legacy, type);
            // Two substreams: id 1 with valid definitions, and id 2 whose definitions are not
            // well-formed XML, so the seed reaches the handling of both.
            type << uint32_t(2) << uint32_t(1) << std::string("tSignal") << dat_fuzz::signalDefinitions()
                 << uint32_t(2) << std::string("tOther") << std::string("<broken");
        }
        else
        {
            // Any id not matched above gets this type. Its values hold markup characters, quotes
            // and line breaks, one property name contains a slash, and the last value is a whole
            // XML document nested as text.
            vexo_file::vexo3::StreamTypeSerializer().serialize(
                TestStreamType("vexo/default", {{"a", "tInt32", "1"},
                                                {"b/c", "cString", "<&'\">\n\t\r"},
                                                {"md_definitions", "cString", dat_fuzz::signalDefinitions()}}),
                type);
        }
        // An empty id would leave the file name without a distinguishing part, so it is replaced
        // by a word.
        writeBytes(folder + "/type_" + (id.empty() ? std::string("xml") : id) + ".bin", type.bytes);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: dat_file_fuzz_seeds <file corpus> <payload corpus>\n";
        // Exit code 2 means wrong usage, 1 a seed that could not be made, and 0 success.
        return 2;
    }
    try
    {
        // Constructed before the registries are first requested, and static so that it outlives
        // this try block.
        static vexo_file::Objects objects;
        (void)dat_fuzz::standardRegistries();
        // The folders are not created here, so both must exist. Seeds written before a failure
        // stay in place.
        writeFileSeeds(argv[1]);
        writePayloadSeeds(argv[2]);
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
