// A legacy reader attached to bytes written to a scratch file, the sample
// files the legacy tests share, and the kind and text of a failure.
#ifndef IFHD_FILE_TEST_LEGACY_READER_FIXTURE_H
#define IFHD_FILE_TEST_LEGACY_READER_FIXTURE_H

#include <ifhd_file.h>

#include "support/dat_bytes.h"
#include "support/failure_paths.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace legacy_test
{

using ifhd::v110::IndexedFileReaderV110;
using ifhd::v110::IndexedFileV110;
using ifhd_test::LegacyChunk;
using ifhd_test::LegacyExtension;
using ifhd_test::LegacyFile;

/// A failure's class and text; kind "" when nothing was thrown.
struct Failure
{
    std::string kind;
    std::string text;

    bool operator==(const Failure& other) const { return kind == other.kind && text == other.text; }
};

inline std::ostream& operator<<(std::ostream& stream, const Failure& failure)
{
    return stream << failure.kind << " \"" << failure.text << "\"";
}

inline Failure failureOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const ifhd::exceptions::EndOfFile& error)
    {
        return {"EndOfFile", error.what()};
    }
    catch (const std::out_of_range& error)
    {
        return {"out_of_range", error.what()};
    }
    catch (const std::logic_error& error)
    {
        return {"logic_error", error.what()};
    }
    catch (const std::runtime_error& error)
    {
        return {"runtime_error", error.what()};
    }
    catch (const std::exception& error)
    {
        return {"exception", error.what()};
    }
    return {};
}

const Failure end_of_data{"EndOfFile", "end of file"};
const Failure end_of_file{"runtime_error", "end of file"};
const Failure data_area_ends_early{"runtime_error", "data area ends before the chunk count"};

/// Owns the scratch file, the file object and the reader attached to it;
/// the file object outlives the reader, which closes it.
class AttachedFile
{
public:
    explicit AttachedFile(const std::string& bytes) : _path(_folder.write("legacy.dat", bytes))
    {
        _file.open(_path, utils5ext::File::OM_Read);
    }

    /// The failure of attaching, kind "" on success.
    Failure attach(uint32_t flags = 0, int32_t cacheSize = -1)
    {
        return failureOf([&] { reader.attach(_file, _path, cacheSize, flags); });
    }

    const std::string& path() const { return _path; }
    utils5ext::File& file() { return _file; }

private:
    ifhd_test::ScratchFolder _folder{"ifhd_legacy"};
    std::string _path;
    utils5ext::File _file;

public:
    IndexedFileReaderV110 reader;
};

/// Distinct bytes for chunk @p number.
inline std::string chunkData(size_t number, size_t length)
{
    return std::string(length, static_cast<char>('A' + number));
}

/// Seven chunks (data lengths 1, 17, 16, 0, 15, 45, 3; time stamps 100 to
/// 700) of which 0, 3 and 5 are indexed; three extensions, one of them
/// empty.
inline LegacyFile sampleV110()
{
    LegacyFile file;
    const size_t lengths[] = {1, 17, 16, 0, 15, 45, 3};
    const uint32_t flags[] = {1, 0, 0, 2, 0, 0, 0};
    for (size_t number = 0; number < 7; ++number)
    {
        LegacyChunk chunk;
        chunk.time_stamp = 100 * (number + 1);
        chunk.flags = flags[number];
        chunk.data = chunkData(number, lengths[number]);
        chunk.indexed = number == 0 || number == 3 || number == 5;
        file.chunks.push_back(chunk);
    }
    file.extensions = {
        {"storage_info", "legacy storage", 7, 9}, {"empty", "", 0, 0}, {"other", "xyz", 1, 2}};
    file.description = "a legacy recording";
    return file;
}

/// Five chunks (data lengths 5, 7, 0, 3, 9; time stamps 10 to 50; flags
/// 0, 4, 0, 1, 0) and a header extension.
inline LegacyFile sampleV100()
{
    LegacyFile file;
    const size_t lengths[] = {5, 7, 0, 3, 9};
    const uint32_t flags[] = {0, 4, 0, 1, 0};
    for (size_t number = 0; number < 5; ++number)
    {
        LegacyChunk chunk;
        chunk.time_stamp = 10 * (number + 1);
        chunk.flags = flags[number];
        chunk.data = chunkData(number, lengths[number]);
        file.chunks.push_back(chunk);
    }
    file.header_extension = "storage block bytes";
    return file;
}

} // namespace legacy_test

#endif // IFHD_FILE_TEST_LEGACY_READER_FIXTURE_H
