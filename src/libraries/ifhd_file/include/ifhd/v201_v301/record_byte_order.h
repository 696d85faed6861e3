// Conversion of the records between the byte order a file's header names
// and the host's. Each converts in place and is its own inverse; when the
// header's byte_order is the host's, nothing changes.
//
//   FileHeader header;                 // 2048 bytes read from position 0
//   stream2FileHeader(header);         // now in host order
//   ChunkHeader chunk;                 // read from the data area
//   stream2ChunkHeader(header, chunk);
#ifndef IFHD_V201_V301_RECORD_BYTE_ORDER_H
#define IFHD_V201_V301_RECORD_BYTE_ORDER_H

#include <ifhd/v201_v301/records.h>

#include <cstddef>

namespace ifhd
{
namespace v201_v301
{

/**
 * Converts the header itself. The stored version_id is read as little
 * endian first: 0x100 or 0x110 throws std::runtime_error "unsupported file
 * version"; a byte_order other than 1 and 2 then throws std::runtime_error
 * "unsupported file". A refused header is left as it was. Neither file_id
 * nor the supported versions are checked here.
 */
void stream2FileHeader(FileHeader& header);

/// The header's version_id as stored, read as little endian (how the
/// legacy versions 0x100 and 0x110 are told apart in either byte order).
uint32_t storedVersionAsLittleEndian(const FileHeader& header);

/// Converts @p count records; std::invalid_argument "invalid argument"
/// for null @p records with a count other than 0.
void stream2FileHeaderExtension(const FileHeader& header, FileExtension* records, size_t count);

void stream2ChunkHeader(const FileHeader& header, ChunkHeader& chunkHeader);
void stream2ChunkRef(const FileHeader& header, ChunkRef& chunkRef);
void stream2StreamRef(const FileHeader& header, StreamRef& streamRef);
/// The stream name is text and stays.
void stream2StreamInfoHeader(const FileHeader& header, StreamInfoHeader& info);
void stream2AdditionalStreamIndexInfo(const FileHeader& header, AdditionalIndexInfo& info);

} // namespace v201_v301
} // namespace ifhd

#endif // IFHD_V201_V301_RECORD_BYTE_ORDER_H
