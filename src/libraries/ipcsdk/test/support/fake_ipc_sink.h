// A transport sink for the tests of the message layer: it keeps the
// registry that Open hands it, so that a test adds clients as an accept
// thread would, and it counts Open and Close; either can be made to fail.
//
//     cFakeIPCSink oSink;
//     ... the sender opens it ...
//     oSink.AddClient(pClient);      // the registry's AddClient
#ifndef VEXOIPCSDK_TEST_SUPPORT_FAKE_IPC_SINK_H
#define VEXOIPCSDK_TEST_SUPPORT_FAKE_IPC_SINK_H

#include <vexoipcsdk/ipc_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <mutex>
#include <string>

namespace vexo_ipc_test
{

class cFakeIPCSink : public vexo::ipc::ant::IIPCSink
{
public:
    tResult Open(vexo::ipc::ant::IClientRegistry& oRegistry, const tChar* strName) override;
    tResult Close() override;

    /// The next Open or Close fails with this result (ERR_NOERROR: none).
    void FailOpen(const tResult& nResult);
    void FailClose(const tResult& nResult);

    /// The registry's AddClient; ERR_NOT_READY "the sink is not open" while
    /// it is closed.
    tResult AddClient(const vexo::dava::ant::iobject_ptr<vexo::ipc::ant::IIPCOutputStream>& pClient);

    bool IsOpen() const;
    std::string Name() const;
    int OpenCount() const;
    int CloseCount() const;

private:
    mutable std::mutex m_oMutex;
    vexo::ipc::ant::IClientRegistry* m_pRegistry = nullptr;
    std::string m_strName;
    tResult m_nFailOpen;
    tResult m_nFailClose;
    int m_nOpens = 0;
    int m_nCloses = 0;
};

} // namespace vexo_ipc_test

#endif // VEXOIPCSDK_TEST_SUPPORT_FAKE_IPC_SINK_H
