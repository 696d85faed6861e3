// Opening DAT files: stream records of both layouts, the older format's
// description file, unsupported and damaged streams, extensions, damaged
// chunks and the reader factories.
#include "reader_test_support.h"

#include "support/failure_paths.h"

#include <ddl/ddlrepresentation/ddlimporter.h>
#include <ddl/ddlrepresentation/ddlresolver.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace reader_test;

// Turns the outcome of a call into a string, so that a table of cases can hold the expected text
// and one comparison covers both success and failure. "no failure" stands for a call that
// returned; a case that expects an error compares against the exact what() text. Something thrown
// that is no std::exception passes through and fails the test.
std::string failureOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ifhd::exceptions::EndOfFile& error)
    {
        // The prefix keeps the regular end of the chunks apart from a damaged chunk, whose text
        // the tests compare without it. The handler stands before the general one, which would
        // otherwise take the exception first if it derives from std::exception.
        return std::string("end of file: ") + error.what();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "no failure";
}

// Gives null both for a missing type and for a type of another class, so callers assert on the
// result before they use it. The pointer owns nothing and is valid only while the shared pointer
// behind it, usually the one in the reader's stream list, keeps the type alive.
const TestStreamType* asTestType(const std::shared_ptr<const vexo_file::StreamType>& type)
{
    return dynamic_cast<const TestStreamType*>(type.get());
}

// Lays the value out in the byte order of the machine. Tests use it to forge length fields that
// typeBytes() and sampleBytes() cannot produce, since those always write the true length.
std::string uint32Bytes(uint32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

TEST(DatFileReaderOpen, OlderRecordIdsChooseTheDeserializers)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    // Longer than a 512-byte id block, so olderRecord() cuts it to 512 characters and leaves no
    // zero byte at its end.
    const std::string long_id(600, 'q');
    struct Case
    {
        const char* what;
        std::string sample_block;
        std::string type_block;
        /// Registered older ids, without the postfix.
        std::vector<std::string> registered;
        // Exact text of the failure; empty when the file must open and its sample must be
        // readable.
        std::string failure;
    };
    // Each registered id goes into both registries, as a type deserializer and as a sample
    // factory, so a failure comes from the id in the record and not from the registry it was put
    // in. In the last case neither media id is known and the message names the type, which shows
    // that a missing type deserializer is reported ahead of a missing sample factory. In the long
    // id case both blocks are cut to the same 511 characters, so one registered id serves both.
    const std::vector<Case> cases = {
        {"zero-filled blocks take the media ids",
         "",
         "",
         {"vexo.core.media_type", "vexo.core.media_sample"},
         ""},
        {"named ids", "my.sample", "my.type", {"my.sample", "my.type"}, ""},
        // Byte 511 is always the end of the id.
        {"ids filling their blocks lose the last byte",
         long_id,
         long_id,
         {long_id.substr(0, 511)},
         ""},
        {"an id without its deserializer",
         "my.sample",
         "other.type",
         {"my.sample", "my.type"},
         "no type deserializer for 'other.type.vexo2_support.serialization.vexo.cid' available"},
        {"an id without its factory",
         "other.sample",
         "my.type",
         {"my.sample", "my.type"},
         "no sample deserializer factory for 'other.sample.vexo2_support.serialization.vexo.cid' "
         "available"},
        {"the media ids are not registered",
         "",
         "",
         {"my.sample", "my.type"},
         "no type deserializer for 'vexo.core.media_type.vexo2_support.serialization.vexo.cid' "
         "available"},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.what);
        PlannedFile plan;
        plan.version = ifhd::v201_v301::version_id;
        plan.streams = {
            {4, "radar",
             olderRecord(test_case.sample_block, test_case.type_block, typeBytes("r"))}};
        plan.chunks = {{4, 5, 0, sampleBytes("one")}};
        const std::string path = folder.join("older.dat");
        writeFile(path, plan);
        // The streams' deserializers are looked up on opening, so constructing the reader is
        // enough to fail and no item has to be read.
        if (!test_case.failure.empty())
        {
            EXPECT_EQ(failureOf([&] { openReader(path, false, test_case.registered); }),
                      test_case.failure);
            continue;
        }
        auto reader = openReader(path, false, test_case.registered);
        // The size is asserted, not just expected, because the next lines index the list.
        ASSERT_EQ(reader.getStreams().size(), 1u);
        ASSERT_NE(asTestType(reader.getStreams()[0].initial_type), nullptr);
        EXPECT_EQ(asTestType(reader.getStreams()[0].initial_type)->meta_type, "r");
        // The item itself is a temporary that ends with this statement; the cast shared pointer
        // keeps the sample alive for the checks below.
        auto sample = std::dynamic_pointer_cast<const TestSample>(reader.getNextItem().item);
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->data, "one");
        EXPECT_EQ(sample->type_seen, "r");
    }
}

// Opens each file twice. Without ignoring, the bad stream makes the whole open fail; with
// ignoring, the file opens, the bad stream is listed without a type and the good stream beside it
// reads as usual.
TEST(DatFileReaderOpen, DamagedRecordsFailOrLeaveTheStreamUnsupported)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    // The property is checked again at the end on the good stream, to show that its type came
    // through whole next to the damaged one.
    const std::string type = typeBytes("t", {{"width", {"tInt", "640"}}});
    struct Case
    {
        const char* what;
        uint32_t version;
        /// Empty: the stream has no record.
        std::string record;
        // Empty: some failure is expected, but its text is not compared.
        std::string failure;
    };
    // The lengths probe both ends of the range. A length of 0 is refused although three bytes
    // follow it, and 2^32 - 1 would wrap to 0 in a 32-bit check that adds 1 to it. The older
    // record of 700 bytes holds the first id block but leaves 700 - 512 = 188 bytes for the
    // second, which needs 512. The older record with a cut type has both blocks whole, so its ids
    // are found and the failure comes from reading the type.
    const std::vector<Case> cases = {
        {"no record", ifhd::v500::version_id, "", ""},
        {"an unknown sample id", ifhd::v500::version_id,
         newerRecord(type, "unknown.serialization.vexo.cid"),
         "no sample deserializer factory for 'unknown.serialization.vexo.cid' available"},
        {"no sample id", ifhd::v500::version_id, type, "not enough data"},
        {"a sample id length of 0", ifhd::v500::version_id, type + uint32Bytes(0) + "abc",
         "not enough data"},
        {"a sample id longer than the record", ifhd::v500::version_id,
         type + uint32Bytes(100) + "abc", "not enough data"},
        {"a sample id length of 2^32 - 1", ifhd::v400::version_id,
         type + uint32Bytes(0xFFFFFFFFu) + "abc", "not enough data"},
        {"a cut type", ifhd::v500::version_id, type.substr(0, type.size() - 3), "not enough data"},
        {"a type length beyond the record", ifhd::v400::version_id, uint32Bytes(0x7FFFFFF0u) + "t",
         "not enough data"},
        {"an older record shorter than its id blocks", ifhd::v201_v301::version_id,
         std::string(700, '\0'), "not enough data"},
        {"an older record with a cut type", ifhd::v201_v301::version_id,
         olderRecord(vexo2_sample_id, "", type.substr(0, 6)), "not enough data"},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.what);
        PlannedFile plan;
        plan.version = test_case.version;
        // The good stream follows the layout of the case's version: an older record names the type
        // and sample ids in its blocks, a newer one carries just the sample id after the type.
        plan.streams = {{1, "good",
                         test_case.version < ifhd::v400::version_id
                             ? olderRecord(vexo2_sample_id, vexo2_type_id, type)
                             : newerRecord(type)},
                        {2, "bad", test_case.record}};
        // The bad stream gets a sample, a type (flag 8) and a trigger (flag 16), with the good
        // stream's sample in between, so that skipping has to work before and after a chunk that
        // is delivered.
        plan.chunks = {{2, 1, 0, sampleBytes("lost")},
                       {1, 2, 0, sampleBytes("kept")},
                       {2, 3, 8, typeBytes("lost")},
                       {2, 4, 16, ""}};
        if (test_case.version < ifhd::v400::version_id)
        {
            // Drops the type and trigger chunks for the older version, which leaves one sample for
            // each stream.
            plan.chunks.resize(2);
        }
        const std::string path = folder.join("damaged_record.dat");
        writeFile(path, plan);

        const std::string failure = failureOf(
            [&] {
                // The media type id is needed by the older record whose type block is zero-filled.
                // Without it the open would fail on the missing deserializer and not on the cut
                // type.
                openReader(path, false, {vexo2_sample_id, vexo2_type_id, "vexo.core.media_type"});
            });
        if (test_case.failure.empty())
        {
            EXPECT_NE(failure, "no failure");
        }
        else
        {
            EXPECT_EQ(failure, test_case.failure);
        }

        // The same file again, now ignoring unsupported streams.
        auto reader =
            openReader(path, true, {vexo2_sample_id, vexo2_type_id, "vexo.core.media_type"});
        const auto& streams = reader.getStreams();
        ASSERT_EQ(streams.size(), 2u);
        EXPECT_EQ(streams[1].name, "bad");
        // Chunks that are not delivered still count. One chunk of the plan belongs to the good
        // stream, so the bad one has 4 - 1 = 3 in a newer file and 2 - 1 = 1 in an older one.
        EXPECT_EQ(streams[1].item_count, plan.chunks.size() - 1);
        EXPECT_EQ(streams[1].initial_type, nullptr);
        // Only the good stream's sample and the bad stream's trigger come.
        std::vector<std::string> seen;
        // The reader signals the end by throwing EndOfFile, which is the only regular way out of
        // the loop. Any other exception leaves the test and fails it.
        try
        {
            for (;;)
            {
                vexo_file::FileItem item = reader.getNextItem();
                if (auto sample = std::dynamic_pointer_cast<const TestSample>(item.item))
                {
                    seen.push_back(std::to_string(item.stream_id) + " " + sample->data);
                }
                else
                {
                    // With the planned chunks this can only be the trigger; a type chunk that
                    // slipped through would land here too and make the list too long.
                    seen.push_back(std::to_string(item.stream_id) + " other");
                }
            }
        }
        catch (const ifhd::exceptions::EndOfFile&)
        {
        }
        // A trigger needs no deserializer, so it is delivered even from an unsupported stream,
        // while that stream's sample and type are left out. The older plan has no trigger.
        const std::vector<std::string> expected =
            test_case.version < ifhd::v400::version_id
                ? std::vector<std::string>{"1 kept"}
                : std::vector<std::string>{"1 kept", "2 other"};
        EXPECT_EQ(seen, expected);
        ASSERT_NE(asTestType(streams[0].initial_type), nullptr);
        EXPECT_EQ(asTestType(streams[0].initial_type)->properties.at("width").second, "640");
    }
}

// Wraps struct and stream elements in an otherwise empty description. Both arguments are inserted
// as they are, so they have to be well-formed XML.
std::string ddlDocument(const std::string& structs, const std::string& streams)
{
    return "<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\">\n"
           "<header><language_version>4.00</language_version><author>a</author>"
           "<date_creation>20200101</date_creation><date_change>20200102</date_change>"
           "<description>d</description></header>\n"
           "<units/><datatypes/><enums/><structs>" +
           structs + "</structs><streams>" + streams + "</streams>\n</vexo:ddl>\n";
}

// Two structs: one with a single 16-bit element, and an empty one that serves as a second struct
// in a stream and as the type of a stream without structs.
const char* const video_structs = "<struct name=\"tVideo\" version=\"1\"><element name=\"width\" "
                                  "type=\"tUInt16\" arraysize=\"1\" "
                                  "bytepos=\"0\" byteorder=\"LE\" alignment=\"1\"/></struct>"
                                  "<struct name=\"tOther\" version=\"1\"/>";

/// The resolved XML of @p type in @p document, as the importer and the
/// resolver make it.
std::string resolvedXml(const std::string& document, const std::string& type)
{
    // The checks are EXPECT and not ASSERT because gtest's ASSERT macros return without a value
    // and so cannot stand in a function that returns a string.
    ddl::DDLImporter importer(true, true);
    EXPECT_TRUE(ku_util::result::isOk(importer.setXML(document)));
    EXPECT_TRUE(ku_util::result::isOk(importer.createNew()));
    ddl::DDLResolver resolver(type);
    EXPECT_TRUE(ku_util::result::isOk(resolver.visitDDL(importer.getDDL())));
    // Copied out before the importer destroys the description the resolver has walked.
    const std::string xml = resolver.getResolvedXML();
    importer.destroyDDL();
    return xml;
}

TEST(DatFileReaderOpen, OlderFilesTakeMediaDescriptionsFromTheirDescriptionFile)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    // Covers three situations together with the streams planned below: "video" has structs, "can"
    // is described but has none, and "gps" is not described at all.
    const std::string document =
        ddlDocument(video_structs,
                    "<stream name=\"video\" type=\"tVideo\"><struct type=\"tVideo\" bytepos=\"0\"/>"
                    "<struct type=\"tOther\" bytepos=\"2\"/></stream>"
                    "<stream name=\"can\" type=\"tOther\"/>");
    // Taken from the importer and resolver themselves, so the test depends on no particular layout
    // of the resolved XML.
    const std::string expected_xml = resolvedXml(document, "tVideo");
    // Without this an empty expected text would match a reader that stored an empty definition.
    ASSERT_NE(expected_xml.find("tVideo"), std::string::npos);
    struct Case
    {
        // Both older version ids are run, as the description file has to be honoured for each; the
        // newer ones are run with the same description file beside them and must not use it.
        uint32_t version;
        bool described;
    };
    const std::vector<Case> cases = {
        {ifhd::v201_v301::version_id, true},
        {ifhd::v201_v301::version_id_with_history_end_offset, true},
        {ifhd::v400::version_id, false},
        {ifhd::v500::version_id, false},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.version);
        const bool older = test_case.version < ifhd::v400::version_id;
        // An older record with zero-filled id blocks resolves to the media ids, which is why those
        // are registered below. The "kept" property shows that adding a description does not
        // replace what the type already had.
        auto record = [older]()
        {
            return older ? olderRecord("", "", typeBytes("m", {{"kept", {"cString", "yes"}}}))
                         : newerRecord(typeBytes("m", {{"kept", {"cString", "yes"}}}));
        };
        PlannedFile plan;
        plan.version = test_case.version;
        plan.streams = {{1, "video", record()}, {2, "can", record()}, {3, "gps", record()}};
        // The description file's name keeps the file's extension.
        const std::string path = folder.join("drive.dat");
        writeFile(path, plan);
        folder.write("drive.dat.description", document);
        // A decoy: a reader that replaced the extension instead of appending to it would pick this
        // up.
        folder.write("drive.description", "not a description");

        auto reader = openReader(path, false, {"vexo.core.media_type", "vexo.core.media_sample"});
        ASSERT_EQ(reader.getStreams().size(), 3u);
        const TestStreamType* video = asTestType(reader.getStreams()[0].initial_type);
        ASSERT_NE(video, nullptr);
        // The whole map is compared, so a property too many fails as well. For the newer versions
        // that means nothing but "kept".
        Properties expected = {{"kept", {"cString", "yes"}}};
        if (test_case.described)
        {
            expected["md_struct"] = {"cString", "tVideo"};
            expected["md_definitions"] = {"cString", expected_xml};
            expected["md_data_serialized"] = {"tBool", "false"};
        }
        EXPECT_EQ(video->properties, expected);
        // A stream without structs, and one the description lacks.
        for (size_t index : {size_t{1}, size_t{2}})
        {
            const TestStreamType* other = asTestType(reader.getStreams()[index].initial_type);
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(other->properties, (Properties{{"kept", {"cString", "yes"}}}));
        }
    }
}

// Goes through the description file's states in turn at one path: absent, unreadable as XML,
// readable but impossible to build, and finally still broken beside a newer file. Each step relies
// on what the one before left in the folder.
TEST(DatFileReaderOpen, DescriptionFilesThatCannotBeImported)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    PlannedFile plan;
    plan.version = ifhd::v201_v301::version_id;
    plan.streams = {{1, "video", olderRecord("", "", typeBytes("m"))}};
    const std::string path = folder.join("drive.dat");
    writeFile(path, plan);
    const std::vector<std::string> ids = {"vexo.core.media_type", "vexo.core.media_sample"};

    // Without a description file, or with one that is no XML document, the
    // reader goes on without descriptions.
    EXPECT_EQ(failureOf([&] { openReader(path, false, ids); }), "no failure");
    folder.write("drive.dat.description", "<not xml");
    {
        // Confirms that the importer already refuses this text on reading, so the open that
        // follows really meets a failed read.
        ddl::DDLImporter importer(true, true);
        ASSERT_TRUE(ku_util::result::isFailed(importer.setFile(path + ".description")));
    }
    EXPECT_EQ(failureOf([&] { openReader(path, false, ids); }), "no failure");

    // A document the importer reads but cannot build fails with its text.
    const std::string broken =
        ddlDocument(video_structs + std::string("<struct name=\"tBad\" version=\"1\">"
                                                "<element name=\"e\" type=\"tMissing\" "
                                                "arraysize=\"1\" bytepos=\"0\" "
                                                "byteorder=\"LE\" alignment=\"1\"/>"
                                                "</struct>"),
                    "<stream name=\"video\" type=\"tVideo\"/>");
    folder.write("drive.dat.description", broken);
    std::string expected;
    {
        // Takes the expected message from the importer itself, running the same two steps on the
        // same file: setFile() must succeed and createNew() must fail.
        ddl::DDLImporter importer(true, true);
        ASSERT_TRUE(ku_util::result::isOk(importer.setFile(path + ".description")));
        const ku_util::result::Result created =
            importer.createNew(ddl::DDLVersion::ddl_version_invalid);
        ASSERT_TRUE(ku_util::result::isFailed(created));
        expected = created.getDescription();
        importer.destroyDDL();
    }
    // The comparison below needs a real text to mean anything.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(failureOf([&] { openReader(path, false, ids); }), expected);
    // Newer files never look at it.
    plan.version = ifhd::v400::version_id;
    plan.streams = {{1, "video", newerRecord(typeBytes("m"))}};
    writeFile(path, plan);
    EXPECT_EQ(failureOf([&] { openReader(path); }), "no failure");
}

// Calls the function directly, first in the three situations where it must change nothing, then in
// the one where it must add the properties.
TEST(DatFileReaderOpen, MediaDescriptionLeavesOtherTypesAlone)
{
    ddl::DDLImporter importer(true, true);
    ASSERT_TRUE(ku_util::result::isOk(importer.setXML(
        ddlDocument(video_structs, "<stream name=\"video\" type=\"tVideo\">"
                                   "<struct type=\"tVideo\" bytepos=\"0\"/></stream>"))));
    // Has no property interface that could be filled; the call with it only has to return without
    // throwing.
    OpaqueStreamType opaque;
    // The same object goes through all calls, so it has to be still empty before the last one.
    TestStreamType type;
    // No description built yet.
    vexo_file::add_external_media_description_to_stream_type("video", type, importer);
    EXPECT_TRUE(type.properties.empty());
    ASSERT_TRUE(ku_util::result::isOk(importer.createNew()));
    vexo_file::add_external_media_description_to_stream_type("video", opaque, importer);
    vexo_file::add_external_media_description_to_stream_type("audio", type, importer);
    EXPECT_TRUE(type.properties.empty());
    // The counterpart to the calls above: same importer and same type, but a stream name the
    // description knows. It shows that the earlier calls did nothing because of their arguments
    // and not because of the document.
    vexo_file::add_external_media_description_to_stream_type("video", type, importer);
    EXPECT_EQ(type.properties.at("md_struct"),
              (std::pair<std::string, std::string>{"cString", "tVideo"}));
    importer.destroyDDL();
}

TEST(DatFileReaderOpen, ExtensionsInTableOrder)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    for (uint32_t version : {ifhd::v201_v301::version_id, ifhd::v500::version_id})
    {
        SCOPED_TRACE(version);
        PlannedFile plan;
        plan.version = version;
        plan.streams = {{1, "video",
                         version < ifhd::v400::version_id
                             ? olderRecord(vexo2_sample_id, "", typeBytes("m"))
                             : newerRecord(typeBytes("m"))}};
        plan.chunks = {{1, 1, 0, sampleBytes("a")}};
        // The fields stand in the order name, data, second identifier, third identifier, stream
        // id, first identifier. So 7 and 9 are the second and third identifiers, 1 is the stream
        // and 5 the first identifier, as checked below. The numbers all differ, so a mix-up
        // between fields shows.
        plan.extensions = {{"vexo_version", "1.2.3", 7, 9, 1, 5}, {"empty", "", 0, 0, 0, 0}};
        const std::string path = folder.join("extensions.dat");
        writeFile(path, plan);
        auto reader = openReader(path, false, {vexo2_sample_id, "vexo.core.media_type"});
        const auto& extensions = reader.getExtensions();
        // The container's own index extensions come along.
        std::vector<std::string> names;
        for (const vexo_file::Extension& extension : extensions)
        {
            names.push_back(extension.name);
        }
        // Searched by name, because the position depends on how many extensions the container adds
        // itself. The names were collected in list order, so the offset found here also indexes
        // the extension list.
        auto found = std::find(names.begin(), names.end(), "vexo_version");
        ASSERT_NE(found, names.end());
        const vexo_file::Extension& first = extensions[static_cast<size_t>(found - names.begin())];
        EXPECT_EQ(first.stream_id, 1u);
        EXPECT_EQ(first.first_identifier, 5u);
        EXPECT_EQ(first.second_identifier, 7u);
        EXPECT_EQ(first.third_identifier, 9u);
        // Asserted before the data is read as five characters, since the length and not a
        // terminating zero bounds it.
        ASSERT_EQ(first.data_size, 5u);
        EXPECT_EQ(std::string(static_cast<const char*>(first.data), 5), "1.2.3");
        // Makes sure there is a next entry before it is dereferenced; the planned order must be
        // kept with nothing in between.
        ASSERT_LT(found + 1, names.end());
        EXPECT_EQ(*(found + 1), "empty");
        EXPECT_EQ(extensions[static_cast<size_t>(found - names.begin()) + 1].data_size, 0u);
        EXPECT_NE(std::find(names.begin(), names.end(), "index0"), names.end());
    }
}

// Puts one damaged chunk between two good samples. The damage must fail just the call that meets
// it and must leave both the position and the current stream type usable.
TEST(DatFileReaderOpen, DamagedChunksFailAndTheReaderGoesOn)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    const std::string sample = sampleBytes("abcdef");
    const std::string type = typeBytes("v1", {{"p", {"cString", "x"}}});
    // Every one fails with "not enough data".
    struct Case
    {
        const char* what;
        uint32_t flags;
        std::string data;
    };
    const std::vector<Case> cases = {
        {"an empty sample", 0, ""},
        {"a cut sample", 0, sample.substr(0, 7)},
        {"a sample size of 2^32 - 1", 0, uint32Bytes(0xFFFFFFFFu) + "abc"},
        {"an empty type", 8, ""},
        {"a cut type", 8, type.substr(0, type.size() - 1)},
        {"a type string length of 0", 8, uint32Bytes(0) + "v1"},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.what);
        PlannedFile plan;
        // "v0" is the type from the stream record, in force until a type chunk is read
        // successfully.
        plan.streams = {{1, "video", newerRecord(typeBytes("v0"))}};
        plan.chunks = {{1, 1, 0, sampleBytes("first")},
                       {1, 2, test_case.flags, test_case.data},
                       {1, 3, 0, sampleBytes("after")}};
        const std::string path = folder.join("damaged_chunk.dat");
        writeFile(path, plan);
        auto reader = openReader(path);
        reader.getNextItem();
        EXPECT_EQ(failureOf([&] { reader.getNextItem(); }), "not enough data");
        // The reader stands after the chunk that failed.
        EXPECT_EQ(reader.getNextItemIndex(), 2);
        auto after = std::dynamic_pointer_cast<const TestSample>(reader.getNextItem().item);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->data, "after");
        // Still the initial type, also in the cases where the damaged chunk was a type: a type
        // that fails to read does not replace the current one.
        EXPECT_EQ(after->type_seen, "v0");
    }
}

// Checks when a factory that does not fit is noticed: a missing factory and one for the wrong
// stream types on opening, one for the wrong samples only when a sample is read.
TEST(DatFileReaderOpen, FactoriesMustBuildTheInterfacesTheReaderFills)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    PlannedFile plan;
    plan.streams = {{1, "video", newerRecord(typeBytes("v0"))}};
    // One chunk of each kind, in the order sample, type, trigger; the checks below count on that
    // order.
    plan.chunks = {{1, 1, 0, sampleBytes("a")}, {1, 2, 8, typeBytes("v1")}, {1, 3, 16, ""}};
    const std::string path = folder.join("factories.dat");
    writeFile(path, plan);
    // Builds the reader directly because openReader() fixes both factories. The file is a newer
    // one, so the registries need no older ids.
    auto open = [&](std::shared_ptr<vexo_file::SampleFactory> samples,
                    std::shared_ptr<vexo_file::StreamTypeFactory> types, bool ignore)
    {
        return std::make_unique<vexo_file::Reader>(path, typeDeserializers(), sampleFactories(),
                                                   samples, types, ignore);
    };
    const auto good_samples = std::make_shared<TestSampleFactory<TestSample>>();
    const auto good_types = std::make_shared<TestStreamTypeFactory<TestStreamType>>();
    const auto opaque_samples = std::make_shared<TestSampleFactory<OpaqueSample>>();
    const auto opaque_types = std::make_shared<TestStreamTypeFactory<OpaqueStreamType>>();

    EXPECT_EQ(failureOf([&] { open(nullptr, good_types, false); }), "no sample factory");
    // Ignoring unsupported streams does not excuse a missing factory, hence the true here.
    EXPECT_EQ(failureOf([&] { open(good_samples, nullptr, true); }), "no stream type factory");
    EXPECT_EQ(failureOf([&] { open(good_samples, opaque_types, false); }),
              "stream type factory does not build PropertyStreamTypes");
    {
        // With ignoring on, a type that cannot take properties makes its stream unsupported
        // instead of failing the open. The sample and the type chunk are then passed over and the
        // first item is already the trigger.
        auto reader = open(good_samples, opaque_types, true);
        ASSERT_EQ(reader->getStreams().size(), 1u);
        EXPECT_EQ(reader->getStreams()[0].initial_type, nullptr);
        // Nothing of the stream but its trigger.
        EXPECT_TRUE(dynamic_cast<const vexo_file::Trigger*>(reader->getNextItem().item.get()));
    }
    // Opens without complaint, since no sample has been built yet. The failed read uses up the
    // sample, and the type and the trigger after it are still delivered.
    auto reader = open(opaque_samples, good_types, false);
    EXPECT_EQ(failureOf([&] { reader->getNextItem(); }),
              "sample factory builds samples that do not implement the ReadSample interface");
    EXPECT_NE(dynamic_cast<const TestStreamType*>(reader->getNextItem().item.get()), nullptr);
    EXPECT_TRUE(dynamic_cast<const vexo_file::Trigger*>(reader->getNextItem().item.get()));
}

// The built sample is not a ReadSample itself but names one it holds. The item must be the outer
// object while the data goes into the held one, so a reader that only cast the sample would fail
// here.
TEST(DatFileReaderOpen, TheReaderFillsTheFaceTheSampleNames)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    PlannedFile plan;
    plan.streams = {{1, "video", newerRecord(typeBytes("v0"))}};
    plan.chunks = {{1, 1, 0, sampleBytes("a")}};
    const std::string path = folder.join("face.dat");
    writeFile(path, plan);
    vexo_file::Reader reader(path, typeDeserializers(), sampleFactories(),
                             std::make_shared<TestSampleFactory<FacedSample>>(),
                             std::make_shared<TestStreamTypeFactory<TestStreamType>>(), false);
    const vexo_file::FileItem item = reader.getNextItem();
    // The raw pointer stays valid because the item holds the sample until the end of the test.
    const auto* sample = dynamic_cast<const FacedSample*>(item.item.get());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->filled.data, "a");
}

// Records what the container reports for each file and expects the reader to report the same, so
// that no wording of the container is fixed here.
TEST(DatFileReaderOpen, ContainerOpenErrorsPassThrough)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    const std::string missing = folder.join("missing.dat");
    const std::string not_dat = folder.write("text.dat", std::string(4096, 'x'));
    std::string container_missing;
    std::string container_not_dat;
    // The loop runs over the result strings, and the address of the string tells which of the two
    // files belongs to it. Each round uses a container of its own, so the second open does not
    // depend on the failed first.
    for (auto* pair : {&container_missing, &container_not_dat})
    {
        ifhd::v500::IndexedFileReader container;
        *pair = failureOf(
            [&] { container.open(pair == &container_missing ? missing : not_dat, -1, 0); });
    }
    // Without this, a container and a reader that both opened the missing file would also compare
    // equal.
    EXPECT_NE(container_missing, "no failure");
    EXPECT_EQ(failureOf([&] { openReader(missing); }), container_missing);
    EXPECT_EQ(failureOf([&] { openReader(not_dat); }), container_not_dat);
}

class NamedReaderFactory : public vexo_file::ReaderFactory
{
public:
    NamedReaderFactory(std::string id, std::string failure)
        : _id(std::move(id)), _failure(std::move(failure))
    {
    }
    std::string getId() const override { return _id; }
    std::shared_ptr<vexo_file::BaseReader>
    make(const std::string& file_name, const std::shared_ptr<vexo_file::SampleFactory>& samples,
         const std::shared_ptr<vexo_file::StreamTypeFactory>& types, bool ignore) const override
    {
        if (!_failure.empty())
        {
            throw std::runtime_error(_failure);
        }
        return std::make_shared<vexo_file::Reader>(file_name, typeDeserializers(),
                                                   sampleFactories(), samples, types, ignore);
    }

private:
    std::string _id;
    std::string _failure;
};

// The factories are tried in the order they were added until one gives a reader. When none does,
// the error gathers a line for each attempt.
TEST(DatFileReaderOpen, ReaderFactoriesAreTriedInTurn)
{
    ifhd_test::ScratchFolder folder("dat_reader");
    PlannedFile plan;
    plan.streams = {{1, "video", newerRecord(typeBytes("v0"))}};
    const std::string path = folder.join("factory.dat");
    writeFile(path, plan);
    const auto samples = std::make_shared<TestSampleFactory<TestSample>>();
    const auto types = std::make_shared<TestStreamTypeFactory<TestStreamType>>();

    struct Case
    {
        const char* what;
        // Id and failure text for each factory; an empty text means that it opens the file.
        std::vector<std::pair<std::string, std::string>> factories;
        std::string failure;
    };
    // The message starts with the path's line, followed by "id: text" for each failed factory,
    // each line ended by a newline. With no factories only the first line remains. In the last
    // case the failure before the success leaves no trace, and "never" stands behind the factory
    // that opens the file and would throw if it were asked.
    const std::vector<Case> cases = {
        {"none", {}, "unable to open '" + path + "'\n"},
        {"two failing",
         {{"first", "bad magic"}, {"second", "too old"}},
         "unable to open '" + path + "'\nfirst: bad magic\nsecond: too old\n"},
        {"a failing one before one that opens",
         {{"first", "bad magic"}, {"dat", ""}, {"never", "asked"}},
         ""},
    };
    for (const Case& test_case : cases)
    {
        SCOPED_TRACE(test_case.what);
        vexo_file::ReaderFactories factories;
        for (const auto& factory : test_case.factories)
        {
            factories.add(std::make_shared<NamedReaderFactory>(factory.first, factory.second));
        }
        // Declared outside the lambda, so that the reader outlives the call that failureOf()
        // wraps.
        std::shared_ptr<vexo_file::BaseReader> reader;
        const std::string failure =
            failureOf([&] { reader = factories.makeReader(path, samples, types, false); });
        if (test_case.failure.empty())
        {
            EXPECT_EQ(failure, "no failure");
            ASSERT_NE(reader, nullptr);
            EXPECT_EQ(reader->getStreams().size(), 1u);
        }
        else
        {
            EXPECT_EQ(failure, test_case.failure);
        }
    }
    vexo_file::ReaderFactories factories;
    // A null factory is refused when it is added, not later when a reader is wanted.
    EXPECT_EQ(failureOf([&] { factories.add(nullptr); }), "no object to add");
}

} // namespace
