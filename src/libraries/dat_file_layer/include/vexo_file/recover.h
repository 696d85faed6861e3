// Recovery of a DAT file whose writer was killed: the container's recovery
// (ifhd/recovery.h) copies the sound chunks into a new closed file, and the
// writer's journal beside the source gives the streams their names and
// stream records, so that the copy reads like a finished file.
//
//   const vexo_file::RecoverResult result = vexo_file::recover("drive.dat", "drive_recovered.dat");
//   if (!result.lossless) { /* result.container.stop_text, result.journal_found */ }
#ifndef VEXO_FILE_RECOVER_H
#define VEXO_FILE_RECOVER_H

#include <vexo_file/journal.h>

#include <ifhd/recovery.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vexo_file
{

/// A stream of the recovered copy.
struct RecoveredStream
{
    uint16_t stream_id = 0;
    /// Empty for a stream the journal does not name.
    std::string name;
    /// Chunks of the stream in the copy: samples, stream types, triggers.
    uint64_t items = 0;
    /// Time stamps of its first and last chunk in nanoseconds.
    int64_t first_time = 0;
    int64_t last_time = 0;
};

struct RecoverResult
{
    /// The container's report: chunks kept, where and why the walk ended.
    ifhd::RecoveryReport container;
    /// false: there was no journal, or none that could be read; the copy's
    /// streams are unnamed and have no stream records (no types, no
    /// serializer ids).
    bool journal_found = false;
    /// Why the journal beside the source could not be used (readJournal's
    /// text); empty when there was none or it was read.
    std::string journal_error;
    /// What the journal gave (empty without one): target version, history
    /// flag, user data, names and stream records.
    Journal journal;
    /// Version id of the copy, the source's.
    uint32_t version_id = 0;
    /// Every stream that has chunks in the copy or a name, by id.
    std::vector<RecoveredStream> streams;
    /// Chunks whose time stamp in the file's unit is beyond the nanosecond
    /// range (the header's version names the wrong unit): their times in
    /// streams are clamped to the range's bounds.
    uint64_t times_clamped = 0;
    /// Source bytes the container's walk skipped in damaged stretches
    /// (container.bytes_skipped; where the first one is: stop_offset); the
    /// chunks behind a damaged stretch are kept. 0 when lossless.
    uint64_t bytes_lost = 0;
    /// The container's walk was lossless and the journal was found.
    bool lossless = false;
};

/**
 * Recovers @p source into a new file @p target (which is overwritten): the
 * container's recoverIndexedFile fed with the stream names and stream
 * records of the journal journalPath(@p source) when there is one. A
 * journal that cannot be read or is damaged (empty, cut off, garbage) is
 * left aside: the streams are recovered unnamed, journal_error tells why,
 * and the result is lossy. Otherwise the container's failures
 * (ifhd/recovery.h). The source and its journal are only read.
 */
RecoverResult recover(const std::string& source, const std::string& target);

} // namespace vexo_file

#endif // VEXO_FILE_RECOVER_H
