// The journal a writer keeps beside its file (the file's name + ".journal")
// while the file is unfinished: the target version, the history flag, the
// caller's user data and every stream's name and stream record as finishing
// would write them. It is replaced atomically (a new file, then rename), so
// a killed writer leaves either the old or the new one; recover() feeds it
// to the container's recovery.
//
//   const vexo_file::Journal journal = vexo_file::readJournal(vexo_file::journalPath(file));
#ifndef VEXO_FILE_JOURNAL_H
#define VEXO_FILE_JOURNAL_H

#include <cstdint>
#include <string>
#include <vector>

namespace vexo_file
{

struct JournalStream
{
    /// 1 to 227 characters.
    std::string name;
    /// The stream record's additional information, in the layout of the
    /// target version.
    std::vector<uint8_t> additional_info;
};

struct Journal
{
    /// 2, 3 or 4 (Writer::TargetVEXOVersion).
    uint32_t target_version = 0;
    /// The version id of the file's header (0x201, 0x301, 0x400, 0x500);
    /// the header on disk holds it only from the first chunk on.
    uint32_t version_id = 0;
    bool history_active = false;
    std::vector<uint8_t> user_data;
    /// Stream ids 1, 2, 3 ... in order; at most 512.
    std::vector<JournalStream> streams;
};

/// The journal version written and the only one read.
constexpr uint32_t journal_format_version = 1;
/// Larger journals are refused unread.
constexpr uint64_t journal_max_size = uint64_t(1) << 30;

/// @p fileName + ".journal".
std::string journalPath(const std::string& fileName);

/// The journal's bytes.
std::vector<uint8_t> serializeJournal(const Journal& journal);
/// std::runtime_error "invalid journal: " and what is wrong ("not a
/// journal", "unsupported version", "size does not match", "cut off",
/// "checksum does not match", "invalid target version", "invalid version id", "invalid history
/// flag", "too many streams", "invalid stream name") for bytes that are no
/// sound journal; every size is checked against the bytes left before
/// anything is allocated.
Journal parseJournal(const uint8_t* data, size_t size);

/// Writes @p path + ".new", syncs its data (fdatasync) and renames it to
/// @p path. std::runtime_error
/// "cannot write journal <path>: <reason>"; the old journal then stays.
void writeJournal(const std::string& path, const Journal& journal);
/// The same with the journal's bytes (serializeJournal) made before.
void writeJournal(const std::string& path, const std::vector<uint8_t>& bytes);
/// std::runtime_error "cannot read journal <path>: <reason>", "invalid
/// journal: too large", or parseJournal's failures.
Journal readJournal(const std::string& path);
/// Removes the journal and a left-over ".new" beside it; a missing one is
/// no failure. std::runtime_error "cannot remove journal <path>: <reason>".
void removeJournal(const std::string& path);
/// Puts a finished file's data on the disk (fdatasync), before its journal
/// goes: a power loss then leaves the finished file or its journal.
/// std::runtime_error "cannot sync <path>: <reason>".
void syncFinishedFile(const std::string& path);

} // namespace vexo_file

#endif // VEXO_FILE_JOURNAL_H
