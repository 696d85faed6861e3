#include <vexocore/filesystem_server_stub.h>

namespace vexo
{
namespace remote
{
namespace rpc_stubs
{

cFileSystemServerStub::cFileSystemServerStub(jsonrpc::AbstractServerConnector& i_oConnector,
                                             jsonrpc::serverVersion_t i_eVersion)
    : jsonrpc::AbstractServer<cFileSystemServerStub>(i_oConnector, i_eVersion)
{
    using jsonrpc::JSON_BOOLEAN;
    using jsonrpc::JSON_OBJECT;
    using jsonrpc::JSON_STRING;
    using jsonrpc::PARAMS_BY_NAME;
    using jsonrpc::Procedure;
    bindAndAddMethod(
        Procedure("Exists", PARAMS_BY_NAME, JSON_BOOLEAN, "strPath", JSON_STRING, nullptr),
        &cFileSystemServerStub::ExistsI);
    bindAndAddMethod(
        Procedure("IsFile", PARAMS_BY_NAME, JSON_BOOLEAN, "strPath", JSON_STRING, nullptr),
        &cFileSystemServerStub::IsFileI);
    bindAndAddMethod(
        Procedure("IsDirectory", PARAMS_BY_NAME, JSON_BOOLEAN, "strPath", JSON_STRING, nullptr),
        &cFileSystemServerStub::IsDirectoryI);
    bindAndAddMethod(Procedure("List", PARAMS_BY_NAME, JSON_STRING, "bFilesOnly", JSON_BOOLEAN,
                               "strSearch", JSON_STRING, nullptr),
                     &cFileSystemServerStub::ListI);
    bindAndAddMethod(Procedure("Copy", PARAMS_BY_NAME, JSON_OBJECT, "strDestinationPath",
                               JSON_STRING, "strSourcePath", JSON_STRING, nullptr),
                     &cFileSystemServerStub::CopyI);
    bindAndAddMethod(Procedure("Move", PARAMS_BY_NAME, JSON_OBJECT, "strDestinationPath",
                               JSON_STRING, "strSourcePath", JSON_STRING, nullptr),
                     &cFileSystemServerStub::MoveI);
    bindAndAddMethod(
        Procedure("Delete", PARAMS_BY_NAME, JSON_OBJECT, "strPath", JSON_STRING, nullptr),
        &cFileSystemServerStub::DeleteI);
    bindAndAddMethod(
        Procedure("CreateDirectory", PARAMS_BY_NAME, JSON_OBJECT, "strPath", JSON_STRING, nullptr),
        &cFileSystemServerStub::CreateDirectoryI);
    bindAndAddMethod(Procedure("WriteFile", PARAMS_BY_NAME, JSON_OBJECT, "strContent", JSON_STRING,
                               "strFileName", JSON_STRING, nullptr),
                     &cFileSystemServerStub::WriteFileI);
    bindAndAddMethod(
        Procedure("ReadFile", PARAMS_BY_NAME, JSON_STRING, "strFileName", JSON_STRING, nullptr),
        &cFileSystemServerStub::ReadFileI);
    bindAndAddMethod(Procedure("GetDatFileDescription", PARAMS_BY_NAME, JSON_STRING,
                               "strDatFileName", JSON_STRING, nullptr),
                     &cFileSystemServerStub::GetDatFileDescriptionI);
    bindAndAddMethod(Procedure("SetDatFileDescription", PARAMS_BY_NAME, JSON_OBJECT,
                               "strDatFileName", JSON_STRING, "strDescription", JSON_STRING,
                               nullptr),
                     &cFileSystemServerStub::SetDatFileDescriptionI);
}

const char* cFileSystemServerStub::GetInterfaceDefinitionText()
{
    // The members of a method object stand six spaces in.
    return "[\n"
           "    // checks whether a file or directory exists\n"
           "    {\n"
           "      \"name\": \"Exists\",\n"
           "      \"params\": {\n"
           "          \"strPath\": \"/path/to/dir_or_file\"\n"
           "      },\n"
           "      \"returns\": true\n"
           "    },\n"
           "\n"
           "    // checks whether a path is a file\n"
           "    {\n"
           "      \"name\": \"IsFile\",\n"
           "      \"params\": {\n"
           "          \"strPath\": \"/path/to/file\"\n"
           "      },\n"
           "      \"returns\": true\n"
           "    },\n"
           "\n"
           "    // checks whether a path is a directory\n"
           "    {\n"
           "      \"name\": \"IsDirectory\",\n"
           "      \"params\": {\n"
           "          \"strPath\": \"/path/to/dir\"\n"
           "      },\n"
           "      \"returns\": true\n"
           "    },\n"
           "\n"
           "    // lists files or directories based on a search string\n"
           "    {\n"
           "      \"name\": \"List\",\n"
           "      \"params\": {\n"
           "          \"strSearch\": \"/path/to/dir/*.extension\",\n"
           "          \"bFilesOnly\": true\n"
           "      },\n"
           "      \"returns\": \"<xml></xml>\"\n"
           "    },\n"
           "\n"
           "    // copies a file or directory\n"
           "    {\n"
           "      \"name\": \"Copy\",\n"
           "      \"params\": {\n"
           "          \"strSourcePath\": \"/path/to/file_or_dir\",\n"
           "          \"strDestinationPath\": \"/path/to/new_file_or_dir\"\n"
           "      },\n"
           "      \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, "
           "\"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // moves a file or directory\n"
           "    {\n"
           "      \"name\": \"Move\",\n"
           "      \"params\": {\n"
           "          \"strSourcePath\": \"/path/to/file_or_dir\",\n"
           "          \"strDestinationPath\": \"/path/to/new_file_or_dir\"\n"
           "      },\n"
           "      \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, "
           "\"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // deletes a file or directory\n"
           "    {\n"
           "      \"name\": \"Delete\",\n"
           "      \"params\": {\n"
           "          \"strPath\": \"/path/to/file_or_dir\"\n"
           "      },\n"
           "      \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, "
           "\"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // creates a directory\n"
           "    {\n"
           "      \"name\": \"CreateDirectory\",\n"
           "      \"params\": {\n"
           "          \"strPath\": \"/path/to/dir\"\n"
           "      },\n"
           "      \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, "
           "\"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // creates or overwrites a file\n"
           "    {\n"
           "      \"name\": \"WriteFile\",\n"
           "      \"params\": {\n"
           "          \"strFileName\": \"/path/to/file\",\n"
           "          \"strContent\": \"foo\"\n"
           "      },\n"
           "      \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, "
           "\"File\": \"file\", \"Function\": \"foo\"}\n"
           "    },\n"
           "\n"
           "    // reads the content of a file\n"
           "    {\n"
           "      \"name\": \"ReadFile\",\n"
           "      \"params\": {\n"
           "          \"strFileName\": \"/path/to/file\"\n"
           "      },\n"
           "      \"returns\": \"content\"\n"
           "    },\n"
           "\n"
           "    // reads the description of a dat file\n"
           "    {\n"
           "      \"name\": \"GetDatFileDescription\",\n"
           "      \"params\": {\n"
           "          \"strDatFileName\": \"/path/to/file\"\n"
           "      },\n"
           "      \"returns\": \"description content\"\n"
           "    },\n"
           "\n"
           "    // update info and description of a dat file\n"
           "    {\n"
           "      \"name\": \"SetDatFileDescription\",\n"
           "      \"params\": {\n"
           "          \"strDatFileName\": \"filename\",\n"
           "          \"strDescription\": \"description\"\n"
           "      },\n"
           "      \"returns\": {\"ErrorCode\": 0, \"Description\": \"no error\", \"Line\": 0, "
           "\"File\": \"file\", \"Function\": \"foo\"}\n"
           "    }\n"
           "]\n";
}

void cFileSystemServerStub::ExistsI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = Exists(i_oRequest["strPath"].asString());
}

void cFileSystemServerStub::IsFileI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = IsFile(i_oRequest["strPath"].asString());
}

void cFileSystemServerStub::IsDirectoryI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = IsDirectory(i_oRequest["strPath"].asString());
}

void cFileSystemServerStub::ListI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = List(i_oRequest["bFilesOnly"].asBool(), i_oRequest["strSearch"].asString());
}

void cFileSystemServerStub::CopyI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse =
        Copy(i_oRequest["strDestinationPath"].asString(), i_oRequest["strSourcePath"].asString());
}

void cFileSystemServerStub::MoveI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse =
        Move(i_oRequest["strDestinationPath"].asString(), i_oRequest["strSourcePath"].asString());
}

void cFileSystemServerStub::DeleteI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = Delete(i_oRequest["strPath"].asString());
}

void cFileSystemServerStub::CreateDirectoryI(const Json::Value& i_oRequest,
                                             Json::Value& o_oResponse)
{
    o_oResponse = CreateDirectory(i_oRequest["strPath"].asString());
}

void cFileSystemServerStub::WriteFileI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse =
        WriteFile(i_oRequest["strContent"].asString(), i_oRequest["strFileName"].asString());
}

void cFileSystemServerStub::ReadFileI(const Json::Value& i_oRequest, Json::Value& o_oResponse)
{
    o_oResponse = ReadFile(i_oRequest["strFileName"].asString());
}

void cFileSystemServerStub::GetDatFileDescriptionI(const Json::Value& i_oRequest,
                                                   Json::Value& o_oResponse)
{
    o_oResponse = GetDatFileDescription(i_oRequest["strDatFileName"].asString());
}

void cFileSystemServerStub::SetDatFileDescriptionI(const Json::Value& i_oRequest,
                                                   Json::Value& o_oResponse)
{
    o_oResponse = SetDatFileDescription(i_oRequest["strDatFileName"].asString(),
                                        i_oRequest["strDescription"].asString());
}

} // namespace rpc_stubs
} // namespace remote
} // namespace vexo
