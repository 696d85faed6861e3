// The versions of the remote interface of a playback service's object
// "player", oldest first; each extends the one before. A client answers 0,
// -1, "", DontLoop, 0.0 or ERR_FAILED "RPC call failed: ..." when its call
// fails. Times and the chunk index travel as decimal texts.
#ifndef VEXOREMOTESDK_REMOTE_PLAYER_INTF_H
#define VEXOREMOTESDK_REMOTE_PLAYER_INTF_H

#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstdint>

namespace vexo
{
namespace services
{
namespace elasto
{

/// The types of the playback service's own player interface.
class IPlayer
{
public:
    enum class tLoopMode : std::int32_t
    {
        DontLoop = 0,
        SeekToStart = 1,
        ChangeRunlevel = 2
    };
    enum class tStepDirection : std::int32_t
    {
        Forward = 0,
        Backward = 1
    };
    enum class tStepItems : std::int32_t
    {
        Any = 0,
        Samples = 1,
        StreamTypes = 2,
        Triggers = 3
    };

protected:
    ~IPlayer() = default;
};

} // namespace elasto
} // namespace services

namespace remote
{
namespace ant
{

class IPlayer
{
public:
    VEXO_DAVA_IID(IPlayer, "player.ant.remote.vexo");
    static const char* RPCIID() { return "player.ant.remote.vexo"; }
    static constexpr const tChar* DEFAULT_NAME = "player";

    virtual tTimeStamp GetFirstTime() const = 0;
    virtual tTimeStamp GetLastTime() const = 0;
    virtual tUInt64 GetChunkCount() const = 0;
    virtual const tChar* GetCurrentFileNames() const = 0;
    virtual tTimeStamp GetCurrentTime() = 0;
    virtual tInt8 GetState() const = 0;
    virtual tResult Play() = 0;
    virtual tResult Pause() = 0;
    virtual tResult SeekToTime(tTimeStamp tmTime) = 0;
    virtual tResult SeekToChunkIndex(tUInt64 ui64ChunkIndex) = 0;
    virtual tResult Open(const tChar* strFilenames) = 0;
    virtual tResult Close() = 0;

protected:
    ~IPlayer() = default;
};

} // namespace ant

namespace bat
{

class IPlayer : public ant::IPlayer
{
public:
    VEXO_DAVA_IID(IPlayer, "player.bat.remote.vexo");
    static const char* RPCIID() { return "player.bat.remote.vexo"; }

    virtual const tChar* GetMarkers() const = 0;
    virtual tResult ExtractAttachedFiles(const tChar* strVexoDatFileNames,
                                         const tChar* strDestinationDirectory) = 0;

protected:
    ~IPlayer() = default;
};

} // namespace bat

namespace elasto
{

class IPlayer : public bat::IPlayer
{
public:
    VEXO_DAVA_IID(IPlayer, "player.elasto.remote.vexo");
    static const char* RPCIID() { return "player.elasto.remote.vexo"; }

    typedef services::elasto::IPlayer::tLoopMode tLoopMode;
    typedef services::elasto::IPlayer::tStepDirection tStepDirection;
    typedef services::elasto::IPlayer::tStepItems tStepItems;

    virtual tResult SetLoopMode(const tLoopMode& eLoopMode) = 0;
    virtual tLoopMode GetLoopMode() const = 0;
    virtual tResult SetPlaybackSpeed(tFloat32 fPlaybackSpeed) = 0;
    virtual tFloat32 GetPlaybackSpeed() const = 0;
    virtual tResult Step(tUInt64 nSteps, const tStepDirection& eDirection, tStepItems eItems,
                         tBool bWait) = 0;

protected:
    ~IPlayer() = default;
};

} // namespace elasto
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_PLAYER_INTF_H
