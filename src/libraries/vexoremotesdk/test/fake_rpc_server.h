// An RPC server in memory for the registry tests: a table of names to
// objects that behaves like the package's table (a running call holds its
// entry shared; unregistering waits for it and holds up new look-ups), a
// log of what it was asked, and refusals or exceptions on request.
#ifndef VEXOREMOTESDK_TEST_FAKE_RPC_SERVER_H
#define VEXOREMOTESDK_TEST_FAKE_RPC_SERVER_H

#include <vexosystemsdk/rpc_object_server_registry_intf.h>

#include <rpc/rpc_object_intf.h>

#include <ku_util/result.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexo_remote_test
{

class cFakeRPCServer final : public vexo::services::lucky::IRPCObjectServerRegistry::IRPCServer
{
public:
    /// How a call through the table ended.
    enum class eCall
    {
        // HandleCall returned code 0. The answer text may still carry a JSON-RPC error, since such
        // an error is part of the answer and not a failed call.
        answered,
        not_found,
        // The object was found but HandleCall returned a code other than 0. An exception out of
        // HandleCall is not turned into this value; it leaves Call.
        failed
    };

    /// Until cleared, @p i_strOperation (a method name of IRPCServer) fails
    /// with @p i_oResult, for @p i_strName only when one is given.
    void Refuse(const std::string& i_strOperation, const tResult& i_oResult,
                const std::string& i_strName = "")
    {
        std::lock_guard<std::mutex> oLock(m_oFaultMutex);
        // Assigning through the key replaces an earlier fault for the same operation and name, so
        // the last Refuse or Throw wins.
        m_mapFaults[Fault(i_strOperation, i_strName)] = tFault{i_oResult, false};
    }

    /// The same, throwing a standard exception "server broke".
    void Throw(const std::string& i_strOperation, const std::string& i_strName = "")
    {
        std::lock_guard<std::mutex> oLock(m_oFaultMutex);
        // The result is only a filler here, because Check throws before it would read it.
        m_mapFaults[Fault(i_strOperation, i_strName)] = tFault{ERR_NOERROR, true};
    }

    void ClearFaults()
    {
        std::lock_guard<std::mutex> oLock(m_oFaultMutex);
        m_mapFaults.clear();
    }

    // Opens no socket: it checks the beginning of the URL and logs the start. Nothing records that
    // the server listens, so a second start succeeds as well.
    tResult StartListening(const tChar* i_strURL) override
    {
        // Requested faults come before the method's own checks, so a refused operation changes
        // nothing and logs nothing.
        const tResult oFault = Check("StartListening", "");
        if (oFault.IsFailed())
        {
            return oFault;
        }
        const std::string strURL(i_strURL);
        // Compares at most the first seven characters, so a shorter URL is simply unequal.
        // "nowhere:80" ends here with code 4.
        if (strURL.compare(0, 7, "http://") != 0)
        {
            return tResult(4, vexo_util::cString::Format("Invalid URL '%s'", i_strURL).GetPtr(),
                           __LINE__, __FILE__, __func__);
        }
        Note("start " + strURL);
        return ERR_NOERROR;
    }

    tResult StopListening() override
    {
        const tResult oFault = Check("StopListening", "");
        if (oFault.IsFailed())
        {
            return oFault;
        }
        Note("stop");
        return ERR_NOERROR;
    }

    // Keeps the bare pointer without owning the object, so whoever registers it must keep it alive
    // until UnregisterRPCObject has returned. The name must not be null, as it is turned into a
    // std::string.
    tResult RegisterRPCObject(const tChar* i_strName, rpc::IRPCObject* i_pObject) override
    {
        const tResult oFault = Check("RegisterRPCObject", i_strName);
        if (oFault.IsFailed())
        {
            return oFault;
        }
        {
            std::lock_guard<std::mutex> oLock(m_oTableMutex);
            // A duplicate name is refused with code 1, and the entry already there stays as it
            // was.
            if (m_mapTable.count(i_strName) != 0)
            {
                return tResult(1,
                               vexo_util::cString::Format(
                                   "RPC-Registry: Object '%s' already registered.", i_strName)
                                   .GetPtr(),
                               __LINE__, __FILE__, __func__);
            }
            m_mapTable[i_strName] = std::make_shared<tEntry>(i_pObject);
        }
        // Logged after the entry is in the table and the table lock is released, so a thread woken
        // by this event can look the name up at once.
        Note(std::string("register ") + i_strName);
        return ERR_NOERROR;
    }

    tResult UnregisterRPCObject(const tChar* i_strName) override
    {
        const tResult oFault = Check("UnregisterRPCObject", i_strName);
        if (oFault.IsFailed())
        {
            return oFault;
        }
        {
            std::lock_guard<std::mutex> oLock(m_oTableMutex);
            const auto itEntry = m_mapTable.find(i_strName);
            if (itEntry == m_mapTable.end())
            {
                return tResult(
                    2,
                    vexo_util::cString::Format("RPC-Registry: Object '%s' not found.", i_strName)
                        .GetPtr(),
                    __LINE__, __FILE__, __func__);
            }
            // Logged before the wait below and with the table lock held. A test can therefore hold
            // a call open until this event appears, and by then no new call can look up a name.
            Note(std::string("unregistering ") + i_strName);
            // Waits for the running calls; new look-ups wait for the table.
            std::unique_lock<std::shared_mutex> oCalls(itEntry->second->oCalls);
            // The lock must be given up before the erase, which may destroy the entry together
            // with this mutex. No call can slip in between, because look-ups still wait for the
            // table lock.
            oCalls.unlock();
            m_mapTable.erase(itEntry);
        }
        Note(std::string("unregister ") + i_strName);
        return ERR_NOERROR;
    }

    /// Hands @p i_strRequest to the object under @p i_strName, as a
    /// connection thread does.
    eCall Call(const std::string& i_strName, const std::string& i_strRequest,
               std::string& o_strAnswer, ku_util::result::Result* o_pResult = nullptr) const
    {
        // The entry outlives the lock, which goes first.
        std::shared_ptr<tEntry> pEntry;
        std::shared_lock<std::shared_mutex> oCall;
        {
            std::lock_guard<std::mutex> oLock(m_oTableMutex);
            const auto itEntry = m_mapTable.find(i_strName);
            if (itEntry == m_mapTable.end())
            {
                return eCall::not_found;
            }
            pEntry = itEntry->second;
            // Taken while the table is still locked; otherwise an unregistration could finish
            // between the look-up and this line, and the call would run on an object already
            // released. It does not wait for an unregistration, since those hold oCalls
            // exclusively only under the table lock. HandleCall then runs without the table lock,
            // so calls can overlap.
            oCall = std::shared_lock<std::shared_mutex>(pEntry->oCalls);
        }
        cTextResponse oResponse(o_strAnswer);
        const ku_util::result::Result oResult =
            pEntry->pObject->HandleCall(i_strRequest.data(), i_strRequest.size(), oResponse);
        if (o_pResult != nullptr)
        {
            *o_pResult = oResult;
        }
        return oResult.getErrorCode() == 0 ? eCall::answered : eCall::failed;
    }

    // Gives null for an unknown name. The pointer is not protected after the return, so it is good
    // only while the object stays registered.
    rpc::IRPCObject* Find(const std::string& i_strName) const
    {
        std::lock_guard<std::mutex> oLock(m_oTableMutex);
        const auto itEntry = m_mapTable.find(i_strName);
        return itEntry != m_mapTable.end() ? itEntry->second->pObject : nullptr;
    }

    /// The names in the table, in name order.
    std::vector<std::string> Names() const
    {
        std::lock_guard<std::mutex> oLock(m_oTableMutex);
        std::vector<std::string> vecNames;
        for (const auto& oEntry : m_mapTable)
        {
            vecNames.push_back(oEntry.first);
        }
        return vecNames;
    }

    /// "start <url>", "stop", "register <name>", "unregistering <name>" (an
    /// unregistration found the name and waits for its calls) and
    /// "unregister <name>", in order; refused operations leave none.
    std::vector<std::string> Events() const
    {
        std::lock_guard<std::mutex> oLock(m_oEventMutex);
        return m_vecEvents;
    }

    void ClearEvents()
    {
        std::lock_guard<std::mutex> oLock(m_oEventMutex);
        m_vecEvents.clear();
    }

    /// Waits, at most 30 s, until @p i_strEvent happened.
    bool WaitFor(const std::string& i_strEvent) const
    {
        std::unique_lock<std::mutex> oLock(m_oEventMutex);
        // The condition is tested before the first wait, so an event already logged returns at
        // once. The whole log counts: to wait for a repeated event, call ClearEvents first. False
        // means that the time ran out.
        return m_oEventSignal.wait_for(oLock, std::chrono::seconds(30),
                                       [&] {
                                           return std::find(m_vecEvents.begin(), m_vecEvents.end(),
                                                            i_strEvent) != m_vecEvents.end();
                                       });
    }

private:
    // Held by shared_ptr because a running call must be able to keep the entry, and with it the
    // locked mutex, independently of the map.
    struct tEntry
    {
        explicit tEntry(rpc::IRPCObject* i_pObject) : pObject(i_pObject) {}

        rpc::IRPCObject* const pObject;
        // Held shared by each running call and exclusively by an unregistration, which thereby
        // waits until the last call has left the object.
        std::shared_mutex oCalls;
    };

    struct tFault
    {
        tResult oResult;
        bool bThrow;
    };

    // Writes straight into the caller's string. If the object sets no response, that string keeps
    // its former content.
    class cTextResponse final : public rpc::IResponse
    {
    public:
        explicit cTextResponse(std::string& o_strText) : m_strText(o_strText) {}

        void Set(const char* i_pData, std::size_t i_nLength) override
        {
            m_strText.assign(i_pData, i_nLength);
        }

    private:
        std::string& m_strText;
    };

    // "RegisterRPCObject" with "echo" gives the key "RegisterRPCObject echo"; without a name the
    // key is the operation alone, which Check accepts for every name.
    static std::string Fault(const std::string& i_strOperation, const std::string& i_strName)
    {
        return i_strName.empty() ? i_strOperation : i_strOperation + " " + i_strName;
    }

    tResult Check(const std::string& i_strOperation, const std::string& i_strName) const
    {
        std::lock_guard<std::mutex> oLock(m_oFaultMutex);
        // The fault for this very name is looked up first, then the one for the operation in
        // general, so a specific fault overrides a general one. With an empty name both keys are
        // the same.
        for (const std::string& strKey : {Fault(i_strOperation, i_strName), i_strOperation})
        {
            const auto itFault = m_mapFaults.find(strKey);
            if (itFault == m_mapFaults.end())
            {
                continue;
            }
            if (itFault->second.bThrow)
            {
                throw std::runtime_error("server broke");
            }
            return itFault->second.oResult;
        }
        return ERR_NOERROR;
    }

    // The mutex is released before the signal, so that a woken WaitFor does not run straight into
    // a held lock.
    void Note(const std::string& i_strEvent)
    {
        {
            std::lock_guard<std::mutex> oLock(m_oEventMutex);
            m_vecEvents.push_back(i_strEvent);
        }
        m_oEventSignal.notify_all();
    }

    // Where locks nest, this one is taken first, then an entry's oCalls or the event mutex. Taking
    // them in another order could deadlock with UnregisterRPCObject.
    mutable std::mutex m_oTableMutex;
    std::map<std::string, std::shared_ptr<tEntry>> m_mapTable;
    mutable std::mutex m_oFaultMutex;
    std::map<std::string, tFault> m_mapFaults;
    mutable std::mutex m_oEventMutex;
    mutable std::condition_variable m_oEventSignal;
    std::vector<std::string> m_vecEvents;
};

} // namespace vexo_remote_test

#endif // VEXOREMOTESDK_TEST_FAKE_RPC_SERVER_H
