// A client registry that plays the message layer's sender for the tests of
// the UDP transports: AddClient writes a welcome message (id 0) through the
// new stream and keeps it when that went through; Broadcast writes one
// message to every kept client under the client lock and drops a client at
// its first failure, as the sender does.
//
//     cRecordingRegistry oRegistry;
//     oSink.Open(oRegistry, "sender");
//     oRegistry.WaitForClients(1);
//     oRegistry.Broadcast(message(7, {1, 2, 3}));
//
// Messages of the tests: a uint32 id, a uint32 length and that many bytes
// (read back with read_message).
#ifndef VEXOIPCUDP_TEST_SUPPORT_RECORDING_REGISTRY_H
#define VEXOIPCUDP_TEST_SUPPORT_RECORDING_REGISTRY_H

#include <vexoipcsdk/ipc_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace vexo_udp_test
{

typedef std::vector<std::uint8_t> tBytes;
typedef vexo::dava::ant::object_ptr<vexo::ipc::ant::IIPCOutputStream> tClient;

/// A test message: id, length, payload.
tBytes message(std::uint32_t nId, const tBytes& vecPayload);
/// A payload of @p szSize bytes counting up from @p nSeed.
tBytes payload(std::size_t szSize, std::uint8_t nSeed = 0);
/// The welcome message the registry writes.
tBytes welcome_message();

/// Reads one test message from @p oInput field by field.
tResult read_message(const vexo::dava::ant::IInputStream& oInput, std::uint32_t& nId,
                     tBytes& vecPayload);

/// Waits until @p fnDone holds or @p tmLimit passed; whether it holds.
bool wait_until(const std::function<bool()>& fnDone,
                std::chrono::milliseconds tmLimit = std::chrono::milliseconds(20000));

class cRecordingRegistry : public vexo::ipc::ant::IClientRegistry
{
public:
    tResult AddClient(
        const vexo::dava::ant::iobject_ptr<vexo::ipc::ant::IIPCOutputStream>& pClient) override;

    /// Writes @p vecMessage to every client; the number of clients it reached.
    std::size_t Broadcast(const tBytes& vecMessage);
    /// Writes @p vecMessage to one stream, as the sender writes a message.
    static tResult WriteTo(vexo::ipc::ant::IIPCOutputStream& oStream, const tBytes& vecMessage);

    /// Drops every client, as the sender does after failed writes.
    void DropAll();
    std::size_t ClientCount() const;
    /// AddClient calls so far, and those whose welcome went through.
    std::size_t AddCalls() const;
    std::size_t Welcomed() const;
    bool
    WaitForAddCalls(std::size_t nCount,
                    std::chrono::milliseconds tmLimit = std::chrono::milliseconds(20000)) const;
    std::vector<tClient> Clients() const;

    ~cRecordingRegistry() = default;

private:
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oChanged;
    std::vector<tClient> m_vecClients;
    std::size_t m_nAddCalls = 0;
    std::size_t m_nWelcomed = 0;
};

} // namespace vexo_udp_test

#endif // VEXOIPCUDP_TEST_SUPPORT_RECORDING_REGISTRY_H
