// Fuzzes Receive of the remote object "filesystem" with arbitrary request
// bytes, over the tests' recording fake of its file-system functions (the
// real ones would delete files): every request is answered (ERR_NOERROR),
// and every answer that is not empty is JSON-RPC 2.0.
#include <vexocore/rpc_filesystem_object.h>

#include "recording_file_system.h"

#include <vexoremotesdk_testing/json_text.h>
#include <vexoremotesdk_testing/test_rpc_object_registry.h>

#include <vexobase/vexo_memory.h>

#include <vexo_dava/make_counted.h>
#include <vexo_dava/object_ptr.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t szSize)
{
    static vexo_core_test::cRecordingFileSystem* s_pFake = []
    {
        auto* pFake = new vexo_core_test::cRecordingFileSystem();
        pFake->m_mapBools["IsDirectory"] = true;
        pFake->m_vecFiles = {"/a", "/b"};
        pFake->m_strText = "text";
        pFake->m_strDescription = std::string(2000, 'd');
        return pFake;
    }();
    static const vexo::dava::ant::object_ptr<vexo::services::ant::cVEXORemoteFileSystemServer>
        s_pServer = vexo::dava::ant::make_counted<vexo::services::ant::cVEXORemoteFileSystemServer>(
            "filesystem.devil.remote.vexo", s_pFake->Functions());

    std::string strAnswer;
    vexo_remote_test::cStringMemory oResponse(strAnswer);
    const tResult oResult =
        s_pServer->Receive(vexo::base::ant::vexo_memory_buffer<const tVoid, tVoid>(
                               pData, pData != nullptr ? szSize : 0),
                           std::move(oResponse));
    if (oResult.IsFailed() ||
        (!strAnswer.empty() && !vexo_remote_test::is_jsonrpc_answer(strAnswer)))
    {
        std::abort();
    }
    return 0;
}
