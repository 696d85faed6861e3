// The JSON-RPC server stub of the remote object "filesystem": twelve
// methods, parameters by name. The protocol refuses a call whose parameters
// are missing or of another JSON type before any handler runs. Methods with
// several parameters take them in the alphabetical order of their keys.
#ifndef VEXOCORE_FILESYSTEM_SERVER_STUB_H
#define VEXOCORE_FILESYSTEM_SERVER_STUB_H

#include <jsonrpccpp/server/abstractserver.h>

#include <json/json.h>

#include <string>

namespace vexo
{
namespace remote
{
namespace rpc_stubs
{

class cFileSystemServerStub : public jsonrpc::AbstractServer<cFileSystemServerStub>
{
public:
    cFileSystemServerStub(jsonrpc::AbstractServerConnector& i_oConnector,
                          jsonrpc::serverVersion_t i_eVersion);
    ~cFileSystemServerStub() override = default;

    /// The twelve methods with comments, example parameters and results.
    static const char* GetInterfaceDefinitionText();

    virtual void ExistsI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void IsFileI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void IsDirectoryI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void ListI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void CopyI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void MoveI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void DeleteI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void CreateDirectoryI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void WriteFileI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void ReadFileI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void GetDatFileDescriptionI(const Json::Value& i_oRequest, Json::Value& o_oResponse);
    virtual void SetDatFileDescriptionI(const Json::Value& i_oRequest, Json::Value& o_oResponse);

    virtual bool Exists(const std::string& i_strPath) = 0;
    virtual bool IsFile(const std::string& i_strPath) = 0;
    virtual bool IsDirectory(const std::string& i_strPath) = 0;
    virtual std::string List(bool i_bFilesOnly, const std::string& i_strSearch) = 0;
    virtual Json::Value Copy(const std::string& i_strDestinationPath,
                             const std::string& i_strSourcePath) = 0;
    virtual Json::Value Move(const std::string& i_strDestinationPath,
                             const std::string& i_strSourcePath) = 0;
    virtual Json::Value Delete(const std::string& i_strPath) = 0;
    virtual Json::Value CreateDirectory(const std::string& i_strPath) = 0;
    virtual Json::Value WriteFile(const std::string& i_strContent,
                                  const std::string& i_strFileName) = 0;
    virtual std::string ReadFile(const std::string& i_strFileName) = 0;
    virtual std::string GetDatFileDescription(const std::string& i_strDatFileName) = 0;
    virtual Json::Value SetDatFileDescription(const std::string& i_strDatFileName,
                                              const std::string& i_strDescription) = 0;
};

} // namespace rpc_stubs
} // namespace remote
} // namespace vexo

#endif // VEXOCORE_FILESYSTEM_SERVER_STUB_H
