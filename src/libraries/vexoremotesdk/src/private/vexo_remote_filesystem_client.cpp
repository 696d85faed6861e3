#include "client_calls.h"

#include <vexoremotesdk/remote_clients.h>

namespace vexo
{
namespace remote
{
namespace detail
{

namespace
{

enum tFileSystemText : size_t
{
    kList,
    kReadFile,
    kDatFileDescription
};

} // namespace

#define VEXO_FILESYSTEM_TEXT(s_key, s_call)                                                        \
    guarded_value<const tChar*>([&]() { return BufferString(s_call, s_key); }, g_strEmptyText)

template <typename Interface>
filesystem_client<Interface>::filesystem_client(const tChar* strURL)
    : hollow::rpc_remote_interface<rpc_stubs::cFileSystemClientStub, Interface>(
          strURL == nullptr ? std::string() : std::string(strURL))
{
}

template <typename Interface>
tBool filesystem_client<Interface>::Exists(const tChar* strPath)
{
    return guarded_value<tBool>([&]() { return this->GetStub().Exists(text_arg(strPath)); }, false);
}

template <typename Interface>
tBool filesystem_client<Interface>::IsFile(const tChar* strPath)
{
    return guarded_value<tBool>([&]() { return this->GetStub().IsFile(text_arg(strPath)); }, false);
}

template <typename Interface>
tBool filesystem_client<Interface>::IsDirectory(const tChar* strPath)
{
    return guarded_value<tBool>([&]() { return this->GetStub().IsDirectory(text_arg(strPath)); },
                                false);
}

template <typename Interface>
const tChar* filesystem_client<Interface>::List(const tChar* strSearch, tBool bFilesOnly)
{
    return VEXO_FILESYSTEM_TEXT(kList, this->GetStub().List(bFilesOnly, text_arg(strSearch)));
}

template <typename Interface>
tResult filesystem_client<Interface>::Copy(const tChar* strSourcePath,
                                           const tChar* strDestinationPath)
{
    return VEXO_REMOTE_RESULT(
        "Copy", this->GetStub().Copy(text_arg(strDestinationPath), text_arg(strSourcePath)));
}

template <typename Interface>
tResult filesystem_client<Interface>::Move(const tChar* strSourcePath,
                                           const tChar* strDestinationPath)
{
    return VEXO_REMOTE_RESULT(
        "Move", this->GetStub().Move(text_arg(strDestinationPath), text_arg(strSourcePath)));
}

template <typename Interface>
tResult filesystem_client<Interface>::Delete(const tChar* strPath)
{
    return VEXO_REMOTE_RESULT("Delete", this->GetStub().Delete(text_arg(strPath)));
}

template <typename Interface>
tResult filesystem_client<Interface>::CreateDirectory(const tChar* strPath)
{
    return VEXO_REMOTE_RESULT("CreateDirectory",
                              this->GetStub().CreateDirectory(text_arg(strPath)));
}

template <typename Interface>
tResult filesystem_client<Interface>::WriteFile(const tChar* strFileName, const tChar* strContent)
{
    return VEXO_REMOTE_RESULT(
        "WriteFile", this->GetStub().WriteFile(text_arg(strContent), text_arg(strFileName)));
}

template <typename Interface>
const tChar* filesystem_client<Interface>::ReadFile(const tChar* strFileName)
{
    return VEXO_FILESYSTEM_TEXT(kReadFile, this->GetStub().ReadFile(text_arg(strFileName)));
}

template <typename Interface>
const tChar* filesystem_client<Interface>::GetDatFileDescription(const tChar* strDatFileName)
{
    return VEXO_FILESYSTEM_TEXT(kDatFileDescription,
                                this->GetStub().GetDatFileDescription(text_arg(strDatFileName)));
}

template <typename Interface>
tResult filesystem_client<Interface>::SetDatFileDescription(const tChar* strDatFileName,
                                                            const tChar* strDescription)
{
    return VEXO_REMOTE_RESULT(
        "SetDatFileDescription",
        this->GetStub().SetDatFileDescription(text_arg(strDatFileName), text_arg(strDescription)));
}

#undef VEXO_FILESYSTEM_TEXT

template class filesystem_client<devil::IFileSystem>;

} // namespace detail
} // namespace remote
} // namespace vexo
