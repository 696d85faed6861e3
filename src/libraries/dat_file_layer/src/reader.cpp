#include <vexo_file/reader.h>

#include <vexo_file/property_stream_type.h>
#include <vexo_file/read_sample.h>
#include <vexo_file/streams.h>

#include <ddl/ddlrepresentation/ddlimporter.h>
#include <ifhd/v201_v301/format.h>
#include <ifhd/v201_v301/time_format.h>
#include <ifhd/versions.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace vexo_file
{

namespace
{

constexpr uint16_t max_stream_id = 512;
constexpr uint32_t chunk_header_bytes = 32;
constexpr uint16_t type_chunk_flag = 8;
constexpr uint16_t trigger_chunk_flag = 16;
/// Each of the two id blocks of the older stream record.
constexpr size_t vexo2_id_block_size = 512;
constexpr const char* vexo2_id_postfix = ".vexo2_support.serialization.vexo.cid";
constexpr const char* vexo2_default_type_id = "vexo.core.media_type";
constexpr const char* vexo2_default_sample_id = "vexo.core.media_sample";

/// Destroys what the importer built when the constructor is done with it.
class DescriptionGuard
{
public:
    explicit DescriptionGuard(ddl::DDLImporter& importer) : _importer(importer) {}
    ~DescriptionGuard() { _importer.destroyDDL(); }
    DescriptionGuard(const DescriptionGuard&) = delete;
    DescriptionGuard& operator=(const DescriptionGuard&) = delete;

private:
    ddl::DDLImporter& _importer;
};

/// The id in an older record's block: up to its first zero byte, which
/// byte 511 always is; @p fallback when the block starts with one.
std::string readVexo2Id(InputStream& input, const char* fallback)
{
    char block[vexo2_id_block_size];
    input.read(block, sizeof(block));
    block[vexo2_id_block_size - 1] = '\0';
    if (block[0] == '\0')
    {
        return fallback;
    }
    return std::string(block);
}

} // namespace

Reader::Reader(const std::string& file_name, StreamTypeDeserializers type_deserializers,
               SampleDeserializerFactories sample_deserializer_factories,
               std::shared_ptr<SampleFactory> sample_factory,
               std::shared_ptr<StreamTypeFactory> type_factory, bool ignore_unsupported_streams)
    : _file(std::make_unique<ifhd::v500::IndexedFileReader>()),
      _type_deserializers(std::move(type_deserializers)),
      _sample_deserializer_factories(std::move(sample_deserializer_factories)),
      _sample_factory(std::move(sample_factory)), _type_factory(std::move(type_factory))
{
    if (!_sample_factory)
    {
        throw std::invalid_argument("no sample factory");
    }
    if (!_type_factory)
    {
        throw std::invalid_argument("no stream type factory");
    }
    _file->open(file_name, -1, 0);

    // Older files keep the media descriptions of their streams beside them.
    ddl::DDLImporter importer(true, true);
    DescriptionGuard guard(importer);
    const ddl::DDLImporter* description = nullptr;
    if (_file->getVersionId() < ifhd::v400::version_id &&
        ku_util::result::isOk(importer.setFile(file_name + ".description")))
    {
        const ku_util::result::Result created =
            importer.createNew(ddl::DDLVersion::ddl_version_invalid);
        if (ku_util::result::isFailed(created))
        {
            std::string text = created.getDescription();
            if (text.empty())
            {
                text = created.getErrorLabel();
            }
            throw std::runtime_error(text);
        }
        description = &importer;
    }

    readStreams(ignore_unsupported_streams, description);
    readExtensions();
}

Reader::~Reader() = default;

void Reader::readStreams(bool ignore_unsupported_streams, const ddl::DDLImporter* description)
{
    for (uint16_t stream_id = 1; stream_id <= max_stream_id; ++stream_id)
    {
        if (!_file->streamExists(stream_id))
        {
            continue;
        }
        Stream stream;
        stream.stream_id = stream_id;
        try
        {
            stream.name = _file->getStreamName(stream_id);
        }
        catch (const std::exception&)
        {
            continue;
        }

        try
        {
            auto type_and_deserializer = readStreamRecord(stream_id);
            const std::shared_ptr<StreamType>& type = type_and_deserializer.first;
            stream.initial_type = type;
            _sample_deserializers[stream_id] = type_and_deserializer.second;
            if (description)
            {
                add_external_media_description_to_stream_type(stream.name, *type, *description);
            }
            type_and_deserializer.second->setStreamType(*type);
        }
        catch (const std::exception&)
        {
            if (!ignore_unsupported_streams)
            {
                throw;
            }
        }

        const int64_t count = _file->getStreamIndexCount(stream_id);
        stream.item_count = count > 0 ? static_cast<uint64_t>(count) : 0;
        if (stream.item_count != 0)
        {
            stream.first_time = toNanoseconds(_file->getFirstTime(stream_id));
            stream.last_time = toNanoseconds(_file->getLastTime(stream_id));
        }
        _streams.push_back(std::move(stream));
    }
}

void Reader::readExtensions()
{
    const uint32_t count = _file->getExtensionCount();
    for (uint32_t index = 0; index < count; ++index)
    {
        ifhd::v201_v301::FileExtension* record = nullptr;
        void* data = nullptr;
        _file->getExtension(index, &record, &data);
        Extension extension;
        extension.name.assign(record->name, strnlen(record->name, sizeof(record->name)));
        extension.stream_id = record->stream_id;
        extension.second_identifier = record->second_identifier;
        extension.first_identifier = record->first_identifier;
        extension.third_identifier = record->third_identifier;
        extension.data_size = record->data_size;
        extension.data = data;
        _extensions.push_back(std::move(extension));
    }
}

std::pair<std::shared_ptr<StreamType>, std::shared_ptr<SampleDeserializer>>
Reader::readStreamRecord(uint16_t stream_id) const
{
    const void* data = nullptr;
    uint64_t size = 0;
    _file->getAdditionalStreamInfo(stream_id, data, size);
    if (size > std::numeric_limits<size_t>::max())
    {
        throw std::runtime_error("not enough data");
    }
    BufferInputStream input(data, static_cast<size_t>(size));

    std::shared_ptr<StreamType> type;
    std::string sample_id;
    if (_file->getVersionId() >= ifhd::v400::version_id)
    {
        type = buildType(std::string(), input);
        input >> sample_id;
    }
    else
    {
        sample_id = readVexo2Id(input, vexo2_default_sample_id) + vexo2_id_postfix;
        const std::string type_id = readVexo2Id(input, vexo2_default_type_id) + vexo2_id_postfix;
        type = buildType(type_id, input);
    }
    return {type, _sample_deserializer_factories.build(sample_id)};
}

std::shared_ptr<StreamType> Reader::buildType(const std::string& id, InputStream& input) const
{
    std::shared_ptr<StreamType> type = _type_factory->build();
    auto* property_type = dynamic_cast<PropertyStreamType*>(type.get());
    if (!property_type)
    {
        throw std::runtime_error("stream type factory does not build PropertyStreamTypes");
    }
    _type_deserializers.Deserialize(id, input, *property_type);
    return type;
}

std::chrono::nanoseconds Reader::toNanoseconds(int64_t file_time) const
{
    if (_file->getVersionId() == ifhd::v500::version_id)
    {
        return std::chrono::nanoseconds(file_time);
    }
    int64_t nanoseconds = 0;
    if (__builtin_mul_overflow(file_time, int64_t{1000}, &nanoseconds))
    {
        throw std::runtime_error("time stamp out of range");
    }
    return std::chrono::nanoseconds(nanoseconds);
}

uint32_t Reader::getFileVersion() const
{
    return _file->getVersionId();
}

ku_util::datetime::DateTime Reader::getDateTime() const
{
    return _file->getDateTime();
}

std::chrono::nanoseconds Reader::getFirstTime() const
{
    bool found = false;
    std::chrono::nanoseconds first{0};
    for (const Stream& stream : _streams)
    {
        if (stream.item_count != 0 && (!found || stream.first_time < first))
        {
            first = stream.first_time;
            found = true;
        }
    }
    return first;
}

std::chrono::nanoseconds Reader::getLastTime() const
{
    bool found = false;
    std::chrono::nanoseconds last{0};
    for (const Stream& stream : _streams)
    {
        if (stream.item_count != 0 && (!found || stream.last_time > last))
        {
            last = stream.last_time;
            found = true;
        }
    }
    return last;
}

std::chrono::nanoseconds Reader::getDuration() const
{
    // Damaged stream times may lie further apart than 64 bits hold.
    int64_t duration = 0;
    if (__builtin_sub_overflow(getLastTime().count(), getFirstTime().count(), &duration))
    {
        throw std::runtime_error("duration out of range");
    }
    return std::chrono::nanoseconds(duration);
}

std::string Reader::getDescription() const
{
    return _file->getDescription();
}

const std::vector<Extension>& Reader::getExtensions() const
{
    return _extensions;
}

const std::vector<Stream>& Reader::getStreams() const
{
    return _streams;
}

uint64_t Reader::getItemCount() const
{
    return _file->getChunkCount();
}

int64_t Reader::getItemIndexForTimeStamp(std::chrono::nanoseconds time_stamp)
{
    int64_t file_time = time_stamp.count();
    if (_file->getVersionId() != ifhd::v500::version_id)
    {
        file_time /= 1000;
    }
    return _file->seek(0, file_time, ifhd::v201_v301::TimeStamp, 0);
}

int64_t Reader::getItemIndexForStreamItemIndex(uint16_t stream_id, int64_t stream_item_index)
{
    return _file->seek(stream_id, stream_item_index, ifhd::v201_v301::StreamIndex, 0);
}

std::shared_ptr<const StreamType>
Reader::getStreamTypeBefore(uint64_t item_index, uint16_t stream_id, bool update_deserializer)
{
    const int64_t chunk_number =
        static_cast<int64_t>(std::min<uint64_t>(item_index, std::numeric_limits<int64_t>::max()));
    ifhd::v201_v301::ChunkHeader header{};
    std::vector<uint8_t> bytes;
    std::shared_ptr<const StreamType> type;
    if (_file->getLastChunkWithFlagBefore(chunk_number, stream_id, type_chunk_flag, header, bytes))
    {
        BufferInputStream input(bytes.data(), bytes.size());
        type = buildType(std::string(), input);
    }
    else
    {
        auto found = std::find_if(_streams.begin(), _streams.end(),
                                  [stream_id](const Stream& stream)
                                  { return stream.stream_id == stream_id; });
        if (found == _streams.end())
        {
            throw std::out_of_range("unknown stream id");
        }
        type = found->initial_type;
    }

    if (update_deserializer && type)
    {
        auto deserializer = _sample_deserializers.find(stream_id);
        if (deserializer != _sample_deserializers.end())
        {
            deserializer->second->setStreamType(*type);
        }
    }
    return type;
}

void Reader::seekTo(uint64_t item_index)
{
    const int64_t current = _file->getCurrentPos(ifhd::v201_v301::ChunkNumber);
    if (current >= 0 && static_cast<uint64_t>(current) == item_index)
    {
        return;
    }
    if (item_index >= _file->getChunkCount())
    {
        throw std::out_of_range("index to large");
    }
    _file->seek(0, static_cast<int64_t>(item_index), ifhd::v201_v301::ChunkNumber, 0);
}

FileItem Reader::getNextItem()
{
    for (;;)
    {
        ifhd::v201_v301::ChunkHeader* header = nullptr;
        void* data = nullptr;
        _file->readNextChunk(header, data, 0, 0);

        FileItem item;
        item.stream_id = header->stream_id;
        item.time_stamp = toNanoseconds(header->time_stamp);
        if (header->flags & trigger_chunk_flag)
        {
            item.item = std::make_shared<Trigger>();
            return item;
        }

        auto deserializer = _sample_deserializers.find(header->stream_id);
        if (deserializer == _sample_deserializers.end())
        {
            continue;
        }
        BufferInputStream input(data, header->size - chunk_header_bytes);
        if (header->flags & type_chunk_flag)
        {
            std::shared_ptr<StreamType> type = buildType(std::string(), input);
            deserializer->second->setStreamType(*type);
            item.item = std::move(type);
            return item;
        }

        std::shared_ptr<Sample> sample = _sample_factory->build();
        ReadSample* read_sample = sample ? sample->getReadSampleFace() : nullptr;
        if (!read_sample)
        {
            throw std::runtime_error(
                "sample factory builds samples that do not implement the ReadSample interface");
        }
        deserializer->second->deserialize(*read_sample, input);
        item.item = std::move(sample);
        return item;
    }
}

int64_t Reader::getNextItemIndex() const
{
    return _file->getCurrentPos(ifhd::v201_v301::ChunkNumber);
}

} // namespace vexo_file
