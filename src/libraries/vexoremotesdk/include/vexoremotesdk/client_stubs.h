// The client stubs: one method per JSON-RPC procedure of a remote object,
// its parameters by name in the alphabetical order of their keys, its
// result checked for the JSON type (a mismatch throws cJsonRpcException
// -32001 with the result's styled JSON). Written by hand over our client.
#ifndef VEXOREMOTESDK_CLIENT_STUBS_H
#define VEXOREMOTESDK_CLIENT_STUBS_H

#include <vexoremotesdk/json_rpc_client.h>

#include <json/value.h>

#include <string>

namespace vexo
{
namespace remote
{
namespace rpc_stubs
{
namespace detail
{

// Marked noreturn so that the checks below can run straight on to their conversion. It shares its
// code with malformed responses, so only the message, the offending value itself, tells a caller
// which of the two happened.
[[noreturn]] inline void wrong_type(const Json::Value& oResult)
{
    throw cJsonRpcException(g_nInvalidResponse, oResult.toStyledString());
}

inline std::string as_string(const Json::Value& oResult)
{
    // The check has to come first: asString alone would turn a number or a boolean into text and
    // hide the mismatch.
    if (!oResult.isString())
    {
        wrong_type(oResult);
    }
    return oResult.asString();
}

inline int as_int(const Json::Value& oResult)
{
    // Goes by value, not by spelling: 3 and 3.0 both give 3, while 3.5 and "3" are refused. The
    // range is left to asInt, which throws the JSON library's own logic error for a whole number
    // outside int, such as 3000000000.
    if (!oResult.isIntegral())
    {
        wrong_type(oResult);
    }
    return oResult.asInt();
}

inline bool as_bool(const Json::Value& oResult)
{
    // Strict, because asBool would also convert numbers: a server that answers 1 instead of true
    // is refused.
    if (!oResult.isBool())
    {
        wrong_type(oResult);
    }
    return oResult.asBool();
}

inline double as_double(const Json::Value& oResult)
{
    // Whole numbers pass as well, since a server may write 1.0 as 1.
    if (!oResult.isNumeric())
    {
        wrong_type(oResult);
    }
    return oResult.asDouble();
}

// Checks only that the value is an object, not which members it has. cVexoJsonConverter::ToResult
// can read such an object and takes missing keys as 0 and "".
inline Json::Value as_object(const Json::Value& oResult)
{
    if (!oResult.isObject())
    {
        wrong_type(oResult);
    }
    return oResult;
}

/// Builds a parameter object member by member.
class cParams
{
public:
    // Returns itself so that calls chain: P()("nFlags", 3)("strObject", "o") builds
    // {"nFlags":3,"strObject":"o"}. The C++ type of the value picks the JSON type, and a key given
    // twice keeps the later value. The JSON library sorts members by key, so the order of the
    // chain does not change the request.
    template <typename T>
    cParams& operator()(const char* strKey, const T& oValue)
    {
        m_oValue[strKey] = oValue;
        return *this;
    }
    const Json::Value& Get() const { return m_oValue; }

private:
    // Null until the first member is set, which turns it into an object. CallMethod sends no
    // "params" for null, so a call without arguments leaves the member out instead of sending an
    // empty object.
    Json::Value m_oValue;
};

} // namespace detail

/// The base of every stub.
class cClientStub : public cJsonRpcClient
{
public:
    // The base keeps a reference to the connector, so the connector must outlive the stub. The
    // derived stubs inherit this constructor, and with it the need to name the version.
    cClientStub(IClientConnector& oConnector, tClientVersion eVersion)
        : cJsonRpcClient(oConnector, eVersion)
    {
    }
    ~cClientStub() override = default;

protected:
    // An "error" answer or a transport failure is thrown inside CallMethod, so the type checks see
    // only a "result".
    Json::Value Call(const char* strMethod, const detail::cParams& oParams = detail::cParams())
    {
        return CallMethod(strMethod, oParams.Get());
    }
    typedef detail::cParams P;
};

// The procedure name is the macro argument turned into text, so it must match the server's
// spelling exactly; renaming one changes the request. The ## drops the comma when no parameters
// follow. Boolean and double results have no macro and spell out the name as a string.
#define VEXO_REMOTE_STUB_TEXT(s_name, ...) detail::as_string(Call(#s_name, ##__VA_ARGS__))
#define VEXO_REMOTE_STUB_INT(s_name, ...) detail::as_int(Call(#s_name, ##__VA_ARGS__))
#define VEXO_REMOTE_STUB_OBJECT(s_name, ...) detail::as_object(Call(#s_name, ##__VA_ARGS__))

// Procedures that answer with a result object hand it back unread: a failure reported inside it,
// as an "ErrorCode", does not throw here, so the caller has to look at it.
class cSystemClientStub : public cClientStub
{
public:
    using cClientStub::cClientStub;
    std::string GetObjects() { return VEXO_REMOTE_STUB_TEXT(GetObjects); }
    std::string GetRPCIIDForObject(const std::string& strObject)
    {
        return VEXO_REMOTE_STUB_TEXT(GetRPCIIDForObject, P()("strObject", strObject));
    }
    int GetRunlevel() { return VEXO_REMOTE_STUB_INT(GetRunlevel); }
    Json::Value SetRunlevel(int nRunLevel)
    {
        return VEXO_REMOTE_STUB_OBJECT(SetRunlevel, P()("nRunLevel", nRunLevel));
    }
    std::string GetLastErrorString() { return VEXO_REMOTE_STUB_TEXT(GetLastErrorString); }
    Json::Value Shutdown() { return VEXO_REMOTE_STUB_OBJECT(Shutdown); }
    std::string GetProcessID() { return VEXO_REMOTE_STUB_TEXT(GetProcessID); }
    std::string GetRPCIIDsForObject(const std::string& strObject)
    {
        return VEXO_REMOTE_STUB_TEXT(GetRPCIIDsForObject, P()("strObject", strObject));
    }
    // All three arguments are texts, so a swapped pair compiles and is sent under the wrong keys.
    // The returned number is the nBufferID that RetrieveEvents and ReleaseEventBuffer take.
    int CreateEventBuffer(const std::string& strDDL, const std::string& strObject,
                          const std::string& strStructName)
    {
        return VEXO_REMOTE_STUB_INT(
            CreateEventBuffer,
            P()("strDDL", strDDL)("strObject", strObject)("strStructName", strStructName));
    }
    Json::Value ReleaseEventBuffer(int nBufferID)
    {
        return VEXO_REMOTE_STUB_OBJECT(ReleaseEventBuffer, P()("nBufferID", nBufferID));
    }
    Json::Value ReleaseAllEventBuffers() { return VEXO_REMOTE_STUB_OBJECT(ReleaseAllEventBuffers); }
    std::string RetrieveEvents(int nBufferID)
    {
        return VEXO_REMOTE_STUB_TEXT(RetrieveEvents, P()("nBufferID", nBufferID));
    }
    std::string GetInterfaceDefinition(const std::string& strObject)
    {
        return VEXO_REMOTE_STUB_TEXT(GetInterfaceDefinition, P()("strObject", strObject));
    }
    std::string GetSystemStatus() { return VEXO_REMOTE_STUB_TEXT(GetSystemStatus); }
    std::string GetComponents() { return VEXO_REMOTE_STUB_TEXT(GetComponents); }
};

class cSessionClientStub : public cClientStub
{
public:
    using cClientStub::cClientStub;
    std::string GetSessionUrl() { return VEXO_REMOTE_STUB_TEXT(GetSessionUrl); }
    std::string GetSystemUrl() { return VEXO_REMOTE_STUB_TEXT(GetSystemUrl); }
    std::string GetSystemPropertiesUrl() { return VEXO_REMOTE_STUB_TEXT(GetSystemPropertiesUrl); }
    std::string GetGraphUrl() { return VEXO_REMOTE_STUB_TEXT(GetGraphUrl); }
    std::string GetGraphPropertiesUrl() { return VEXO_REMOTE_STUB_TEXT(GetGraphPropertiesUrl); }
    std::string GetSessionName() { return VEXO_REMOTE_STUB_TEXT(GetSessionName); }
    Json::Value LoadGraphFromUrl(const std::string& strFileName)
    {
        return VEXO_REMOTE_STUB_OBJECT(LoadGraphFromUrl, P()("strFileName", strFileName));
    }
    Json::Value LoadGraphPropertiesFromUrl(const std::string& strFileName)
    {
        return VEXO_REMOTE_STUB_OBJECT(LoadGraphPropertiesFromUrl, P()("strFileName", strFileName));
    }
    std::string GetActiveFilterGraph() { return VEXO_REMOTE_STUB_TEXT(GetActiveFilterGraph); }
    Json::Value SetActiveFilterGraph(const std::string& strFileName)
    {
        return VEXO_REMOTE_STUB_OBJECT(SetActiveFilterGraph, P()("strFileName", strFileName));
    }
    std::string GetActiveStreamingGraph() { return VEXO_REMOTE_STUB_TEXT(GetActiveStreamingGraph); }
    Json::Value SetActiveStreamingGraph(const std::string& strFileName)
    {
        return VEXO_REMOTE_STUB_OBJECT(SetActiveStreamingGraph, P()("strFileName", strFileName));
    }
    std::string GetObjects() { return VEXO_REMOTE_STUB_TEXT(GetObjects); }
    std::string GetProperties(const std::string& strObject)
    {
        return VEXO_REMOTE_STUB_TEXT(GetProperties, P()("strObject", strObject));
    }
    std::string GetProperty(const std::string& strObject, const std::string& strPropertyName)
    {
        return VEXO_REMOTE_STUB_TEXT(
            GetProperty, P()("strObject", strObject)("strPropertyName", strPropertyName));
    }
    // Three texts in a row: object, property, value. The compiler cannot catch a mix-up.
    Json::Value SetProperty(const std::string& strObject, const std::string& strPropertyName,
                            const std::string& strPropertyValue)
    {
        return VEXO_REMOTE_STUB_OBJECT(
            SetProperty, P()("strObject", strObject)("strPropertyName", strPropertyName)(
                             "strPropertyValue", strPropertyValue));
    }
    // The flags come first here, whereas ISession::GetObjectProperties takes the object first, so
    // a forwarding call must swap them. They travel as a signed int, so a 32-bit flag word with
    // its top bit set has to be passed as a negative number.
    std::string GetObjectProperties(int nFlags, const std::string& strObject)
    {
        return VEXO_REMOTE_STUB_TEXT(GetObjectProperties,
                                     P()("nFlags", nFlags)("strObject", strObject));
    }
    std::string GetPropertyType(const std::string& strObject, const std::string& strPropertyName)
    {
        return VEXO_REMOTE_STUB_TEXT(
            GetPropertyType, P()("strObject", strObject)("strPropertyName", strPropertyName));
    }
};

class cFileSystemClientStub : public cClientStub
{
public:
    using cClientStub::cClientStub;
    // False is the server's own answer; a lost connection or a mistyped result throws instead.
    bool Exists(const std::string& strPath)
    {
        return detail::as_bool(Call("Exists", P()("strPath", strPath)));
    }
    bool IsFile(const std::string& strPath)
    {
        return detail::as_bool(Call("IsFile", P()("strPath", strPath)));
    }
    bool IsDirectory(const std::string& strPath)
    {
        return detail::as_bool(Call("IsDirectory", P()("strPath", strPath)));
    }
    std::string List(bool bFilesOnly, const std::string& strSearch)
    {
        return VEXO_REMOTE_STUB_TEXT(List, P()("bFilesOnly", bFilesOnly)("strSearch", strSearch));
    }
    // The destination comes before the source, the reverse of the usual copy order. Both are
    // texts, so swapped arguments compile and copy the wrong way.
    Json::Value Copy(const std::string& strDestinationPath, const std::string& strSourcePath)
    {
        return VEXO_REMOTE_STUB_OBJECT(
            Copy, P()("strDestinationPath", strDestinationPath)("strSourcePath", strSourcePath));
    }
    // Destination first, as in Copy.
    Json::Value Move(const std::string& strDestinationPath, const std::string& strSourcePath)
    {
        return VEXO_REMOTE_STUB_OBJECT(
            Move, P()("strDestinationPath", strDestinationPath)("strSourcePath", strSourcePath));
    }
    Json::Value Delete(const std::string& strPath)
    {
        return VEXO_REMOTE_STUB_OBJECT(Delete, P()("strPath", strPath));
    }
    Json::Value CreateDirectory(const std::string& strPath)
    {
        return VEXO_REMOTE_STUB_OBJECT(CreateDirectory, P()("strPath", strPath));
    }
    // The content comes before the file name; swapped, the content would be sent as the name.
    Json::Value WriteFile(const std::string& strContent, const std::string& strFileName)
    {
        return VEXO_REMOTE_STUB_OBJECT(WriteFile,
                                       P()("strContent", strContent)("strFileName", strFileName));
    }
    // The text arrives in a single answer, so over HTTP the connector's limit of 64 MiB for an
    // answer body applies.
    std::string ReadFile(const std::string& strFileName)
    {
        return VEXO_REMOTE_STUB_TEXT(ReadFile, P()("strFileName", strFileName));
    }
    std::string GetDatFileDescription(const std::string& strDatFileName)
    {
        return VEXO_REMOTE_STUB_TEXT(GetDatFileDescription, P()("strDatFileName", strDatFileName));
    }
    Json::Value SetDatFileDescription(const std::string& strDatFileName,
                                      const std::string& strDescription)
    {
        return VEXO_REMOTE_STUB_OBJECT(
            SetDatFileDescription,
            P()("strDatFileName", strDatFileName)("strDescription", strDescription));
    }
};

// Times are expected as text, since 64-bit numbers travel as decimal strings; a plain JSON number
// is refused with -32001. The stub does not parse them, so a text that is no number passes through
// here.
class cClockClientStub : public cClientStub
{
public:
    using cClientStub::cClientStub;
    std::string GetStreamTime() { return VEXO_REMOTE_STUB_TEXT(GetStreamTime); }
    std::string GetTime() { return VEXO_REMOTE_STUB_TEXT(GetTime); }
    std::string GetClocks() { return VEXO_REMOTE_STUB_TEXT(GetClocks); }
    std::string GetTimeOfClock(const std::string& strClockName)
    {
        return VEXO_REMOTE_STUB_TEXT(GetTimeOfClock, P()("strClockName", strClockName));
    }
};

// CreateLogBuffer gives the number that GetBufferContent and ReleaseLogBuffer take as nBufferID.
// The stub does not remember it, so releasing the buffer is up to the caller.
class cLoggingClientStub : public cClientStub
{
public:
    using cClientStub::cClientStub;
    // Signed, and sent without a range check, so -1 reaches the server as -1.
    int CreateLogBuffer(int nTimeout)
    {
        return VEXO_REMOTE_STUB_INT(CreateLogBuffer, P()("nTimeout", nTimeout));
    }
    Json::Value ReleaseLogBuffer(int nBufferID)
    {
        return VEXO_REMOTE_STUB_OBJECT(ReleaseLogBuffer, P()("nBufferID", nBufferID));
    }
    std::string GetBufferContent(int nBufferID)
    {
        return VEXO_REMOTE_STUB_TEXT(GetBufferContent, P()("nBufferID", nBufferID));
    }
};

class cPlayerClientStub : public cClientStub
{
public:
    using cClientStub::cClientStub;
    std::string GetFirstTime() { return VEXO_REMOTE_STUB_TEXT(GetFirstTime); }
    std::string GetLastTime() { return VEXO_REMOTE_STUB_TEXT(GetLastTime); }
    // A count, yet read as text like the times, whereas GetState and GetLoopMode are JSON numbers.
    // Reading it with the int macro would refuse the quoted answer.
    std::string GetChunkCount() { return VEXO_REMOTE_STUB_TEXT(GetChunkCount); }
    std::string GetCurrentFileNames() { return VEXO_REMOTE_STUB_TEXT(GetCurrentFileNames); }
    std::string GetCurrentTime() { return VEXO_REMOTE_STUB_TEXT(GetCurrentTime); }
    int GetState() { return VEXO_REMOTE_STUB_INT(GetState); }
    Json::Value Play() { return VEXO_REMOTE_STUB_OBJECT(Play); }
    Json::Value Pause() { return VEXO_REMOTE_STUB_OBJECT(Pause); }
    Json::Value SeekToTime(const std::string& tmTime)
    {
        return VEXO_REMOTE_STUB_OBJECT(SeekToTime, P()("tmTime", tmTime));
    }
    // A text despite the name's prefix: an index such as 18446744073709551615 keeps all its
    // digits, which a JSON reader that goes through doubles would lose.
    Json::Value SeekToChunkIndex(const std::string& ui64ChunkIndex)
    {
        return VEXO_REMOTE_STUB_OBJECT(SeekToChunkIndex, P()("ui64ChunkIndex", ui64ChunkIndex));
    }
    Json::Value Open(const std::string& strFilenames)
    {
        return VEXO_REMOTE_STUB_OBJECT(Open, P()("strFilenames", strFilenames));
    }
    Json::Value Close() { return VEXO_REMOTE_STUB_OBJECT(Close); }
    std::string GetMarkers() { return VEXO_REMOTE_STUB_TEXT(GetMarkers); }
    Json::Value ExtractAttachedFiles(const std::string& strDestinationDirectory,
                                     const std::string& strVexoDatFileNames)
    {
        return VEXO_REMOTE_STUB_OBJECT(ExtractAttachedFiles,
                                       P()("strDestinationDirectory", strDestinationDirectory)(
                                           "strVexoDatFileNames", strVexoDatFileNames));
    }
    // The mode travels as its bare number, so client and server must number the modes alike. The
    // stub checks no range.
    Json::Value SetLoopMode(int eLoopMode)
    {
        return VEXO_REMOTE_STUB_OBJECT(SetLoopMode, P()("eLoopMode", eLoopMode));
    }
    int GetLoopMode() { return VEXO_REMOTE_STUB_INT(GetLoopMode); }
    Json::Value SetPlaybackSpeed(double fPlaybackSpeed)
    {
        return VEXO_REMOTE_STUB_OBJECT(SetPlaybackSpeed, P()("fPlaybackSpeed", fPlaybackSpeed));
    }
    double GetPlaybackSpeed() { return detail::as_double(Call("GetPlaybackSpeed")); }
    // IPlayer::Step takes its arguments in the opposite order: steps, direction, items, wait.
    // Three ints stand side by side here, so a mix-up compiles. Step(false, 1, 0, 5) sends
    // {"bWait":false,"eDirection":1,"eItems":0,"nSteps":5}. The step count is an int, so a 64-bit
    // count must be narrowed before the call.
    Json::Value Step(bool bWait, int eDirection, int eItems, int nSteps)
    {
        return VEXO_REMOTE_STUB_OBJECT(Step, P()("bWait", bWait)("eDirection", eDirection)(
                                                 "eItems", eItems)("nSteps", nSteps));
    }
};

class cRecorderClientStub : public cClientStub
{
public:
    using cClientStub::cClientStub;
    std::string GetCurrentFileName() { return VEXO_REMOTE_STUB_TEXT(GetCurrentFileName); }
    Json::Value Start(const std::string& strFileName)
    {
        return VEXO_REMOTE_STUB_OBJECT(Start, P()("strFileName", strFileName));
    }
    Json::Value Stop(const std::string& strFileName)
    {
        return VEXO_REMOTE_STUB_OBJECT(Stop, P()("strFileName", strFileName));
    }
    Json::Value Split(const std::string& strFileName)
    {
        return VEXO_REMOTE_STUB_OBJECT(Split, P()("strFileName", strFileName));
    }
    int GetCurrentState() { return VEXO_REMOTE_STUB_INT(GetCurrentState); }
    std::string GetFirstTime() { return VEXO_REMOTE_STUB_TEXT(GetFirstTime); }
    std::string GetLastTime() { return VEXO_REMOTE_STUB_TEXT(GetLastTime); }
    // The name comes first, while IRecorder::AddMarker takes the time first. Both are texts here,
    // so the order is easy to get wrong. The time goes as decimal text, which holds even the
    // smallest 64-bit value, "-9223372036854775808", exactly.
    Json::Value AddMarker(const std::string& strName, const std::string& tmTimeStamp)
    {
        return VEXO_REMOTE_STUB_OBJECT(AddMarker,
                                       P()("strName", strName)("tmTimeStamp", tmTimeStamp));
    }
    Json::Value DropHistory() { return VEXO_REMOTE_STUB_OBJECT(DropHistory); }
};

#undef VEXO_REMOTE_STUB_TEXT
#undef VEXO_REMOTE_STUB_INT
#undef VEXO_REMOTE_STUB_OBJECT

} // namespace rpc_stubs
} // namespace remote
} // namespace vexo

#endif // VEXOREMOTESDK_CLIENT_STUBS_H
