// The playback input: a streaming source that brings recorded data back into
// a running system. It reads no file itself; the playback service of the
// runtime (IPlaybackService, playback_service_intf.h) does, and the input
// offers that service's output pins as its own, so that the streaming graph
// connects them like the pins of any other source.
//
// Construct finds the service, has its player open "filenames" (joined with
// ";") when "enable_control" is set and the player has nothing open, and
// registers the service's pins; StartStreaming activates the pins and, with
// "start_on_startup", seeks to 0 and plays; StopStreaming pauses; Destruct
// closes the player's files and forgets the service, the player and the
// pins, so that a later Construct offers the pins of that time. A failed
// Construct leaves no pin registered and no service held.
//
// Threads: the steps run on the thread that changes the state, RequestPin
// on the thread that connects the graph. The service writes its samples on
// threads of its own, which the input never touches.
#ifndef VEXOPLAYBACKINPUT_PLAYBACK_INPUT_H
#define VEXOPLAYBACKINPUT_PLAYBACK_INPUT_H

#include <vexoplaybackinput/playback_service_intf.h>

#include <vexofiltersdk/sample_streaming_source.h>

#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/property_variable.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace playback_input
{

constexpr const tChar* g_strFilenamesFilter = "VEXO DAT files (*.dat *.vexodat),All files (*)";

class cPlaybackInput : public filter::hollow::cSampleStreamingSource
{
public:
    VEXO_DAVA_CLASS_INFO(cPlaybackInput, "vexodat_file_player.streaming_source.vexo.cid",
                         "VEXODAT File Player");
    VEXO_DAVA_CLASS_DEPENDENCIES(cPlaybackInput, dava::ant::require_interface<IPlaybackService>);

    /// The five properties with their texts, the editor, the description
    /// and the help link; no pin.
    cPlaybackInput();
    /// Goes down to 0 with its own steps.
    ~cPlaybackInput() override;

    /// A pin from the service: ERR_POINTER while no service is held. The
    /// requested stream type is not passed on; the service decides it.
    tResult RequestPin(const tChar* strName,
                       const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
                       dava::ant::iobject_ptr<streaming::ant::IOutPin>& pPin) override;
    using cSampleStreamingSource::RequestPin;

    /// The pins active, then Seek(0) and Play when the input controls the
    /// player and "start_on_startup" is set; Play's result as it comes.
    tResult StartStreaming() override;
    /// Pause when the input controls the player (result dropped), then the
    /// pins inactive.
    tResult StopStreaming() override;

    /// ERR_NOT_FOUND "Playbackinput: Playbackservice not found" without a
    /// service; ERR_POINTER "Playbackinput: Playbackservice offers no player
    /// interface" with "enable_control" and a service without a player.
    tResult Construct() override;
    /// Close when the input controls the player (result dropped); service,
    /// player and pins forgotten; success.
    tResult Destruct() override;

private:
    /// Construct's steps; a failure leaves what was taken for Release.
    tResult ConnectService();
    /// Forgets the pins, the service and the player.
    tVoid Release();

    base::hollow::property_variable<tBool> m_bEnableControl = true;
    base::hollow::property_variable<vexo_util::cFilenameList> m_lstFilenames;
    base::hollow::property_variable<tBool> m_bLoadReferencedFiles = true;
    base::hollow::property_variable<tBool> m_bStartOnStartup = true;
    base::hollow::property_variable<tBool> m_bIgnoreMissingStreams = false;
    dava::ant::object_ptr<IPlaybackService> m_pPlaybackService;
    dava::ant::object_ptr<services::elasto::IPlayer> m_pPlayer;
};

} // namespace playback_input
} // namespace vexo

#endif // VEXOPLAYBACKINPUT_PLAYBACK_INPUT_H
