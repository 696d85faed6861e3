// What a recording file keeps in its writer's journal, so that a recording
// whose writer was killed can be recovered under the name it was to get:
// the target name, the collision suffix format of its recorder and the
// recordings it refers to.
//
//     oWriter.setUserData(SerializeRecordingJournalData(sData));
//     ...
//     tRecordingJournalData sRead;
//     if (ParseRecordingJournalData(oJournal.user_data, sRead)) MoveToRecordingTarget(...);
#ifndef VEXORECORDER_RECORDING_JOURNAL_DATA_H
#define VEXORECORDER_RECORDING_JOURNAL_DATA_H

#include <vexo_util/core/result.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vexo
{
namespace recorder
{

struct tRecordingJournalData
{
    std::string strTargetFileName;
    /// As "filename_suffix_on_collision", e.g. "_%03d".
    std::string strCollisionSuffixFormat;
    std::vector<std::string> vecReferencedFiles;

    bool operator==(const tRecordingJournalData& sOther) const
    {
        return strTargetFileName == sOther.strTargetFileName &&
               strCollisionSuffixFormat == sOther.strCollisionSuffixFormat &&
               vecReferencedFiles == sOther.vecReferencedFiles;
    }
};

/// "vexo_recording", then each text with a terminating zero byte: target,
/// suffix format, the referenced files.
std::vector<uint8_t> SerializeRecordingJournalData(const tRecordingJournalData& sData);
/// false for bytes that are not a recording's (another writer's, damaged).
bool ParseRecordingJournalData(const std::vector<uint8_t>& vecBytes, tRecordingJournalData& sData);

/**
 * Moves @p strFrom to the target name of @p sData without overwriting: on
 * a collision the suffix format with 1, 2, ... goes before the extension
 * (record.vexodat becomes record_001.vexodat). @p strMovedTo is the name
 * the file has afterwards; a failure leaves it at @p strFrom.
 */
tResult MoveToRecordingTarget(const std::string& strFrom, const tRecordingJournalData& sData,
                              std::string& strMovedTo);

} // namespace recorder
} // namespace vexo

#endif // VEXORECORDER_RECORDING_JOURNAL_DATA_H
