// The example playback service "dat_playback": a system service that reads
// DAT files with the DAT file layer reader and plays their samples into the
// running system through one output pin per recorded stream, named and
// typed as recorded. It answers IPlaybackService and IPlayer itself, so the
// playback input finds it and controls it:
//
//     Open("a.dat;b.dat", true)   // each file and the files it references
//     GetOutputPins(lstPins)      // one pin per stream, in file order
//     Seek(0); Play();            // one thread writes the samples in time order
//     Pause(); Close();
//
// Play starts one kernel thread, "<object name>.playback_thread", that
// writes the samples of all open files in the order of their time stamps,
// each with its recorded time stamp, flushes the stream's writer and
// triggers its pin at that time. With "paced" (default true) it waits
// between two samples as long as their time stamps lie apart; without, it
// writes as fast as the readers give. Stream types recorded within a stream
// are passed on; recorded triggers are not, since every sample triggers.
//
// Open refuses a file that is missing or cannot be read with the reader's
// text and opens nothing then; it replaces what was open before. A chunk
// that cannot be read while playing is skipped with a warning.
//
// Threads: the player's operations may come from any thread, one at a time
// (a lock orders them); Pause, Seek, Open and Close stop and join the
// playback thread before they touch the files. Pins are activated and
// deactivated by whoever connects them, before Play and after Pause.
#ifndef VEXODATPLAYBACK_DAT_PLAYBACK_SERVICE_H
#define VEXODATPLAYBACK_DAT_PLAYBACK_SERVICE_H

#include <vexoplaybackinput/playback_service_intf.h>

#include <vexosystemsdk/kernel_thread.h>
#include <vexosystemsdk/vexo_service.h>

#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/samplewriter_flash.h>

#include <vexobase/property_variable.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexo
{
namespace examples
{

class cDatPlaybackService : public dava::catwo::object<system::ant::cVEXOService, IPlaybackService,
                                                       services::elasto::IPlayer>
{
public:
    VEXO_DAVA_CLASS_INFO(cDatPlaybackService, "dat_playback.service.example.vexo.cid",
                         "VEXO Example DAT Playback Service");

    cDatPlaybackService();
    /// Closes: the playback thread is joined first.
    ~cDatPlaybackService() override;

    tResult GetOutputPins(dava::ant::iobject_enum<streaming::ant::IOutPin>& lstPins) override;
    /// ERR_NOT_FOUND "dat_playback: no stream '<name>' in the open files"
    /// unless @p bIgnoreMissingStreams asks for a pin without samples.
    tResult RequestOutputPin(const tChar* strName, tBool bIgnoreMissingStreams,
                             dava::ant::iobject_ptr<streaming::ant::IOutPin>& pPin) override;

    /// ERR_OPEN_FAILED "dat_playback: unable to open '<file>': <reason>".
    tResult Open(const tChar* strFileNames, tBool bLoadReferencedFiles) override;
    tResult Close() override;
    tResult GetCurrentFileNames(base::ant::IString&& strFileNames) override;
    /// ERR_UNEXPECTED "dat_playback: unable to create the playback thread"
    /// without a kernel service; success when already playing.
    tResult Play() override;
    tResult Pause() override;
    /// Positions every file at its first chunk at or after the files' first
    /// time stamp plus @p nPosition nanoseconds; playing goes on from there.
    tResult Seek(tInt64 nPosition) override;

    /// Whether the playback thread has written everything and ended; false
    /// while nothing plays.
    tBool IsAtEnd() const;
    /// Waits until the playback thread has ended by itself or is paused.
    tVoid WaitForEnd() const;

protected:
    /// Closes.
    tResult ServiceShutdown() override;

private:
    struct tPin;
    struct tFile;

    tResult PauseLocked();
    tResult PlayLocked();
    tVoid PlayLoop(tBool bPaced);
    /// The pin of @p strName among the streams' pins, else null.
    tPin* FindPin(const std::string& strName) const;

    base::giant::property_variable<tBool> m_bPaced = true;

    mutable std::mutex m_oControlLock;
    std::vector<std::unique_ptr<tFile>> m_vecFiles;
    std::vector<std::unique_ptr<tPin>> m_vecPins;
    /// Pins handed out for streams that no file holds.
    std::vector<std::unique_ptr<tPin>> m_vecEmptyPins;
    system::kernel_thread m_oThread;

    mutable std::mutex m_oStateLock;
    mutable std::condition_variable m_oStateChanged;
    /// Set under m_oStateLock, read without it while nothing waits.
    std::atomic<tBool> m_bStop{false};
    tBool m_bRunning = false;
    tBool m_bEnded = false;
};

} // namespace examples
} // namespace vexo

#endif // VEXODATPLAYBACK_DAT_PLAYBACK_SERVICE_H
