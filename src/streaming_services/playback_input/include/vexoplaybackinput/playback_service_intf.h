// The interfaces of a playback service, the system object that reads DAT
// files and writes their samples to output pins of its own. The playback
// input finds it in the runtime by IPlaybackService and takes its player
// from the same object by IPlayer:
//
//     object_ptr<IPlaybackService> pService;
//     _runtime->GetObject(pService);
//     object_ptr<vexo::services::elasto::IPlayer> pPlayer =
//         vexo::dava::ant::dava_object_ptr_cast<vexo::services::elasto::IPlayer>(pService);
//     pPlayer->Open("a.dat;b.vexodat", true);
//
// Both are called across plug-in borders: the orders must never change.
#ifndef VEXOPLAYBACKINPUT_PLAYBACK_SERVICE_INTF_H
#define VEXOPLAYBACKINPUT_PLAYBACK_SERVICE_INTF_H

#include <vexostreaming3/pin_intf.h>

#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

/// The output pins of the streams of the files a playback service has open.
class IPlaybackService : public vexo::dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IPlaybackService, "playback_service.services.vexo.iid");

    /// Appends the pin of every stream of the open files.
    virtual tResult
    GetOutputPins(vexo::dava::ant::iobject_enum<vexo::streaming::ant::IOutPin>& lstPins) = 0;
    /**
     * The pin of the stream @p strName; with @p bIgnoreMissingStreams a pin
     * that never gets samples when no open file holds that stream.
     */
    virtual tResult
    RequestOutputPin(const tChar* strName, tBool bIgnoreMissingStreams,
                     vexo::dava::ant::iobject_ptr<vexo::streaming::ant::IOutPin>& pPin) = 0;

protected:
    ~IPlaybackService() = default;
};

namespace vexo
{
namespace services
{
namespace elasto
{

/// The player of a playback service: which files it plays, and when.
class IPlayer : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IPlayer, "player.elasto.remote.vexo");

    /// Opens the files of @p strFileNames, separated by ";", with the files
    /// they reference when @p bLoadReferencedFiles is set.
    virtual tResult Open(const tChar* strFileNames, tBool bLoadReferencedFiles) = 0;
    /// Halts playback and closes every file.
    virtual tResult Close() = 0;
    /// The names of the open files, separated by ";"; empty when none is.
    virtual tResult GetCurrentFileNames(base::ant::IString&& strFileNames) = 0;
    virtual tResult Play() = 0;
    virtual tResult Pause() = 0;
    /// @p nPosition in nanoseconds from the start of the open files; 0 is
    /// their beginning.
    virtual tResult Seek(tInt64 nPosition) = 0;

protected:
    ~IPlayer() = default;
};

} // namespace elasto
} // namespace services
} // namespace vexo

#endif // VEXOPLAYBACKINPUT_PLAYBACK_SERVICE_INTF_H
