// Where dat_recover puts a recovered recording: the name its journal gives,
// taken as a file name only and placed beside the recovered source, never
// a temporary name of the recorder.
#ifndef DAT_RECOVER_RECORDING_TARGET_H
#define DAT_RECOVER_RECORDING_TARGET_H

#include <vexorecorder/recording_journal_data.h>

#include <string>

namespace dat_recover
{

/**
 * @p recording with its target name made the last element of the journal's
 * one, beside @p source (a recording copied with its journal is recovered
 * where it now lies, and a journal cannot send the file elsewhere). A
 * temporary name of the recorder (".tmp<n>" or ".tmp_store_<n>" appended,
 * and a collision suffix before it) becomes the name it stands for. false
 * with @p why for a name that names no file ("", ".", "..") and a collision
 * suffix format that would put a folder into the name.
 */
bool makeRecordingTarget(const std::string& source, vexo::recorder::tRecordingJournalData& recording,
                         std::string& why);

} // namespace dat_recover

#endif // DAT_RECOVER_RECORDING_TARGET_H
