// An input stream for the tests of the receiver template, whose every call
// waits until the test scripts its answer, so that the receive loop moves
// one step at a time: Open and WaitForData take the next queued result,
// Read takes queued bytes. Interrupt ends every wait; a call that was
// waiting (or comes later, until Close) then fails with ERR_IO_INCOMPLETE
// "interrupted". Counts of every call, waited for with WaitFor.
//
//     auto& oStream = pSource->GetInputStream();
//     oStream.PushOpen(ERR_NOERROR);
//     oStream.PushWait(ERR_NOERROR);
//     oStream.PushBytes(vecMessage);
//     oStream.WaitFor([](const cScriptedInputStream::tCounts& s) { return s.nReads >= 3; });
#ifndef VEXOIPCSDK_TEST_SUPPORT_SCRIPTED_INPUT_STREAM_H
#define VEXOIPCSDK_TEST_SUPPORT_SCRIPTED_INPUT_STREAM_H

#include <vexoipcsdk/ipc_intf.h>

#include <vexobase/configuration.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_ipc_test
{

class cScriptedInputStream
    : public vexo::dava::catwo::object<vexo::ipc::ant::IIPCInputStream,
                                       vexo::base::ant::configuration<vexo::base::ant::IConfiguration>>
{
public:
    struct tCounts
    {
        int nOpens = 0;
        int nWaits = 0;
        int nReads = 0;
        int nCloses = 0;
        int nInterrupts = 0;
        /// Calls that are waiting for their answer now.
        int nWaiting = 0;
        std::vector<std::string> vecOpenNames;
    };

    /// The property "address" (cString, empty), as a transport's own.
    cScriptedInputStream();

    tResult Read(tVoid* pBuffer, tSize szSize, tSize* pRead) const override;
    tResult Open(const tChar* strName) override;
    tResult WaitForData() const override;
    tResult Close() override;
    tVoid Interrupt();

    tVoid PushOpen(const tResult& nResult);
    tVoid PushWait(const tResult& nResult);
    tVoid PushBytes(const std::vector<std::uint8_t>& vecBytes);

    tCounts Counts() const;
    /// Whether @p fnDone came true within @p tmLimit.
    bool WaitFor(const std::function<bool(const tCounts&)>& fnDone,
                 std::chrono::milliseconds tmLimit = std::chrono::milliseconds(30000)) const;
    /// The value of "address" as the stream reads it.
    std::string Address() const;

protected:
    ~cScriptedInputStream() override;

private:
    /// Waits until @p fnReady or the interruption; false when interrupted.
    bool Await(std::unique_lock<std::mutex>& oLock, const std::function<bool()>& fnReady) const;
    static tResult Interrupted();

    vexo::base::hollow::property_variable<vexo_util::cString> m_strAddress;

    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oChanged;
    mutable tCounts m_sCounts;
    std::deque<tResult> m_dqOpens;
    mutable std::deque<tResult> m_dqWaits;
    mutable std::deque<std::uint8_t> m_dqBytes;
    bool m_bInterrupted = false;
};

} // namespace vexo_ipc_test

#endif // VEXOIPCSDK_TEST_SUPPORT_SCRIPTED_INPUT_STREAM_H
