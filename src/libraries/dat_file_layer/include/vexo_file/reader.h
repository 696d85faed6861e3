// The reader of DAT files in the older format (container versions 0x200 to
// 0x301) and the newer ones (0x400 with microsecond, 0x500 with nanosecond
// time stamps): lists the streams and extensions and hands out the file's
// items in chunk order, filled by the deserializers the stream records
// name.
//
//   vexo_file::Reader reader(path, type_deserializers, sample_factories,
//                            sample_factory, type_factory, false);
//   try
//   {
//       for (;;)
//       {
//           vexo_file::FileItem item = reader.getNextItem();
//       }
//   }
//   catch (const ifhd::exceptions::EndOfFile&)
//   {
//   }
#ifndef VEXO_FILE_READER_H
#define VEXO_FILE_READER_H

#include <vexo_file/base_reader.h>
#include <vexo_file/item_factories.h>
#include <vexo_file/media_description.h>
#include <vexo_file/registries.h>
#include <vexo_file/serializers.h>

#include <ifhd/v500/indexed_file_reader.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vexo_file
{

class Reader : public BaseReader
{
public:
    /// Opens the file; its errors pass through. Without
    /// @p ignore_unsupported_streams a stream whose type or sample
    /// deserializer cannot be read fails the constructor; with it the
    /// stream is listed and its chunks other than triggers are skipped.
    /// std::invalid_argument "no sample factory" or "no stream type
    /// factory" for a null factory.
    Reader(const std::string& file_name, StreamTypeDeserializers type_deserializers,
           SampleDeserializerFactories sample_deserializer_factories,
           std::shared_ptr<SampleFactory> sample_factory,
           std::shared_ptr<StreamTypeFactory> type_factory, bool ignore_unsupported_streams);
    ~Reader() override;

    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    uint32_t getFileVersion() const override;
    ku_util::datetime::DateTime getDateTime() const override;
    std::chrono::nanoseconds getFirstTime() const override;
    std::chrono::nanoseconds getLastTime() const override;
    /// std::runtime_error "duration out of range" when the first and the
    /// last time lie further apart than 64 bits of nanoseconds hold.
    std::chrono::nanoseconds getDuration() const override;
    std::string getDescription() const override;
    const std::vector<Extension>& getExtensions() const override;
    const std::vector<Stream>& getStreams() const override;
    uint64_t getItemCount() const override;
    int64_t getItemIndexForTimeStamp(std::chrono::nanoseconds time_stamp) override;
    int64_t getItemIndexForStreamItemIndex(uint16_t stream_id, int64_t stream_item_index) override;
    /// std::out_of_range "unknown stream id" for a stream that is not in the
    /// list and has no type chunk at or before the index.
    std::shared_ptr<const StreamType> getStreamTypeBefore(uint64_t item_index, uint16_t stream_id,
                                                          bool update_deserializer) override;
    void seekTo(uint64_t item_index) override;
    FileItem getNextItem() override;
    int64_t getNextItemIndex() const override;

private:
    void readStreams(bool ignore_unsupported_streams, const ddl::DDLImporter* description);
    void readExtensions();
    /// The initial type and sample deserializer of a stream's record.
    std::pair<std::shared_ptr<StreamType>, std::shared_ptr<SampleDeserializer>>
    readStreamRecord(uint16_t stream_id) const;
    std::shared_ptr<StreamType> buildType(const std::string& id, InputStream& input) const;
    std::chrono::nanoseconds toNanoseconds(int64_t file_time) const;

    std::unique_ptr<ifhd::v500::IndexedFileReader> _file;
    std::vector<Extension> _extensions;
    std::vector<Stream> _streams;
    StreamTypeDeserializers _type_deserializers;
    SampleDeserializerFactories _sample_deserializer_factories;
    std::map<uint16_t, std::shared_ptr<SampleDeserializer>> _sample_deserializers;
    std::shared_ptr<SampleFactory> _sample_factory;
    std::shared_ptr<StreamTypeFactory> _type_factory;
};

} // namespace vexo_file

#endif // VEXO_FILE_READER_H
