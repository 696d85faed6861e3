/*
 * Connects a streaming source to the runtime's playback service and passes the service's pins on
 * as its own. Construct runs ConnectService and undoes it through Release on failure;
 * StartStreaming, StopStreaming and Destruct then steer the player that was taken there. A held
 * m_pPlayer means that control was on at Construct, and the start and stop steps test only that
 * pointer. Results of the service go back to the caller, except where going down must not be held
 * up, and exceptions are turned into results at Construct, RequestPin and StartStreaming.
 */
#include <vexoplaybackinput/playback_input.h>

#include <vexobase/propertyconvert.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/string.h>

#include <utility>

namespace vexo
{
namespace playback_input
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;

namespace
{

tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

// Must be called from inside a catch block, since it converts the exception being handled.
tResult caught(tInt32 nLine, const tChar* strFunction)
{
    return annotated(current_exception_to_result(__FILE__, nLine, strFunction), nLine, strFunction);
}

} // namespace

// No service is looked for here, so the properties can be set before Construct reads them.
cPlaybackInput::cPlaybackInput()
{
    m_bEnableControl.SetDescription(
        "If enabled, then the source will control the playback files of the playback service, "
        "i.e. the 'filenames' Property will be used.");
    RegisterPropertyVariable("enable_control", m_bEnableControl);
    m_lstFilenames.SetDescription(
        "If 'enable_control' is activated, these files will be opened via the playback service.");
    m_lstFilenames.SetFilenameExtensionFilter(g_strFilenamesFilter);
    RegisterPropertyVariable("filenames", m_lstFilenames);
    m_bLoadReferencedFiles.SetDescription(
        "If enabled files listed in the referenced file extension of the specified files will be "
        "loaded as well.");
    RegisterPropertyVariable("load_referenced_files", m_bLoadReferencedFiles);
    m_bStartOnStartup.SetDescription(
        "If enabled, playback will be started when Runlevel 'RL_Running' has been reached.");
    RegisterPropertyVariable("start_on_startup", m_bStartOnStartup);
    m_bIgnoreMissingStreams.SetDescription(
        "If enabled, the source will create output Pins even if there is no corresponding stream "
        "in the VEXO DAT File.");
    RegisterPropertyVariable("ignore_missing_streams", m_bIgnoreMissingStreams);

    SetEditor("Create pins from playback files...", "vexo_playback_input_filtereditor.qml");
    SetDescription("Use this Streaming Source to play back measurement data from VEXO 3 .vexodat "
                   "or VEXO 2 .dat files.");
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/page_playback_input_plugin.html#section_playback_input");
}

cPlaybackInput::~cPlaybackInput()
{
    // Destruct and StopStreaming are this class's: they run while it lives.
    SetState(State_Shutdown);
}

tResult cPlaybackInput::Construct()
{
    tResult oResult;
    try
    {
        // A thrown exception and a returned failure both end in oResult, so one cleanup below
        // serves both.
        oResult = ConnectService();
    }
    catch (...)
    {
        oResult = current_exception_to_result(__FILE__, __LINE__, "Construct");
    }
    if (oResult.IsFailed())
    {
        // The level stays 0 and Destruct will not come: nothing may stay.
        Release();
        return annotated(oResult, __LINE__, "Construct");
    }
    return ERR_NOERROR;
}

tResult cPlaybackInput::ConnectService()
{
    // No runtime, a failed lookup and a lookup that succeeds with an empty pointer all give the
    // same error.
    if (_runtime == nullptr || _runtime->GetObject(m_pPlaybackService).IsFailed() ||
        !m_pPlaybackService)
    {
        return tResult(ERR_NOT_FOUND, "Playbackinput: Playbackservice not found", __LINE__,
                       __FILE__, "ConnectService");
    }
    if (m_bEnableControl)
    {
        m_pPlayer = dava::ant::dava_object_ptr_cast<services::elasto::IPlayer>(m_pPlaybackService);
        if (!m_pPlayer)
        {
            return tResult(ERR_POINTER, "Playbackinput: Playbackservice offers no player interface",
                           __LINE__, __FILE__, "ConnectService");
        }
        vexo_util::cString strCurrent;
        // The result is dropped: if the call fails and strCurrent stays empty, the player counts
        // as having nothing open.
        m_pPlayer->GetCurrentFileNames(base::ant::vexo_string<vexo_util::cString>(&strCurrent));
        vexo_util::cString strJoined;
        VEXO_DAVA_RETURN_IF_FAILED(
            base::ant::cFilenameListConversion::ToString(m_lstFilenames, strJoined));
        // Files that are already open win over the property, so "a.dat" is not opened while the
        // player reports "open.dat".
        if (!strJoined.IsEmpty() && strCurrent.IsEmpty())
        {
            VEXO_DAVA_RETURN_IF_FAILED(m_pPlayer->Open(strJoined.GetPtr(), m_bLoadReferencedFiles));
        }
    }
    else
    {
        // Without a player, StartStreaming and StopStreaming leave playback alone.
        m_pPlayer.Reset();
    }
    // Asked only after Open, because the pins are those of the open files.
    dava::ant::object_enum<streaming::ant::IOutPin> lstPins;
    VEXO_DAVA_RETURN_IF_FAILED(m_pPlaybackService->GetOutputPins(lstPins));
    for (const auto& pPin : lstPins)
    {
        // If a later pin is refused, the earlier ones are already registered; Release in Construct
        // takes them back.
        VEXO_DAVA_RETURN_IF_FAILED(RegisterPin(pPin));
    }
    return ERR_NOERROR;
}

tResult cPlaybackInput::Destruct()
{
    cSampleStreamingSource::Destruct();
    // The property is read again here, so switching it off after Construct keeps Close from being
    // called.
    if (m_bEnableControl && m_pPlayer)
    {
        m_pPlayer->Close();
    }
    // Comes after Close, which still needs the player.
    Release();
    return ERR_NOERROR;
}

tResult cPlaybackInput::RequestPin(const tChar* strName,
                                   const dava::ant::iobject_ptr<const streaming::ant::IStreamType>&,
                                   dava::ant::iobject_ptr<streaming::ant::IOutPin>& pPin)
{
    if (!m_pPlaybackService)
    {
        return tResult(ERR_POINTER, "Playbackinput: no playback service before Construct", __LINE__,
                       __FILE__, "RequestPin");
    }
    try
    {
        // The pin is held locally first, so pPin changes only once the service and the
        // registration have both succeeded.
        dava::ant::object_ptr<streaming::ant::IOutPin> pDelivered;
        VEXO_DAVA_RETURN_IF_FAILED(
            m_pPlaybackService->RequestOutputPin(strName, m_bIgnoreMissingStreams, pDelivered));
        VEXO_DAVA_RETURN_IF_FAILED(RegisterPin(pDelivered));
        return pPin.Reset(pDelivered);
    }
    catch (...)
    {
        return caught(__LINE__, "RequestPin");
    }
}

tResult cPlaybackInput::StartStreaming()
{
    try
    {
        // The pins become active before Play, so that they are ready when playback begins. A
        // failure further down leaves them active.
        VEXO_DAVA_RETURN_IF_FAILED(cSampleStreamingSource::StartStreaming());
        if (m_pPlayer && m_bStartOnStartup)
        {
            VEXO_DAVA_RETURN_IF_FAILED(m_pPlayer->Seek(0));
            return m_pPlayer->Play();
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return caught(__LINE__, "StartStreaming");
    }
}

tResult cPlaybackInput::StopStreaming()
{
    if (m_pPlayer)
    {
        // Playback is halted while the pins are still active; a failure must not keep them from
        // being deactivated.
        m_pPlayer->Pause();
    }
    return cSampleStreamingSource::StopStreaming();
}

tVoid cPlaybackInput::Release()
{
    ReleasePins();
    m_pPlayer.Reset();
    m_pPlaybackService.Reset();
}

} // namespace playback_input
} // namespace vexo
