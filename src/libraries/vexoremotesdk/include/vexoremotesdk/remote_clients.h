// The client classes, one instance per remote interface version. Made by
// the client object factory (remote_system.h) and used through typed client
// pointers; every method is one synchronous call that never throws and
// answers its failure value ("", 0, -1, false, ERR_FAILED "RPC call failed:
// ..."). A returned text stays valid until the same method runs again on
// the same client. A client instance offers every method of its kind; those
// its version lacks are ordinary members.
#ifndef VEXOREMOTESDK_REMOTE_CLIENTS_H
#define VEXOREMOTESDK_REMOTE_CLIENTS_H

#include <vexoremotesdk/client_stubs.h>
#include <vexoremotesdk/remote_client.h>
#include <vexoremotesdk/remote_clock_intf.h>
#include <vexoremotesdk/remote_filesystem_intf.h>
#include <vexoremotesdk/remote_logging_intf.h>
#include <vexoremotesdk/remote_player_intf.h>
#include <vexoremotesdk/remote_recorder_intf.h>
#include <vexoremotesdk/remote_session_intf.h>
#include <vexoremotesdk/remote_system_intf.h>

#include <string>
#include <unordered_map>

namespace vexo
{
namespace remote
{
namespace detail
{

/// Keeps the last text of each text method under the method's key.
class cStringBuffer
{
public:
    const tChar* BufferString(std::string&& strValue, size_t nLine) const
    {
        std::string& strKept = m_oStringBuffer[nLine];
        strKept = std::move(strValue);
        return strKept.c_str();
    }

private:
    mutable std::unordered_map<tUInt64, std::string> m_oStringBuffer;
};

template <typename Interface>
class system_client : public hollow::rpc_remote_interface<rpc_stubs::cSystemClientStub, Interface>,
                      private cStringBuffer
{
public:
    explicit system_client(const tChar* strURL);

    const tChar* GetObjects() const;
    const tChar* GetRPCIIDForObject(const tChar* strObject) const;
    tInt8 GetRunlevel() const;
    tResult SetRunlevel(tInt8 nRunLevel);
    const tChar* GetLastErrorString() const;
    tResult Shutdown();
    tUInt64 GetProcessID() const;
    const tChar* GetRPCIIDsForObject(const tChar* strObject) const;
    tInt CreateEventBuffer(const tChar* strObject, const tChar* strStructName, const tChar* strDDL);
    tResult ReleaseEventBuffer(tInt nBufferID);
    tResult ReleaseAllEventBuffers();
    const tChar* RetrieveEvents(tInt nBufferID);
    const tChar* GetInterfaceDefinition(const tChar* strObject);
    const tChar* GetSystemStatus() const;
    const tChar* GetComponents() const;
};

template <typename Interface>
class session_client
    : public hollow::rpc_remote_interface<rpc_stubs::cSessionClientStub, Interface>,
      private cStringBuffer
{
public:
    explicit session_client(const tChar* strURL);

    const tChar* GetSessionUrl() const;
    const tChar* GetSystemUrl() const;
    const tChar* GetSystemPropertiesUrl() const;
    const tChar* GetGraphUrl() const;
    const tChar* GetGraphPropertiesUrl() const;
    const tChar* GetSessionName() const;
    tResult LoadGraphFromUrl(const tChar* strGraphFile);
    tResult LoadGraphPropertiesFromUrl(const tChar* strPropertiesFile);
    const tChar* GetActiveFilterGraph() const;
    tResult SetActiveFilterGraph(const tChar* strConfig);
    const tChar* GetActiveStreamingGraph() const;
    tResult SetActiveStreamingGraph(const tChar* strConfig);
    const tChar* GetObjects() const;
    const tChar* GetProperties(const tChar* strObject) const;
    const tChar* GetProperty(const tChar* strObject, const tChar* strPropertyName) const;
    tResult SetProperty(const tChar* strObject, const tChar* strPropertyName,
                        const tChar* strPropertyValue);
    const tChar* GetObjectProperties(const tChar* strObject, tUInt32 nFlags) const;
    const tChar* GetPropertyType(const tChar* strObject, const tChar* strPropertyName) const;
};

template <typename Interface>
class filesystem_client
    : public hollow::rpc_remote_interface<rpc_stubs::cFileSystemClientStub, Interface>,
      private cStringBuffer
{
public:
    explicit filesystem_client(const tChar* strURL);

    tBool Exists(const tChar* strPath) override;
    tBool IsFile(const tChar* strPath) override;
    tBool IsDirectory(const tChar* strPath) override;
    const tChar* List(const tChar* strSearch, tBool bFilesOnly) override;
    tResult Copy(const tChar* strSourcePath, const tChar* strDestinationPath) override;
    tResult Move(const tChar* strSourcePath, const tChar* strDestinationPath) override;
    tResult Delete(const tChar* strPath) override;
    tResult CreateDirectory(const tChar* strPath) override;
    tResult WriteFile(const tChar* strFileName, const tChar* strContent) override;
    const tChar* ReadFile(const tChar* strFileName) override;
    const tChar* GetDatFileDescription(const tChar* strDatFileName) override;
    tResult SetDatFileDescription(const tChar* strDatFileName,
                                  const tChar* strDescription) override;
};

template <typename Interface>
class player_client : public hollow::rpc_remote_interface<rpc_stubs::cPlayerClientStub, Interface>
{
public:
    typedef services::elasto::IPlayer::tLoopMode tLoopMode;
    typedef services::elasto::IPlayer::tStepDirection tStepDirection;
    typedef services::elasto::IPlayer::tStepItems tStepItems;

    explicit player_client(const tChar* strURL);

    tTimeStamp GetFirstTime() const;
    tTimeStamp GetLastTime() const;
    tUInt64 GetChunkCount() const;
    const tChar* GetCurrentFileNames() const;
    tTimeStamp GetCurrentTime();
    tInt8 GetState() const;
    tResult Play();
    tResult Pause();
    tResult SeekToTime(tTimeStamp tmTime);
    tResult SeekToChunkIndex(tUInt64 ui64ChunkIndex);
    tResult Open(const tChar* strFilenames);
    tResult Close();
    const tChar* GetMarkers() const;
    tResult ExtractAttachedFiles(const tChar* strVexoDatFileNames,
                                 const tChar* strDestinationDirectory);
    tResult SetLoopMode(const tLoopMode& eLoopMode);
    tLoopMode GetLoopMode() const;
    tResult SetPlaybackSpeed(tFloat32 fPlaybackSpeed);
    tFloat32 GetPlaybackSpeed() const;
    tResult Step(tUInt64 nSteps, const tStepDirection& eDirection, tStepItems eItems, tBool bWait);

private:
    mutable std::string m_strCurrentFileNames;
    mutable std::string m_strCurrentMarkers;
};

template <typename Interface>
class recorder_client
    : public hollow::rpc_remote_interface<rpc_stubs::cRecorderClientStub, Interface>
{
public:
    explicit recorder_client(const tChar* strURL);

    const tChar* GetCurrentFileName() const;
    tResult Start(const tChar* strFileName);
    tResult Stop(const tChar* strFileName);
    tResult Split(const tChar* strFileName);
    tInt8 GetCurrentState() const;
    tTimeStamp GetFirstTime() const;
    tTimeStamp GetLastTime() const;
    tResult AddMarker(tTimeStamp tmTimeStamp, const tChar* strName);
    tResult DropHistory();

private:
    mutable std::string m_strFile;
};

} // namespace detail

namespace ant
{

class clock_client : public hollow::rpc_remote_interface<rpc_stubs::cClockClientStub, IClock>
{
public:
    explicit clock_client(const tChar* strURL);

    tTimeStamp GetStreamTime() const override;
    tTimeStamp GetTime() const override;
    const tChar* GetClocks() const override;
    tTimeStamp GetTimeOfClock(const tChar* strClockName) const override;

private:
    mutable std::string m_strClocks;
};

class logging_client : public hollow::rpc_remote_interface<rpc_stubs::cLoggingClientStub, ILogging>
{
public:
    explicit logging_client(const tChar* strURL);

    tSize CreateLogBuffer(tTimeStamp tmTimeout) override;
    tResult ReleaseLogBuffer(tSize nBufferID) override;
    const tChar* GetBufferContent(tSize nBufferID) override;

private:
    std::string m_strContent;
};

} // namespace ant
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_REMOTE_CLIENTS_H
