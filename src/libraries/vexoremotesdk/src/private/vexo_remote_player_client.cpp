#include "client_calls.h"

#include <vexoremotesdk/remote_clients.h>

#include <cstdint>

namespace vexo
{
namespace remote
{
namespace detail
{

namespace
{

/// A time text as a signed 64-bit number; 0 on any failure.
template <typename F>
tTimeStamp time_of(F&& fnCall) noexcept
{
    return guarded_value<tTimeStamp>([&]() { return hollow::cVexoJsonConverter::Stoll(fnCall()); },
                                     0);
}

} // namespace

template <typename Interface>
player_client<Interface>::player_client(const tChar* strURL)
    : hollow::rpc_remote_interface<rpc_stubs::cPlayerClientStub, Interface>(
          strURL == nullptr ? std::string() : std::string(strURL))
{
}

template <typename Interface>
tTimeStamp player_client<Interface>::GetFirstTime() const
{
    return time_of([&]() { return this->GetStub().GetFirstTime(); });
}

template <typename Interface>
tTimeStamp player_client<Interface>::GetLastTime() const
{
    return time_of([&]() { return this->GetStub().GetLastTime(); });
}

template <typename Interface>
tUInt64 player_client<Interface>::GetChunkCount() const
{
    return static_cast<tUInt64>(time_of([&]() { return this->GetStub().GetChunkCount(); }));
}

template <typename Interface>
const tChar* player_client<Interface>::GetCurrentFileNames() const
{
    return guarded_text(m_strCurrentFileNames,
                        [&]() { return this->GetStub().GetCurrentFileNames(); });
}

template <typename Interface>
tTimeStamp player_client<Interface>::GetCurrentTime()
{
    return time_of([&]() { return this->GetStub().GetCurrentTime(); });
}

template <typename Interface>
tInt8 player_client<Interface>::GetState() const
{
    return guarded_value<tInt8>([&]() { return low_byte(this->GetStub().GetState()); }, -1);
}

template <typename Interface>
tResult player_client<Interface>::Play()
{
    return VEXO_REMOTE_RESULT("Play", this->GetStub().Play());
}

template <typename Interface>
tResult player_client<Interface>::Pause()
{
    return VEXO_REMOTE_RESULT("Pause", this->GetStub().Pause());
}

template <typename Interface>
tResult player_client<Interface>::SeekToTime(tTimeStamp tmTime)
{
    return VEXO_REMOTE_RESULT(
        "SeekToTime", this->GetStub().SeekToTime(hollow::cVexoJsonConverter::ToString(tmTime)));
}

template <typename Interface>
tResult player_client<Interface>::SeekToChunkIndex(tUInt64 ui64ChunkIndex)
{
    return VEXO_REMOTE_RESULT("SeekToChunkIndex",
                              this->GetStub().SeekToChunkIndex(std::to_string(ui64ChunkIndex)));
}

template <typename Interface>
tResult player_client<Interface>::Open(const tChar* strFilenames)
{
    return VEXO_REMOTE_RESULT("Open", this->GetStub().Open(text_arg(strFilenames)));
}

template <typename Interface>
tResult player_client<Interface>::Close()
{
    return VEXO_REMOTE_RESULT("Close", this->GetStub().Close());
}

template <typename Interface>
const tChar* player_client<Interface>::GetMarkers() const
{
    return guarded_text(m_strCurrentMarkers, [&]() { return this->GetStub().GetMarkers(); });
}

template <typename Interface>
tResult player_client<Interface>::ExtractAttachedFiles(const tChar* strVexoDatFileNames,
                                                       const tChar* strDestinationDirectory)
{
    return VEXO_REMOTE_RESULT("ExtractAttachedFiles", this->GetStub().ExtractAttachedFiles(
                                                          text_arg(strDestinationDirectory),
                                                          text_arg(strVexoDatFileNames)));
}

template <typename Interface>
tResult player_client<Interface>::SetLoopMode(const tLoopMode& eLoopMode)
{
    return VEXO_REMOTE_RESULT("SetLoopMode",
                              this->GetStub().SetLoopMode(static_cast<int>(eLoopMode)));
}

template <typename Interface>
typename player_client<Interface>::tLoopMode player_client<Interface>::GetLoopMode() const
{
    return guarded_value<tLoopMode>(
        [&]() { return static_cast<tLoopMode>(this->GetStub().GetLoopMode()); },
        tLoopMode::DontLoop);
}

template <typename Interface>
tResult player_client<Interface>::SetPlaybackSpeed(tFloat32 fPlaybackSpeed)
{
    return VEXO_REMOTE_RESULT(
        "SetPlaybackSpeed", this->GetStub().SetPlaybackSpeed(static_cast<double>(fPlaybackSpeed)));
}

template <typename Interface>
tFloat32 player_client<Interface>::GetPlaybackSpeed() const
{
    return guarded_value<tFloat32>(
        [&]() { return static_cast<tFloat32>(this->GetStub().GetPlaybackSpeed()); }, 0.0f);
}

template <typename Interface>
tResult player_client<Interface>::Step(tUInt64 nSteps, const tStepDirection& eDirection,
                                       tStepItems eItems, tBool bWait)
{
    return VEXO_REMOTE_RESULT(
        "Step", this->GetStub().Step(bWait, static_cast<int>(eDirection), static_cast<int>(eItems),
                                     static_cast<int>(static_cast<std::uint32_t>(nSteps))));
}

template class player_client<ant::IPlayer>;
template class player_client<bat::IPlayer>;
template class player_client<elasto::IPlayer>;

} // namespace detail
} // namespace remote
} // namespace vexo
